/*
 * Checks the login dialog built over AccountsLogin with the built-in account lists. The fixture
 * points AppSettings at a file in a temporary folder, records each account the login applies, and
 * records message boxes instead of showing them. A failed login by Enter keeps the dialog open
 * with the typed texts, while a failure by the button shows the message and closes. A success by
 * Return, keypad Enter or the button accepts and applies the account with its level, and leaving
 * by button or Escape rejects without any check. Two further tests show that a settings path that
 * is not a regular file does not block the login, and that a check that throws still closes the
 * dialog with its message.
 */
#include "shared/forms/Password.h"
#include "shared/platform/AppSettings.h"
#include "tests/support/NotAFile.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/WithinBound.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::RecordingNotifier;

// The leading and trailing spaces are part of the expected text.
const QString TryAgain = QStringLiteral(" Please try again ");

// The console's login over a settings file of the test's own, so only the built-in passwords
// apply; every login the dialog applies is recorded.
class LoginDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a valid folder the test stops here, before AppSettings could be pointed at a
        // file outside it.
        ASSERT_TRUE(dir.isValid());
        AppSettings::useFile(dir.filePath(QStringLiteral("settings.ini")));
        dialog.show();
    }
    // An empty path undoes useFile, so later tests do not read this folder.
    void TearDown() override { AppSettings::useFile({}); }

    void type(const QString& id, const QString& password) {
        QTest::keyClicks(dialog.ID_Input, id);
        QTest::keyClicks(dialog.PW_Input, password);
    }
    // Keys go to the password field. Return is the default; keypad Enter is passed as
    // Qt::Key_Enter.
    void pressEnter(Qt::Key key = Qt::Key_Return) { QTest::keyClick(dialog.PW_Input, key); }
    void clickLogin() { QTest::mouseClick(dialog.bbtnOK, Qt::LeftButton); }

    QTemporaryDir dir;
    RecordingNotifier notifier;
    QList<OperatorAccount> applied;
    // Declared after applied and notifier, so the callback's target exists when it is built and
    // the dialog is destroyed before them.
    TfrmRecControl dialog{
        AccountsLogin(ConsoleAccounts(), [this](const OperatorAccount& a) { applied << a; })};
};

TEST_F(LoginDialogTest, FormCarriesItsNamesAndTexts) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmRecControl"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("로그인 "));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lbLCB"))->text(), QStringLiteral("아이디 "));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("비밀번호 "));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("bbtnOK"))->text(), QStringLiteral("로그인 "));
    EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->text(), QStringLiteral("나가기 "));
    ASSERT_NE(dialog.findChild<QLineEdit*>(QStringLiteral("ID_Input")), nullptr);
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("PW_Input"))->echoMode(), QLineEdit::Password);
}

TEST_F(LoginDialogTest, FailureByEnterKeepsTheDialogOpenWithTheTypedTexts) {
    // "7906" is admin's password, not super's, so this login fails.
    type(QStringLiteral("super"), QStringLiteral("7906"));
    pressEnter();
    EXPECT_EQ(notifier.boxes(), (QList<RecordingNotifier::Box>{{Notifier::Kind::Message, TryAgain}}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.ID_Input->text(), QStringLiteral("super"));
    EXPECT_EQ(dialog.PW_Input->text(), QStringLiteral("7906"));
    EXPECT_TRUE(applied.isEmpty());

    // Another try in the same dialog: the password kept is admin's.
    dialog.ID_Input->clear();
    type(QStringLiteral("admin"), QString());
    pressEnter();
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied.at(0).id, QStringLiteral("admin"));
}

