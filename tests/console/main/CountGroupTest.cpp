// The BQL count group of the status page: the picture that shows and hides it, the count labels
// that open the counter dialogs, and what a disconnect or logout leaves of it. The dry-contact
// names beside it open windows as the count labels do; all of them answer the keyboard as a click.
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/pages/StatusPage.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/support/Gallery.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Registers of block 0 that show the two count labels.
constexpr int AcRecovCountFlag = 98;
constexpr int NormalOpCountFlag = 100;
// Register 39's high byte: the five dry contacts in use, their names shown.
constexpr int DryContactState = 39;

class CountGroupTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    CountGroupTest() {
        Forms().Main_Form = form.get();
        form->state.LoggedIn = 1;
        form->state.ConnMode = ConnTcp;
        tcp->connectedNow = true;
        form->show();
    }
    ~CountGroupTest() override { DestroyForms(); }

    // A decoded block 0, with both count labels shown, as the dispatcher hands it on.
    void statusBlock() {
        QByteArray registers(2 * 127, '\0');
        for (int flag : {AcRecovCountFlag, NormalOpCountFlag})
            registers[2 * (flag - 1) + 1] = 1;
        registers[2 * (DryContactState - 1)] = 0x1F;
        form->state.ReadBlockIndex = 0;
        form->state.ReplyFunction = FC_READ_INPUT;
        form->state.RecvData = "\xfe" + registers;
        form->dispatcher.DispatchReply();
    }

    QGroupBox* countGroup() const { return form->TabSheet1->Count_GroupBox; }
    bool countGroupShown() const { return !countGroup()->isHidden() && !form->GroupBox1->isHidden(); }

    // Clicks widget; returns the modal dialog the click opened (closed again at once) and the
    // link state while it was open, or empty when none opened.
    QString click(QWidget* widget) {
        QString opened;
        test::WhileModal([&] { QTest::mouseClick(widget, Qt::LeftButton); },
                         [&](QWidget* dialog) {
                             if (!dialog)
                                 return;
                             opened = dialog->objectName();
                             whileOpen = form->state;
                         });
        return opened;
    }

    // Tabs to widget, then presses key on it: the modal dialog that opened, as click() gives it.
    // Empty, with a failure, when Tab does not reach the widget.
    QString press(QWidget* widget, Qt::Key key) {
        // Back from a dialog the main window is the operator's window again.
        if (!test::ShowActive(*form)) {
            ADD_FAILURE() << "the main window is not active";
            return {};
        }
        const QList<QWidget*> path = test::TabTo(widget);
        if (test::Focused() != widget || !widget->hasFocus()) {
            ADD_FAILURE() << "Tab does not reach " << widget->objectName().toStdString() << ": "
                          << test::Names(path).join(QStringLiteral(", ")).toStdString();
            return {};
        }
        QString opened;
        test::WhileModal([&] { test::Press(key); },
                         [&](QWidget* dialog) {
                             if (!dialog)
                                 return;
                             opened = dialog->objectName();
                             whileOpen = form->state;
                         });
        return opened;
    }

    // "예 " of the disconnect (1) or logout (2) question.
    void confirm(quint8 kind) {
        form->state.ConfirmKind = kind;
        TOutMessage question(*form);
        question.show();
        QTest::mouseClick(question.BitBtnI_OK, Qt::LeftButton);
    }

    MainState whileOpen;
    test::RecordingNotifier boxes;
};

// On TCP the status reads leave the count picture as it is, so a guest shows the group, and
// the labels open the counter dialogs at every level.
TEST_F(CountGroupTest, GuestOnTcpOpensTheCounterDialogsFromTheLabels) {
    form->state.OperatorLevel = 0;
    statusBlock();
    ASSERT_TRUE(form->Image1->isEnabled());
    EXPECT_TRUE(click(form->Image1).isEmpty());
    ASSERT_TRUE(countGroupShown());
    ASSERT_TRUE(form->TabSheet1->Label_AcCnt->isVisible());

    EXPECT_EQ(click(form->TabSheet1->Label_AcCnt), QStringLiteral("frmAC_Count"));
    EXPECT_EQ(whileOpen.RectMode, rect_mode::DialogOwnsLink);
    EXPECT_EQ(click(form->TabSheet1->Label_OpCnt), QStringLiteral("frmBatt_Count"));
    EXPECT_EQ(whileOpen.RectMode, rect_mode::DialogOwnsLink);
}

