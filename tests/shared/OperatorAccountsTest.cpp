/*
 * Tests the operator login rules. FindLogin matches an id and password exactly against the
 * console's three built-in accounts and against the UDP console's single one. SetPassword replaces
 * a default with a salted PBKDF2 hash in the settings file, and ResetPassword brings the default
 * back. CheckPassword refuses every password once the stored data lost its salt or holds an
 * iteration count out of range. Each fixture case points AppSettings at a settings.ini in its own
 * temporary folder, so no stored password carries over from one case to the next.
 */
#include "shared/platform/OperatorAccounts.h"
#include "shared/platform/AppSettings.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/NotAFile.h"
#include "tests/support/WithinBound.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPasswordDigestor>
#include <QSettings>
#include <QTemporaryDir>

#include <stdexcept>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Lets a case hand the same account object to SetPassword and CheckPassword; an unknown id throws
// std::logic_error instead of returning a reference to nothing, and gtest reports the exception as
// a failure of the case.
const OperatorAccount& consoleAccount(const char* id) {
    for (const OperatorAccount& account : ConsoleAccounts())
        if (account.id == QLatin1String(id))
            return account;
    throw std::logic_error("no such console account");
}

// Every case works on a settings file of its own, never on the user's.
class OperatorAccountsTest : public ::testing::Test {
protected:
    // The ASSERT stops the case before useFile when the temporary folder could not be made, so no
    // case runs against a path in a folder that does not exist.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        AppSettings::useFile(path());
    }
    // The empty path keeps the next test from writing to this case's file, which goes away with
    // dir.
    void TearDown() override { AppSettings::useFile({}); }

    QString path() const { return dir.filePath(QStringLiteral("settings.ini")); }
    // The raw bytes on disk, so the searches below see exactly what was written; empty when the
    // file cannot be opened, for instance before anything was stored.
    QByteArray fileText() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Reads through a QSettings of its own on the file, not through AppSettings, so each case also
    // checks the on-disk layout Accounts/<settingsName>/<field>; an absent field gives an empty
    // string.
    QString stored(const OperatorAccount& account, const char* field) const {
        return QSettings(path(), QSettings::IniFormat)
            .value(QStringLiteral("Accounts/%1/%2").arg(account.settingsName, QLatin1String(field)))
            .toString();
    }

    QTemporaryDir dir;
};

// what labels the entry in SCOPED_TRACE output.
struct Login {
    const char* id;
    const char* password;
    const char* what;
};

TEST_F(OperatorAccountsTest, BuiltInPasswordsLetEachAccountInWithItsLevelAndMode) {
    struct Expected {
        Login login;
        int level;
        const char* modeText;
    };
    // Levels run 2, 1, 0 from super to guest, and the mode texts are compared with their leading
    // blanks.
    for (const Expected& expected : {
             Expected{{"super", "860472315", "super"}, 2, "  Super User Mode"},
             Expected{{"admin", "7906", "admin"}, 1, "  Admin User Mode"},
             Expected{{"guest", "5830", "guest"}, 0, "  User Mode"},
         }) {
        SCOPED_TRACE(expected.login.what);
        const OperatorAccount* account = FindLogin(ConsoleAccounts(), QString::fromLatin1(expected.login.id),
                                                   QString::fromLatin1(expected.login.password));
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->id, QString::fromLatin1(expected.login.id));
        EXPECT_EQ(account->level, expected.level);
        EXPECT_EQ(account->modeText, QString::fromLatin1(expected.modeText));
    }
    // The UDP console has exactly one account, whose built-in password is the same as that of the
    // console's admin.
    ASSERT_EQ(UdpConsoleAccounts().size(), 1);
    EXPECT_NE(FindLogin(UdpConsoleAccounts(), QStringLiteral("admin"), QStringLiteral("7906")), nullptr);
}

