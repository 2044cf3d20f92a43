// Dialogs opened before a logout or a disconnect write nothing afterwards, for every form
// variable of a dialog that writes to the controller: pressed through the accessibility
// interface as a screen reader presses a hidden window's button, or with its OK handler run
// directly, a dialog kept from the ended session sends no frame, starts no batch and does not
// connect the link, neither with nobody logged in nor after the next login or connection.
#include "console/forms/dialogs/Disconnect.h"
#include "tests/console/dialogs/SettingsDialogTable.h"

#include "tests/support/ScreenReader.h"

namespace qvn {
namespace {

using test::SettingsDialogCase;

constexpr quint8 ConfirmDisconnect = 1;
constexpr quint8 ConfirmLogout = 2;

class KeptDialogsTest : public test::SettingsDialogsFixture,
                        public ::testing::WithParamInterface<SettingsDialogCase> {
protected:
    // "예 " in the confirmation of kind.
    void confirm(quint8 kind) {
        form->state.ConfirmKind = kind;
        TOutMessage dialog(*form);
        dialog.BitBtnI_OKClick();
    }

    // Everything an OK could have done.
    struct Effects {
        QList<QByteArray> frames;
        bool batch;
        int connects;
        QByteArray record;
        QStringList boxes;
        quint8 rectMode;
        bool polling;
        bool operator==(const Effects&) const = default;
    };
    Effects effects() const {
        return {serial->written + tcp->written, form->WritesPending(), tcp->connectCalls,
                form->state.SentFrameCopy,      boxes.texts(),         form->state.RectMode,
                form->Timer1->isActive()};
    }

    // The OK pressed as a screen reader presses it, then its handler run directly.
    static void pressEveryWay(QPushButton& ok) {
        EXPECT_FALSE(test::PressAsScreenReader(ok)) << "pressed through the accessibility interface";
        emit ok.clicked();
    }
};

TEST_P(KeptDialogsTest, WriteNothingOnceTheirSessionHasEnded) {
    const SettingsDialogCase& c = GetParam();
    if (c.sendsTo != test::SendsTo::Controller)
        GTEST_SKIP() << "keeps its setting in the console";
    for (const quint8 kind : {ConfirmLogout, ConfirmDisconnect}) {
        SCOPED_TRACE(kind == ConfirmLogout ? "logout" : "disconnect");
        restart(c.link);
        QDialog* dialog = c.made.keep(*form);
        dialog->show();
        c.choose(*dialog);
        dialog->reject();
        auto* ok = dialog->findChild<QPushButton*>(QString::fromLatin1(c.ok));
        ASSERT_NE(ok, nullptr);

        confirm(kind);
        // The link is up again (a reconnection, or a peer that never let go): only the dialog's
        // own check can stop a write now.
        serial->opened = true;
        tcp->connectedNow = true;
        serial->written.clear();
        tcp->written.clear();
        boxes.clear();
        const Effects before = effects();
        c.choose(*dialog);
        pressEveryWay(*ok);
        EXPECT_EQ(effects(), before) << "written with the session ended";
        EXPECT_FALSE(dialog->isEnabled());

        // The next operator logs in: the dialog still belongs to the session before.
        ASSERT_TRUE(form->loginCheck()(QStringLiteral("guest"), QStringLiteral("5830")));
        const Effects afterLogin = effects();
        c.choose(*dialog);
        pressEveryWay(*ok);
        EXPECT_EQ(effects(), afterLogin) << "written in the next operator's session";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryWritingDialog, KeptDialogsTest, ::testing::ValuesIn(test::SettingsDialogs),
                         [](const ::testing::TestParamInfo<SettingsDialogCase>& info) {
                             return test::CaseName(info.param.what);
                         });

// The end of a session reaches every dialog of the table through its form variable.
TEST_F(KeptDialogsTest, EveryWritingDialogOfTheTableIsReachedThroughItsVariable) {
    for (const SettingsDialogCase& c : test::SettingsDialogs)
        if (c.sendsTo == test::SendsTo::Controller) {
            QDialog* kept = c.made.keep(*form);
            EXPECT_TRUE(WritingDialogs().contains(kept)) << c.what;
        }
}

// A dialog open when the session ends (only a screen reader gets to the menu past it) is
// closed without giving the link to polling, so nothing restarts the scheduler.
TEST_F(KeptDialogsTest, DialogOpenAtTheEndOfTheSessionIsClosedAndPollingStaysOff) {
    restart(ConnSerial);
    QDialog* dialog = test::SettingsDialogs[0].made.keep(*form);
    dialog->show();
    confirm(ConfirmLogout);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll) << "the next connection polls again";
}

} // namespace
} // namespace qvn