// From the keyboard alone: Tab reaches the count picture, the count labels and the contact
// names, and Enter or Space on each does what its click does.
TEST_F(CountGroupTest, TheKeyboardPressesWhatAClickPresses) {
    form->state.OperatorLevel = 1;
    statusBlock();
    ASSERT_TRUE(test::ShowActive(*form));
    ASSERT_TRUE(countGroup()->isHidden());
    EXPECT_TRUE(press(form->Image1, Qt::Key_Space).isEmpty());
    ASSERT_TRUE(countGroupShown()) << "Space on the picture shows the group";

    EXPECT_EQ(press(form->TabSheet1->Label_AcCnt, Qt::Key_Return), QStringLiteral("frmAC_Count"));
    EXPECT_EQ(whileOpen.RectMode, rect_mode::DialogOwnsLink);
    EXPECT_EQ(press(form->TabSheet1->Label_OpCnt, Qt::Key_Space), QStringLiteral("frmBatt_Count"));
    EXPECT_EQ(whileOpen.RectMode, rect_mode::DialogOwnsLink);
    for (int i : {0, 4}) {
        EXPECT_EQ(press(form->TabSheet1->Lable_Contact[size_t(i)], Qt::Key_Return), QStringLiteral("Form1"));
        EXPECT_EQ(whileOpen.DryContactIndex, i);
    }

    EXPECT_TRUE(press(form->Image1, Qt::Key_Return).isEmpty());
    EXPECT_TRUE(countGroup()->isHidden()) << "Enter on the picture hides the group";
}

// Tab reads the window as it stands: the count picture at the top, the page's tabs, the alarm
// trees on the left, then the contact names and the count labels on the right.
TEST_F(CountGroupTest, TabReadsTheWindowAsItStands) {
    form->state.OperatorLevel = 1;
    statusBlock();
    click(form->Image1);
    ASSERT_TRUE(test::ShowActive(*form));
    form->Image1->setFocus();
    QStringList expected{"Image1", "qt_tabwidget_tabbar", "TreeViewM", "TreeViewM1"};
    for (int n = 1; n <= 5; ++n)
        expected << QStringLiteral("Lable_Contact%1").arg(n);
    expected << "Label_AcCnt"
             << "Label_OpCnt";
    EXPECT_EQ(test::Names(test::TabRing()), expected);
}

// What a click refuses, the keyboard refuses: a guest's count picture on the serial link is
// disabled and Tab passes over it; without a login nothing opens or toggles.
TEST_F(CountGroupTest, TheKeyboardIsRefusedWhereTheClickIs) {
    form->state.ConnMode = ConnSerial;
    form->state.OperatorLevel = 0;
    statusBlock();
    ASSERT_FALSE(form->Image1->isEnabled());
    ASSERT_TRUE(test::ShowActive(*form));
    EXPECT_FALSE(test::TabRing().contains(form->Image1));

    // Logged out with the page and the count group in view, as a stale window may be.
    form->state.OperatorLevel = 1;
    statusBlock();
    click(form->Image1);
    ASSERT_TRUE(countGroupShown());
    form->state.LoggedIn = 0;
    struct Case {
        QWidget* widget;
        Qt::Key key;
    };
    const Case cases[] = {{form->Image1, Qt::Key_Space},
                          {form->TabSheet1->Label_AcCnt, Qt::Key_Return},
                          {form->TabSheet1->Label_OpCnt, Qt::Key_Space},
                          {form->TabSheet1->Lable_Contact[1], Qt::Key_Return}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        EXPECT_TRUE(click(c.widget).isEmpty());
        EXPECT_TRUE(press(c.widget, c.key).isEmpty());
        EXPECT_TRUE(countGroupShown());
    }
}

// A confirmed disconnect or logout hides the status page only; the count group the operator
// showed comes back with the page, and the picture's next click hides it.
TEST_F(CountGroupTest, CountGroupShownIsKeptAcrossAReconnect) {
    struct Case {
        const char* what;
        quint8 confirmKind;
    };
    for (const Case& c : {Case{"disconnect", 1}, Case{"logout", 2}}) {
        form->state.LoggedIn = 1;
        form->state.OperatorLevel = 1;
        statusBlock();
        if (!countGroupShown())
            click(form->Image1);
        ASSERT_TRUE(countGroupShown()) << c.what;

        confirm(c.confirmKind);
        EXPECT_TRUE(form->GroupBox1->isHidden()) << c.what;

        form->state.LoggedIn = 1; // logged in again after a logout
        statusBlock();            // the first block of the new connection
        EXPECT_TRUE(countGroupShown()) << c.what;
        click(form->Image1);
        EXPECT_TRUE(countGroup()->isHidden()) << c.what << ": the toggle was kept";
        click(form->Image1);
    }
}

// A group the operator hid stays hidden through the same events.
TEST_F(CountGroupTest, CountGroupHiddenStaysHiddenAcrossAReconnect) {
    statusBlock();
    confirm(1);
    statusBlock();
    EXPECT_TRUE(countGroup()->isHidden());
    click(form->Image1);
    EXPECT_TRUE(countGroupShown());
}

} // namespace
} // namespace qvn