TEST_F(OperatorAccountsTest, AnythingButTheExactIdAndItsOwnPasswordIsRefused) {
    // Each entry differs from a valid login in one way only, so a null result for all of them
    // shows that FindLogin neither trims blanks nor folds case nor accepts another account's
    // password.
    for (const Login& login : {
             Login{"Super", "860472315", "capital first letter"},
             Login{" super", "860472315", "blank before the id"},
             Login{"super ", "860472315", "blank after the id"},
             Login{"super", " 860472315", "blank before the password"},
             Login{"super", "860472315 ", "blank after the password"},
             Login{"super", "86047231", "password one digit short"},
             Login{"admin", "7907", "wrong password"},
             Login{"", "", "both fields empty"},
             Login{"guest", "", "empty password"},
             Login{"", "5830", "empty id"},
             Login{"super", "7906", "super with admin's password"},
             Login{"admin", "5830", "admin with guest's password"},
             Login{"guest", "860472315", "guest with super's password"},
             Login{"operator", "7906", "no such account"},
         }) {
        SCOPED_TRACE(login.what);
        EXPECT_EQ(
            FindLogin(ConsoleAccounts(), QString::fromLatin1(login.id), QString::fromLatin1(login.password)),
            nullptr);
    }
    // The UDP console knows only "admin", with the same exact comparison.
    for (const Login& login : {
             Login{"Admin", "7906", "capital first letter"},
             Login{"admin ", "7906", "blank after the id"},
             Login{"super", "860472315", "the console's other accounts"},
             Login{"guest", "5830", "the console's other accounts"},
         }) {
        SCOPED_TRACE(login.what);
        EXPECT_EQ(FindLogin(UdpConsoleAccounts(), QString::fromLatin1(login.id),
                            QString::fromLatin1(login.password)),
                  nullptr);
    }
}

