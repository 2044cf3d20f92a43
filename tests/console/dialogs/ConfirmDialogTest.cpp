/*
 * Drives the confirmation dialog TOutMessage over a main window on fake links, set up as logged in
 * and polling over TCP. The fixture's open() stores the kind of question in the window's state
 * before building the dialog, which reads it while it is built: kind 1 asks about disconnecting, 2
 * about logging out, and 0 names nothing. The tests check that building the dialog stops the poll
 * timer and that confirming disconnects (and, for kind 2, also logs out). They also check that any
 * other way of closing restarts polling and leaves the link and state alone.
 */
#include "tests/console/FakeLinkedForm.h"
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/main/Main.h"
#include "shared/platform/PanelColor.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qvn {
namespace {

class ConfirmDialogTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    // Every test starts from this state, so a check that something became disabled or stopped
    // shows that the dialog changed it.
    ConfirmDialogTest() {
        // Logged in and polling on TCP, with the page shown.
        form->state.LoggedIn = 1;
        form->menu.mLogin->setEnabled(false);
        form->menu.mLogout->setEnabled(true);
        form->menu.mDisconnect->setEnabled(true);
        form->menu.mSiteManager->setEnabled(true);
        form->state.ConnMode = ConnTcp;
        tcp->connectedNow = true;
        form->GroupBox1->show();
        form->Timer1->start();
    }

    // The kind must be set before construction, because the dialog takes its title from it there.
    // The returned pointer owns the dialog, so a temporary such as open(1) in the first test is
    // destroyed at the end of its statement.
    std::unique_ptr<TOutMessage> open(quint8 kind) {
        form->state.ConfirmKind = kind;
        return std::make_unique<TOutMessage>(*form);
    }
};

TEST_F(ConfirmDialogTest, QuestionStopsPollingAndNamesWhatItConfirms) {
    EXPECT_EQ(open(1)->GroupBox1->title(), QStringLiteral("Disconnect"));
    // Building the dialog alone stopped the timer the fixture started.
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(open(2)->GroupBox1->title(), QStringLiteral("Logout"));
    const auto dialog = open(0);
    EXPECT_TRUE(dialog->GroupBox1->title().isEmpty());
    EXPECT_EQ(dialog->Label1->text(), QStringLiteral("정말 실행하겠습니까 ?"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("주의 "));
}

TEST_F(ConfirmDialogTest, ConfirmedDisconnectDropsTheLinkAndKeepsTheLogin) {
    const auto dialog = open(1);
    dialog->show();
    QTest::mouseClick(dialog->BitBtnI_OK, Qt::LeftButton);
    EXPECT_TRUE(dialog->isHidden());
    EXPECT_EQ(tcp->disconnectCalls, 1);
    EXPECT_FALSE(tcp->isConnected());
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Gray);
    EXPECT_TRUE(form->menu.mConnect->isEnabled());
    EXPECT_TRUE(form->menu.mLogout->isEnabled());
    EXPECT_FALSE(form->menu.mDisconnect->isEnabled());
    EXPECT_FALSE(form->menu.mSiteManager->isEnabled());
    EXPECT_TRUE(form->GroupBox1->isHidden());
    EXPECT_FALSE(form->Timer1->isActive()) << "nothing is polled until the next connection";
    // Confirming clears the kind back to 0, while a disconnect keeps both the login and the chosen
    // link mode.
    EXPECT_EQ(form->state.ConfirmKind, 0);
    EXPECT_EQ(form->state.LoggedIn, 1);
    EXPECT_EQ(form->state.ConnMode, ConnTcp);
}

TEST_F(ConfirmDialogTest, ConfirmedLogoutAlsoEndsTheSession) {
    const auto dialog = open(2);
    dialog->show();
    QTest::mouseClick(dialog->BitBtnI_OK, Qt::LeftButton);
    EXPECT_EQ(form->state.LoggedIn, 0);
    EXPECT_TRUE(form->menu.mLogin->isEnabled());
    EXPECT_FALSE(form->menu.mConnect->isEnabled());
    EXPECT_FALSE(form->menu.mLogout->isEnabled());
    EXPECT_FALSE(form->menu.mDisconnect->isEnabled());
    EXPECT_FALSE(form->Timer1->isActive());
}

// "나가기 " restarts polling even when it was stopped before; so does every other way of
// closing but "예 " (the original left polling stopped by a title-bar close).
TEST_F(ConfirmDialogTest, EveryOtherWayOfClosingResumesPolling) {
    struct Case {
        const char* how;
        std::function<void(TOutMessage&)> close;
    };
    const Case cases[] = {
        {"나가기", [](TOutMessage& d) { QTest::mouseClick(d.BitBtnI_Cancel, Qt::LeftButton); }},
        {"Esc", [](TOutMessage& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"title bar", [](TOutMessage& d) { d.close(); }},
    };
    for (const Case& c : cases) {
        // Stopped before each case so that the active check below can only pass if closing
        // restarted it.
        form->Timer1->stop();
        const auto dialog = open(1);
        dialog->show();
        c.close(*dialog);
        EXPECT_TRUE(dialog->isHidden()) << c.how;
        EXPECT_TRUE(form->Timer1->isActive()) << c.how;
        EXPECT_TRUE(tcp->isConnected()) << c.how;
        EXPECT_TRUE(form->menu.mDisconnect->isEnabled()) << c.how;
        // Only confirming clears the kind; every other way of closing leaves it at 1.
        EXPECT_EQ(form->state.ConfirmKind, 1) << c.how;
    }
}

} // namespace
} // namespace qvn
