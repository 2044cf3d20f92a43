#pragma once

#include "shared/controller/RegisterMap.h"
#include "shared/forms/OperatingItems.h"

#include <initializer_list>

// Every operating item of the controller (registers 48 to 95) as the operating dialogs of both
// consoles show it: box, caption, controls, entries, ranges, fill and what the OK sends. A dialog
// lists the items it carries in its own order.
namespace qvn {

// The item whose first register is first. Throws std::out_of_range for a register that starts
// no item (a programming error in a dialog's table).
ItemDef OperatingItem(const Register& first);

// The items of the given first registers, in the order given.
QList<ItemDef> OperatingItemList(std::initializer_list<Register> queueOrder);

} // namespace qvn
