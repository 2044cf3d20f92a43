// The history clear dialog: its items by operator level, the clear request per item on either
// link, the acknowledgement boxes, and polling given back by every way of closing.
#include "tests/console/FakeLinkedForm.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/history/Initial.h"
#include "shared/forms/SpeedButton.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

// The fixture is a main window on fake links, installed as Forms().Main_Form so the opener and the
// dialog find it; a logged-in operator at level 2 sees all three items, and the serial port counts
// as open so an OK can write.
class HistoryClearTest : public test::FakeLinkedForm, public ::testing::Test {
protected:
    HistoryClearTest() {
        Forms().Main_Form = form.get();
        form->state.LoggedIn = 1;
        form->state.OperatorLevel = 2;
        serial->opened = true;
    }
    // Runs before the base fixture's destructor, so the forms made through CreateForm are
    // destroyed while the main window still exists.
    ~HistoryClearTest() override { DestroyForms(); }

    // The dialog as its opener leaves it: polling paused.
    TfrmInitial* openDialog() {
        // Mirrors what mInitialLogClick leaves (see OpenerPausesPollingWhileOpen), so the closing
        // tests can watch RectMode go back to Poll and SendNow to 1.
        form->state.RectMode = rect_mode::HistoryClear;
        form->state.SendNow = 0;
        return CreateForm(Forms().frmInitial, *form);
    }

    QStringList itemTexts(const TfrmInitial& dialog) {
        QStringList texts;
        // Bounded by itemCount, so a level that shows two items yields two texts.
        for (int index = 0; index < dialog.itemCount(); ++index)
            texts << dialog.rgItems->button(index)->text();
        return texts;
    }

    test::RecordingNotifier boxes;
};

TEST_F(HistoryClearTest, ItemsByOperatorLevel) {
    // Levels 1 and 2 get the third item, event history; levels 0 and 7 get only the first two,
    // which is what mid(0, 2) keeps.
    const QStringList all{"알람이력", "데이터 이력", "이벤트이력"};
    for (const auto& [level, texts] :
         {std::pair{0, all.mid(0, 2)}, std::pair{1, all}, std::pair{2, all}, std::pair{7, all.mid(0, 2)}}) {
        form->state.OperatorLevel = level;
        TfrmInitial* dialog = openDialog();
        EXPECT_EQ(itemTexts(*dialog), texts) << level;
        EXPECT_EQ(dialog->itemIndex(), -1) << "none chosen at first";
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("이력 초기화 "));
        EXPECT_EQ(dialog->rgInitial->title(), QStringLiteral("이력 초기화 "));
    }
}

TEST_F(HistoryClearTest, ClearRequestOfTheChosenItemOnEitherLink) {
    // On TCP the fake reports itself connected, so the OK sends at once; on serial the constructor
    // already marked the port open.
    for (quint8 link : {ConnSerial, ConnTcp}) {
        form->state.ConnMode = link;
        tcp->connectedNow = link == ConnTcp;
        TfrmInitial* dialog = openDialog();
        QList<QByteArray>& written = link == ConnTcp ? tcp->written : serial->written;
        written.clear();

        dialog->BitBtnI_OK->click();
        EXPECT_TRUE(written.isEmpty()) << "nothing chosen, nothing sent";

        for (int index = 0; index < 3; ++index) {
            dialog->chooseItem(index);
            // Cleared before each OK, so the SendNow check below shows that the OK itself set it
            // to 1.
            form->state.SendNow = 0;
            dialog->BitBtnI_OK->click();
            // The request ends with the item number (index plus one) and 03; for example, index 1
            // gives 01 41 00 02 02 03, the frame checked byte for byte at the end.
            const QByteArray pdu = QByteArray::fromHex("01410002") + char(index + 1) + char(3);
            ASSERT_EQ(written.size(), 1) << index;
            EXPECT_EQ(written.takeFirst(),
                      link == ConnTcp ? TcpFrame(quint16(form->state.TransactionId), pdu) : RtuFrame(pdu));
            EXPECT_EQ(form->state.SentFrameCopy, pdu);
            EXPECT_EQ(form->state.PartialUpdate, 1);
            EXPECT_EQ(form->state.SendNow, 1);
            EXPECT_EQ(form->state.RetryCount, 3);
            EXPECT_EQ(form->state.RectMode, rect_mode::HistoryClear) << "the dialog stays open";
            // Each request is answered before the next item's OK.
            acknowledgeRecord();
        }
    }
    // "데이터 이력" on the serial link, byte for byte.
    EXPECT_EQ(RtuFrame(QByteArray::fromHex("014100020203")), QByteArray::fromHex("014100020203dd64"));
}

