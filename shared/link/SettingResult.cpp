/*
 * Reports a setting's outcome through the current Notifier. When an OK was refused meanwhile, it
 * appends a note that the result belongs to the earlier setting.
 */
#include "SettingResult.h"

namespace qvn {

namespace {

const QString Success = QStringLiteral(" Setting Sucess!!");
const QString Failure = QStringLiteral(" Setting Fail!!");
// Follows the result of a batch during which an OK was refused.
const QString EarlierSetting =
    QStringLiteral("\n(the setting made before; the one refused meanwhile was not sent)");

} // namespace

void ShowSettingSuccess(bool afterRefusal, Notifier::AfterClose after) {
    // Only the success box takes an after callback; it is moved on to the notifier with the
    // message.
    Notifier::current().information(afterRefusal ? Success + EarlierSetting : Success, std::move(after));
}

void ShowSettingFailure(bool afterRefusal) {
    Notifier::current().error(afterRefusal ? Failure + EarlierSetting : Failure);
}

void ShowSettingStillBeingWritten() {
    Notifier::current().warning(QStringLiteral(
        "The setting made before is still being written: this one was not sent. Set it again once that "
        "setting's result has shown."));
}

} // namespace qvn
