/*
 * Gives PendingDialog the battery wiring form's name and caption; it adds nothing more.
 */
#include "Cell_Infor.h"

namespace qvn {

TCell_Form::TCell_Form(QWidget* parent)
    : PendingDialog("Cell_Form", QStringLiteral("Battery 배선연결 정보 "), parent) {}

} // namespace qvn
