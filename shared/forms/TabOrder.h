#pragma once

#include <QList>

class QWidget;

namespace qvn {

// Puts widgets into their window's focus chain one after the other, in the order given, the first
// of them first in the window (it takes the focus when the window opens), so that Tab follows the
// screen where the order the form created its controls in does not. Widgets that take no focus
// are passed over.
void ChainTabOrder(const QList<QWidget*>& widgets);

} // namespace qvn