TEST_F(OperatorAccountsTest, ASetPasswordIsStoredOnlyAsASaltedHashAndReplacesTheDefault) {
    const OperatorAccount& admin = consoleAccount("admin");
    // Mixes ASCII with non-ASCII characters, so the search below also tests the password's UTF-8
    // bytes.
    const QString secret = QStringLiteral("Kx9-운전자");
    ASSERT_TRUE(SetPassword(admin, secret));

    const QByteArray text = fileText();
    EXPECT_FALSE(text.contains(secret.toUtf8()));
    // The password's ASCII part up to its '-', which base64 never writes: the salt's or the
    // hash's text may spell "Kx9" by chance.
    EXPECT_FALSE(text.contains(QByteArrayLiteral("Kx9-")));
    // Not even as plain base64 of those bytes, which an encoding in place of a hash would leave in
    // the file.
    EXPECT_FALSE(text.contains(secret.toUtf8().toBase64()));
    // After decoding, the salt is 16 bytes and the hash 32; a newly set password gets at least
    // 100000 iterations, though CheckPassword accepts stored counts down to 1000.
    EXPECT_EQ(QByteArray::fromBase64(stored(admin, "Salt").toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(stored(admin, "Hash").toLatin1()).size(), 32);
    EXPECT_GE(stored(admin, "Iterations").toInt(), 100000);

    EXPECT_TRUE(HasStoredPassword(admin));
    EXPECT_TRUE(CheckPassword(admin, secret));
    // Once a password is stored, the built-in default no longer opens the account, and a trailing
    // blank is not trimmed away.
    EXPECT_FALSE(CheckPassword(admin, QStringLiteral("7906")));
    EXPECT_FALSE(CheckPassword(admin, secret + QLatin1Char(' ')));
    // The other accounts, and the UDP console's "admin", keep their own defaults.
    EXPECT_TRUE(CheckPassword(consoleAccount("guest"), QStringLiteral("5830")));
    // The UDP console's admin keeps its default, so the password stored for the console's admin
    // does not reach it.
    EXPECT_TRUE(CheckPassword(UdpConsoleAccounts().at(0), QStringLiteral("7906")));
}

TEST_F(OperatorAccountsTest, ResetBringsTheDefaultBack) {
    const OperatorAccount& super = consoleAccount("super");
    ASSERT_TRUE(SetPassword(super, QStringLiteral("another one")));
    ResetPassword(super);
    EXPECT_FALSE(HasStoredPassword(super));
    EXPECT_TRUE(CheckPassword(super, QStringLiteral("860472315")));
    // No "Hash" text remains anywhere in the file: reset removes the stored entry rather than
    // writing an empty value under it.
    EXPECT_FALSE(fileText().contains("Hash"));
}

TEST_F(OperatorAccountsTest, TheSamePasswordGetsADifferentSaltAndHashPerAccount) {
    const OperatorAccount& super = consoleAccount("super");
    const OperatorAccount& guest = consoleAccount("guest");
    const QString shared = QStringLiteral("same for both");
    ASSERT_TRUE(SetPassword(super, shared));
    ASSERT_TRUE(SetPassword(guest, shared));
    // Each SetPassword call draws its own salt, so equal passwords still give different salts and
    // hashes.
    EXPECT_NE(stored(super, "Salt"), stored(guest, "Salt"));
    EXPECT_NE(stored(super, "Hash"), stored(guest, "Hash"));
    EXPECT_TRUE(CheckPassword(super, shared));
    EXPECT_TRUE(CheckPassword(guest, shared));
}

TEST_F(OperatorAccountsTest, AnEmptyPasswordIsNotStored) {
    const OperatorAccount& guest = consoleAccount("guest");
    // SetPassword returns false on an empty password and writes nothing, so the default still
    // works.
    EXPECT_FALSE(SetPassword(guest, QString()));
    EXPECT_FALSE(HasStoredPassword(guest));
    EXPECT_TRUE(CheckPassword(guest, QStringLiteral("5830")));
}

// A stored password that lost its salt must not open the account to the well-known default.
TEST_F(OperatorAccountsTest, ADamagedStoredPasswordAcceptsNothing) {
    const OperatorAccount& admin = consoleAccount("admin");
    ASSERT_TRUE(SetPassword(admin, QStringLiteral("kept")));
    // Only the salt is removed; the hash and the iteration count stay, so the account still has a
    // stored password, yet no check may pass.
    AppSettings::remove(QStringLiteral("Accounts/admin/Salt"));
    EXPECT_FALSE(CheckPassword(admin, QStringLiteral("kept")));
    EXPECT_FALSE(CheckPassword(admin, QStringLiteral("7906")));
    EXPECT_FALSE(CheckPassword(admin, QString()));
}

// A count outside 1,000 to 1,000,000 makes the account unusable at once, with a trace line:
// not even the right hash at that count lets anyone in, so no hash is computed for it. The
// counts at the ends of the range still work.
TEST_F(OperatorAccountsTest, AnIterationCountOutsideTheRangeMakesTheAccountUnusable) {
    const OperatorAccount& admin = consoleAccount("admin");
    const QString password = QStringLiteral("kept");
    // A fixed 16-byte salt written straight into the settings, so the case can compute the
    // expected hash itself.
    const QByteArray salt("0123456789abcdef");
    QStringList traces;
    SetTraceSink([&](const QByteArray& line) { traces << QString::fromUtf8(line); });
    struct Case {
        const char* count;
        bool usable;
    };
    for (const Case& c : {Case{"1000", true}, Case{"999", false}, Case{"0", false}, Case{"-100000", false},
                          Case{"1000001", false}, Case{"20000000", false},
                          Case{"99999999999999999999", false}, Case{"many", false}}) {
        SCOPED_TRACE(c.count);
        traces.clear();
        // toInt gives 0 for "many" and for the twenty-digit overflow, so both get the filler hash;
        // the count text itself is stored exactly as written.
        const int count = QByteArray(c.count).toInt();
        // The right hash where it is cheap to make; a hash of the right length otherwise.
        const QByteArray hash = count >= 1 && count <= 1000
                                    ? QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                                                         password.toUtf8(), salt, count, 32)
                                    : QByteArray(32, 'h');
        AppSettings::setValue(QStringLiteral("Accounts/admin/Salt"), QString::fromLatin1(salt.toBase64()));
        AppSettings::setValue(QStringLiteral("Accounts/admin/Iterations"), QString::fromLatin1(c.count));
        AppSettings::setValue(QStringLiteral("Accounts/admin/Hash"), QString::fromLatin1(hash.toBase64()));
        EXPECT_EQ(CheckPassword(admin, password), c.usable);
        EXPECT_FALSE(CheckPassword(admin, QStringLiteral("7906")));
        if (c.usable) {
            EXPECT_TRUE(traces.isEmpty()) << traces.join('|').toStdString();
        } else {
            // CheckPassword runs twice per case, with the right password and with the default, and
            // each refused call traces once.
            ASSERT_EQ(traces.size(), 2) << "one line per attempt";
            // The message quotes the stored text as it stands, for example "many" or the
            // overflowing digits, not the parsed number.
            EXPECT_EQ(traces.first(), QStringLiteral("Account admin: stored iteration count \"%1\" is not "
                                                     "1000 to 1000000; it accepts no password")
                                          .arg(QString::fromLatin1(c.count)));
        }
    }
    // Resets the sink, whose lambda captures the local traces list, before the list goes out of
    // scope.
    SetTraceSink({});
}

