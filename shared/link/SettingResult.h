#pragma once

#include "shared/platform/Notifier.h"

// The boxes that tell the operator whether a setting reached the controller, in both consoles:
// the success of a write batch, of a record or of a UDP setting frame the controller acknowledged,
// and the failure of any of them.
namespace qvn {

// " Setting Sucess!!" (information); after runs once the operator has closed it.
void ShowSettingSuccess(Notifier::AfterClose after = {});
// " Setting Fail!!" (error).
void ShowSettingFailure();

// The result of a write batch (or of a UDP setting frame): " Setting Sucess!!" or
// " Setting Fail!!" as above. When an OK was refused while the batch ran, the box adds that it is
// the result of the setting made before, not of the one refused.
void ShowBatchSuccess(bool afterRefusal, Notifier::AfterClose after = {});
void ShowBatchFailure(bool afterRefusal);

// An OK refused because an earlier setting is still being written: nothing of it was sent.
void ShowSettingStillBeingWritten();

} // namespace qvn
