#pragma once

#include <QList>
#include <QString>

// The operator accounts of both consoles and their passwords.
//
// Each password is a setting whose default is the password the controller's operators have always
// used. A password an administrator sets is kept only as a salted PBKDF2 hash, so neither the
// settings file nor a trace ever holds it; clearing it brings the default back.
namespace qvn {

struct OperatorAccount {
    QString id;              // what the operator types, compared exactly
    int level;               // OperatorLevel a login as this account gives
    QString builtInPassword; // applies while no password is stored for the account
    QString modeText;        // login mode shown in the status bar
    QString settingsName;    // where its password is stored: "Accounts/<settingsName>/..."
};

// QVN_7180's accounts, in the order the login tries them: super, admin, guest.
const QList<OperatorAccount>& ConsoleAccounts();
// QVN_7180_UDP's single account. It is stored apart from the console's "admin", so the two
// programs can have different passwords although they share one settings file.
const QList<OperatorAccount>& UdpConsoleAccounts();

// The account stored under settingsName in either program, or nullptr.
const OperatorAccount* FindStoredAccount(const QString& settingsName);

// The first account of accounts whose id equals id and whose password is password, or nullptr.
// Both comparisons are exact: no trimming, case-sensitive.
const OperatorAccount* FindLogin(const QList<OperatorAccount>& accounts, const QString& id,
                                 const QString& password);

// Whether typed is the account's password: the stored one when there is one, else the default.
// A stored password that cannot be read back (missing salt, bad count) accepts nothing rather
// than letting the default in again. So does one whose iteration count is outside 1,000 to
// 1,000,000 (ten times what SetPassword stores): it is refused at once, with a trace line,
// without computing its hash.
bool CheckPassword(const OperatorAccount& account, const QString& typed);

// Stores a hash of newPassword for the account. Refuses (false, nothing stored) an empty password;
// false too when the settings file could not be written.
bool SetPassword(const OperatorAccount& account, const QString& newPassword);
// Forgets the stored password; the default applies again. False when the settings file could not
// be written.
bool ResetPassword(const OperatorAccount& account);
// Whether a password of the administrator's is stored for the account.
bool HasStoredPassword(const OperatorAccount& account);

} // namespace qvn
