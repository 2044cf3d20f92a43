#pragma once

// The boxes that tell the operator what became of a setting, as the tests expect to read them.
#include <QString>

namespace qvn::test {

inline const QString SettingSuccess = QStringLiteral(" Setting Sucess!!");
inline const QString SettingFailure = QStringLiteral(" Setting Fail!!");

// An OK refused because an earlier setting is still being written.
inline const QString StillBeingWritten = QStringLiteral(
    "The setting made before is still being written: this one was not sent. Set it again once that "
    "setting's result has shown.");

// The result box of a batch during which an OK was refused: it says whose result it is.
inline QString EarlierSettings(const QString& result) {
    return result + QStringLiteral("\n(the setting made before; the one refused meanwhile was not sent)");
}

} // namespace qvn::test
