/*
 * Constructs the dialog as a PendingDialog with object name Factory_Initial and its caption.
 */
#include "FactoryInitial.h"

namespace qvn {

TFactory_Initial::TFactory_Initial(QWidget* parent)
    : PendingDialog("Factory_Initial", QStringLiteral("공장초기화 "), parent) {}

} // namespace qvn