TEST_F(LoginDialogTest, FailureByTheButtonShowsTheMessageOnceThenCloses) {
    // The capital "S" makes the ID fail even with super's password. A failure by the button closes
    // the dialog, unlike Enter.
    type(QStringLiteral("Super"), QStringLiteral("860472315"));
    clickLogin();
    EXPECT_EQ(notifier.boxes(), (QList<RecordingNotifier::Box>{{Notifier::Kind::Message, TryAgain}}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(applied.isEmpty());
}

TEST_F(LoginDialogTest, SuccessByEitherPathClosesAndAppliesThatAccount) {
    enum class Path { Return, KeypadEnter, Button };
    struct Case {
        Path path;
        const char* id;
        const char* password;
        int level;
    };
    // Levels by account: super 2, admin 1, guest 0. Each case clears both fields and shows the
    // dialog again, because the previous success closed it.
    for (const Case& c : {
             Case{Path::Return, "super", "860472315", 2},
             Case{Path::KeypadEnter, "admin", "7906", 1},
             Case{Path::Button, "guest", "5830", 0},
             Case{Path::Button, "super", "860472315", 2},
         }) {
        SCOPED_TRACE(c.id);
        applied.clear();
        notifier.clear();
        dialog.ID_Input->clear();
        dialog.PW_Input->clear();
        dialog.show();

        type(QString::fromLatin1(c.id), QString::fromLatin1(c.password));
        if (c.path == Path::Button)
            clickLogin();
        else
            pressEnter(c.path == Path::Return ? Qt::Key_Return : Qt::Key_Enter);

        EXPECT_TRUE(notifier.boxes().isEmpty());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(applied.size(), 1);
        EXPECT_EQ(applied.at(0).id, QString::fromLatin1(c.id));
        EXPECT_EQ(applied.at(0).level, c.level);
    }
}

// "나가기 " and Escape end the dialog without a check, even with a valid login typed in.
TEST_F(LoginDialogTest, LeavingChangesNothing) {
    // Both leaving paths start from a login that would succeed, to show that no check runs.
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "나가기" : "Escape");
        dialog.ID_Input->clear();
        dialog.PW_Input->clear();
        dialog.show();
        type(QStringLiteral("super"), QStringLiteral("860472315"));
        if (byButton)
            QTest::mouseClick(dialog.BitBtn2, Qt::LeftButton);
        else
            QTest::keyClick(dialog.PW_Input, Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(applied.isEmpty());
        EXPECT_TRUE(notifier.boxes().isEmpty());
    }
}

// A settings file that is a FIFO (or a link to one) held the login in open() for good. Now the
// login answers at once with the built-in passwords, in both consoles.
TEST(LoginDialog, ASettingsFileThatIsAFifoLeavesTheBuiltInLogin) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only the first two names are used, and each is tried with both account lists.
    const QList<test::NotAFile> names = test::MakeNamesThatAreNotFiles(dir.path());
    ASSERT_GE(names.size(), 2);
    RecordingNotifier notifier;
    for (const test::NotAFile& name : names.mid(0, 2)) {
        for (const bool udp : {false, true}) {
            SCOPED_TRACE(name.what.toStdString() + (udp ? ", UDP console" : ", console"));
            // Points the settings at a path that is not a regular file before the dialog is built.
            AppSettings::useFile(name.path);
            QList<OperatorAccount> applied;
            TfrmRecControl dialog(AccountsLogin(udp ? UdpConsoleAccounts() : ConsoleAccounts(),
                                                [&](const OperatorAccount& a) { applied << a; }));
            dialog.show();
            QTest::keyClicks(dialog.ID_Input, udp ? QStringLiteral("admin") : QStringLiteral("super"));
            QTest::keyClicks(dialog.PW_Input, udp ? QStringLiteral("7906") : QStringLiteral("860472315"));
            // If the click blocks, the watch releases any reader held open on the folder's special
            // files so the test can go on.
            test::HangWatch watch([&dir] { test::ReleaseFifoReaders(dir.path()); });
            QTest::mouseClick(dialog.bbtnOK, Qt::LeftButton);
            // finish() reports whether the watch had to step in; any true means the click blocked.
            EXPECT_FALSE(watch.finish()) << "the login hung";
            AppSettings::useFile({});
            EXPECT_TRUE(notifier.boxes().isEmpty());
            ASSERT_EQ(applied.size(), 1);
            // On a settings path that is not a file, the built-in accounts still apply: admin at
            // level 1 for the UDP console, super at level 2 for the other.
            EXPECT_EQ(applied.at(0).level, udp ? 1 : 2);
        }
    }
}

// A check that throws part-way still lets the button close the dialog, with the reason shown.
TEST(LoginDialog, AFailingLoginStillClosesByTheButton) {
    // Created before the dialog so that the error box is recorded.
    RecordingNotifier notifier;
    // The check ignores the typed texts and always throws. The exception's text becomes the error
    // box's message.
    TfrmRecControl dialog(
        [](const QString&, const QString&) -> bool { throw std::runtime_error("port busy"); });
    dialog.show();
    QTest::mouseClick(dialog.bbtnOK, Qt::LeftButton);
    EXPECT_EQ(notifier.boxes(),
              (QList<RecordingNotifier::Box>{{Notifier::Kind::Error, QStringLiteral("port busy")}}));
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
} // namespace qvn
