#pragma once

#include "shared/platform/Notifier.h"

// The boxes that tell the operator whether a setting reached the controller, in both consoles: a
// write batch, a record or a UDP setting frame the controller acknowledged.
namespace qvn {

// " Setting Sucess!!" (information; after runs once the operator has closed it) or " Setting
// Fail!!" (error). When an OK was refused while the setting ran, the box adds that it is the
// result of the setting made before, not of the one refused.
void ShowSettingSuccess(bool afterRefusal, Notifier::AfterClose after = {});
void ShowSettingFailure(bool afterRefusal);

// An OK refused because an earlier setting is still being written: nothing of it was sent.
void ShowSettingStillBeingWritten();

} // namespace qvn
