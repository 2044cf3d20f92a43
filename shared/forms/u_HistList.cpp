#include "u_HistList.h"

namespace qvn {

TfrmHistList::TfrmHistList(QWidget* parent) : NamedDialog("frmHistList", QStringLiteral("LIST"), parent) {}

} // namespace qvn
