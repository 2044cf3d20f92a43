// The BQL count group of the status page: the picture that shows and hides it, the count labels
// that open the counter dialogs, and what a disconnect or logout leaves of it.
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/pages/StatusPage.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/support/Gallery.h"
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
