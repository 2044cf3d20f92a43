/*
 * Shows the operator the result box of a setting through the current notifier.
 */
#include "SettingResult.h"

namespace qvn {

void ShowSettingSuccess(Notifier::AfterClose after) {
    Notifier::current().information(QStringLiteral(" Setting Sucess!!"), std::move(after));
}

void ShowSettingFailure() {
    Notifier::current().error(QStringLiteral(" Setting Fail!!"));
}

} // namespace qvn
