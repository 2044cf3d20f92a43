/*
 * Constructs the dialog as a NamedDialog with object name OutMessage and its caption.
 */
#include "Disconnect.h"

namespace qvn {

TOutMessage::TOutMessage(QWidget* parent) : NamedDialog("OutMessage", QStringLiteral("주의 "), parent) {}

} // namespace qvn