TEST_F(HistoryClearTest, AcknowledgementShowsTheResult) {
    TfrmInitial* dialog = openDialog();
    struct Case {
        int result;
        const char* text;
        Notifier::Kind kind;
    };
    // Result 3 is neither success nor failure, so no box is expected.
    for (const Case& c : {Case{1, " Setting Sucess!!", Notifier::Kind::Information},
                          Case{2, " Setting Fail!!", Notifier::Kind::Error}, Case{3, nullptr, {}}}) {
        boxes.clear();
        dialog->chooseItem(1);
        dialog->BitBtnI_OK->click();
        // The reply goes straight to the serial read handler and differs between cases only in its
        // last byte, the result.
        form->ComPort11AfterRead(RtuFrame(QByteArray::fromHex("014100030203") + char(c.result)));
        if (c.text) {
            ASSERT_EQ(boxes.boxes().size(), 1) << c.result;
            EXPECT_EQ(boxes.boxes()[0].text, QString::fromUtf8(c.text));
            EXPECT_EQ(boxes.boxes()[0].kind, c.kind);
        } else {
            EXPECT_TRUE(boxes.boxes().isEmpty());
        }
        EXPECT_EQ(form->state.RectMode, rect_mode::HistoryClear) << "the acknowledgement changes no state";
    }
}

TEST_F(HistoryClearTest, EveryWayOfClosingGivesPollingBack) {
    // Each way of leaving must restore polling: the 나가기 button, Esc (reject), the title bar
    // (close), and accept.
    const std::pair<const char*, std::function<void(TfrmInitial&)>> ways[] = {
        {"나가기", [](TfrmInitial& d) { d.BitBtnI_Cancel->click(); }},
        {"Esc", [](TfrmInitial& d) { d.reject(); }},
        {"title bar", [](TfrmInitial& d) { d.close(); }},
        {"accept", [](TfrmInitial& d) { d.accept(); }},
    };
    for (const auto& [what, close] : ways) {
        TfrmInitial* dialog = openDialog();
        dialog->show();
        close(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << what;
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll) << what;
        EXPECT_EQ(form->state.SendNow, 1) << what;
        // Timer1 must be running again, so polling resumes without any other call.
        EXPECT_TRUE(form->Timer1->isActive()) << what;
    }
}

// The opener pauses polling on either link while the dialog is open.
TEST_F(HistoryClearTest, OpenerPausesPollingWhileOpen) {
    for (quint8 link : {ConnSerial, ConnTcp}) {
        form->state.ConnMode = link;
        form->state.RectMode = rect_mode::Poll;
        quint8 whileOpen = 0;
        QString opened;
        // The dialog is modal, so this zero-delay timer fires inside its event loop. There it
        // records the dialog and the mode while the dialog is open, then closes it so that
        // mInitialLogClick returns.
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                opened = dialog->objectName();
                whileOpen = form->state.RectMode;
                dialog->close();
            }
        });
        // Runs the menu handler that opens the dialog, as the operator's click would.
        form->mInitialLogClick();
        EXPECT_EQ(opened, QStringLiteral("frmInitial"));
        EXPECT_EQ(whileOpen, rect_mode::HistoryClear);
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    }
}

} // namespace
} // namespace qvn