// The logins of both consoles over a settings name that is no file (a FIFO, a link to one, a
// folder, /dev/zero): they answer at once with the built-in passwords, and the name is reported
// once for all the logins. A login that hangs fails the case instead of stalling it.
TEST(OperatorAccounts, LoginsOverASettingsNameThatIsNoFileUseTheBuiltInPasswords) {
    // Plain TEST without the fixture: the settings name is set for each file-like name and reset
    // after it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QList<test::NotAFile> names = test::MakeNamesThatAreNotFiles(dir.path());
    ASSERT_FALSE(names.isEmpty());
    for (const test::NotAFile& name : names) {
        SCOPED_TRACE(name.what.toStdString());
        QStringList traces;
        SetTraceSink([&traces](const QByteArray& line) { traces << QString::fromUtf8(line); });
        AppSettings::useFile(name.path);
        // The level of each login, -1 for a refused one.
        const std::optional<QList<int>> levels = test::RunWithinBound(
            [] {
                QList<int> found;
                // Three correct console logins, super with admin's password, and the UDP admin
                // with the right and a wrong password, giving levels 2, 1, 0, -1, 1, -1.
                for (const auto& [accounts, id, password] :
                     {std::tuple{&ConsoleAccounts(), "super", "860472315"},
                      {&ConsoleAccounts(), "admin", "7906"},
                      {&ConsoleAccounts(), "guest", "5830"},
                      {&ConsoleAccounts(), "super", "7906"},
                      {&UdpConsoleAccounts(), "admin", "7906"},
                      {&UdpConsoleAccounts(), "admin", "5830"}}) {
                    const OperatorAccount* account =
                        FindLogin(*accounts, QString::fromLatin1(id), QString::fromLatin1(password));
                    found << (account ? account->level : -1);
                }
                return found;
            },
            [&dir] { test::ReleaseFifoReaders(dir.path()); });
        // Sink and settings are reset before the ASSERT below, which returns on failure and would
        // otherwise leave both set for the next name.
        SetTraceSink({});
        AppSettings::useFile({});
        ASSERT_TRUE(levels) << "the login did not answer";
        EXPECT_EQ(*levels, (QList<int>{2, 1, 0, -1, 1, -1}));
        // Exactly one trace for all six logins: the bad name is reported once, not on every
        // lookup.
        EXPECT_EQ(traces.size(), 1) << traces.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(traces.value(0).startsWith(QStringLiteral("Settings file %1 is ").arg(name.path)))
            << traces.value(0).toStdString();
    }
}

} // namespace
} // namespace qvn
