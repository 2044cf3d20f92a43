#pragma once

#include "shared/platform/Notifier.h"

// The boxes that tell the operator whether a setting reached the controller: the success of a
// write batch or of a record the controller acknowledged, and the failure of either.
namespace qvn {

// " Setting Sucess!!" (information); after runs once the operator has closed it.
void ShowSettingSuccess(Notifier::AfterClose after = {});
// " Setting Fail!!" (error).
void ShowSettingFailure();

} // namespace qvn
