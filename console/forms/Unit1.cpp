/*
 * Constructs the dry-contact alarm dialog as a PendingDialog named "Form1" with its caption.
 */
#include "Unit1.h"

namespace qvn {

TForm1::TForm1(QWidget* parent) : PendingDialog("Form1", QStringLiteral("경보접점 알람상태 "), parent) {}

} // namespace qvn
