// The alarm settings dialog against a main window with fake links: the contact rows and the
// frame one OK sends, the mask batch, the re-read of the five records with its gauge and its
// end, an interrupted re-read, the refusals that send nothing, and every way of closing.
#include "console/core/DryContacts.h"
#include "console/core/ModbusFrame.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/mapping/Define.h"
#include "shared/forms/AlarmCheckLists.h"
#include "shared/forms/ClickLabel.h"
#include "shared/forms/Cp949Edit.h"
#include "shared/forms/SpeedButton.h"
#include "shared/platform/Timers.h"
#include "shared/text/Cp949.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/support/ClosingWays.h"
#include "tests/support/Gallery.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

// Contact 3 as the Part's example has it: normal close, "PUMP", AC alarm 0 and ENV alarm 2.
const QByteArray Contact3Record = QByteArray::fromHex("0301010450554d5002010400 02");
const QByteArray Contact3Frame = QByteArray::fromHex("0164000f010703010104505 54d50020104 0002");

// The reply to a read of contact n: "Cn", normal open, nothing mapped.
QByteArray RecordReply(int n) {
    return QByteArray::fromHex("01640009 0106") + char(n) + QByteArray::fromHex("010202") + "C" +
           char('0' + n) + QByteArray(1, '\0');
}

class AlarmDefineTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    AlarmDefineTest() {
        logIn();
        serial->opened = true;
        tcp->connectedNow = true;
        Forms().Main_Form = form.get();
        MainState& state = form->state;
        state.InputRegs[39] = 0x1F00; // all five in use
        state.InputRegs[30] = 0b101;  // AC VOLT HIGH, AC NFB OFF
        state.InputRegs[33] = 0b1000; // BATT TEMP2 SENSOR
        for (int n = 1; n <= 5; ++n)
            ParseDryContact(RecordReply(n).mid(6), state.DryContacts);
        ParseDryContact(Contact3Record, state.DryContacts);
        DisableTimer(*form->Timer1);
    }
    ~AlarmDefineTest() override {
        DestroyKeptForms();
        Forms() = ConsoleForms{};
    }

    // Opened as the opener opens it on link.
    TfrmAlarmDefine& open(quint8 link = ConnSerial) {
        form->state.ConnMode = link;
        form->state.RectMode = link == ConnSerial ? rect_mode::DialogOwnsLink : rect_mode::Poll;
        dialog = CreateForm(Forms().frmAlarmDefine, *form);
        dialog->show();
        return *dialog;
    }

    template <class T> T* child(const QString& name) const {
        T* widget = dialog->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QCheckBox* box(int n) const { return child<QCheckBox>(QStringLiteral("CkDry%1").arg(n)); }
    QComboBox* mode(int n) const { return child<QComboBox>(QStringLiteral("ComboBox1%1").arg(n)); }
    Cp949Edit* name(int n) const { return child<Cp949Edit>(QStringLiteral("Dry_Edit%1").arg(n)); }
    SpeedButton* button(const char* name) const { return child<SpeedButton>(QString::fromLatin1(name)); }
    QProgressBar* gauge() const { return child<QProgressBar>(QStringLiteral("RefreshGauge")); }

    // The operator's actions.
    void tick(int n) { QTest::mouseClick(box(n), Qt::LeftButton); }
    void choose(int n, const char* entry) {
        QComboBox* list = mode(n);
        list->setCurrentIndex(list->findText(QString::fromLatin1(entry)));
    }
    void type(int n, const QString& text) {
        Cp949Edit* edit = name(n);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    void showTab(int index) {
        QTabBar* bar = dialog->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(dialog->PageControl1->currentIndex(), index);
    }
    void ok() { button("BitBtnOK")->click(); }

    // Whole frames written on either link since the last call, as PDUs.
    QList<QByteArray> takePdus() {
        QList<QByteArray> pdus;
        for (const QByteArray& frame : serial->written)
            pdus << frame.left(frame.size() - 2);
        for (const QByteArray& frame : tcp->written)
            pdus << frame.mid(6);
        serial->written.clear();
        tcp->written.clear();
        return pdus;
    }
    // A reply arriving on the serial link.
    void reply(const QByteArray& pdu) { form->ComPort11AfterRead(RtuFrame(pdu)); }

    QPointer<TfrmAlarmDefine> dialog;
    test::RecordingNotifier boxes;
};

TEST_F(AlarmDefineTest, RowsShowTheContactsAsRead) {
    form->state.InputRegs[39] = 0x1B00; // contact 3 out of use
    ParseDryContact(QByteArray::fromHex("01010206") + ToCp949(QStringLiteral("펌프-1")) + '\0',
                    form->state.DryContacts);
    open();
    EXPECT_EQ(name(1)->text(), QStringLiteral("펌프-1")) << "shown as held, so sending it keeps it";
    EXPECT_EQ(mode(1)->currentText(), QStringLiteral("Normal Open"));
    EXPECT_EQ(mode(2)->currentText(), QStringLiteral("Normal Open"));
    EXPECT_EQ(mode(3)->currentText(), QStringLiteral("Not Used")) << "the use bit, not the record";
    EXPECT_EQ(name(3)->text(), QStringLiteral("PUMP"));
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(box(n)->isChecked());
    EXPECT_EQ(dialog->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(gauge()->isHidden());
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "opening changes no tab";
    for (const char* label : {"Label3", "Label4", "Label5", "Label7", "Label8"})
        EXPECT_TRUE(child<QLabel>(QString::fromLatin1(label))->text().startsWith("Mapping #"));
}

// One contact per OK: the lowest ticked, with its edit copy's mapping; then every box unticked.
TEST_F(AlarmDefineTest, OkSendsTheTickedContactsFrameOnce) {
    struct Case {
        const char* what;
        std::function<void()> act;
        QByteArray frame;
    };
    const Case cases[] = {
        {"contact 3, normal close, two mapped alarms", [this] { tick(3); }, Contact3Frame},
        {"a Korean name goes as its code page 949 bytes",
         [this] {
             tick(1);
             type(1, QStringLiteral("펌프3"));
         },
         QByteArray::fromHex("0164000c 0107 01 01 02 05 c6dfc7c133 00")},
        {"not used sends use 2 and type 1",
         [this] {
             tick(3);
             choose(3, "Not Used");
         },
         QByteArray::fromHex("0164000f 0107 03 02 01 04 50554d50 02 0104 0002")},
        {"#2 then #4 leaves only #4",
         [this] {
             tick(2);
             tick(4);
         },
         QByteArray::fromHex("01640009 0107 04 01 02 02 4334 00")},
        {"MapCount 0 sends a single 00, whatever the row held",
         [this] {
             form->state.DryContactEditMap[4] = {0, 1, 1, 0, 1};
             tick(5);
         },
         QByteArray::fromHex("01640009 0107 05 01 02 02 4335 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        c.act();
        ok();
        EXPECT_EQ(takePdus(), QList<QByteArray>{c.frame});
        EXPECT_EQ(form->state.SentFrameCopy, c.frame);
        EXPECT_EQ(form->state.PartialUpdate, 1);
        EXPECT_EQ(form->state.RetryCount, 3);
        EXPECT_EQ(form->state.SendNow, 1);
        for (int n = 1; n <= 5; ++n)
            EXPECT_FALSE(box(n)->isChecked()) << n;
        EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
        EXPECT_FALSE(dialog->isHidden()) << "the dialog stays open";
        ok();
        EXPECT_TRUE(takePdus().isEmpty()) << "sent once";
        acknowledgeRecord(2); // refused, so that the next case starts from the same tables
        dialog->close();
    }
}

// The acknowledgement: stored, the tables take the record sent; refused, they keep theirs.
TEST_F(AlarmDefineTest, AcknowledgementUpdatesTheTablesOnlyWhenStored) {
    open();
    tick(2);
    type(2, QStringLiteral("냉방기"));
    ok();
    takePdus();
    reply(QByteArray::fromHex("016400040107 02 02"));
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});
    EXPECT_EQ(DryContactName(form->state.DryContacts.table[1]), QByteArray("C2"));

    boxes.clear();
    tick(2);
    ok();
    reply(QByteArray::fromHex("016400040107 02 01"));
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    EXPECT_EQ(DryContactName(form->state.DryContacts.table[1]), ToCp949(QStringLiteral("냉방기")));
}

TEST_F(AlarmDefineTest, OnTcpTheContactTakesTheLinkAndStaysOnItUntilTheTabChanges) {
    open(ConnTcp);
    EXPECT_FALSE(button("BitBtnOK")->isEnabled());
    EXPECT_FALSE(button("FlatSpeedButton1")->isEnabled());
    tick(3);
    EXPECT_TRUE(button("BitBtnOK")->isEnabled()) << "a ticked contact enables 설정";
    ok();
    EXPECT_EQ(takePdus(), QList<QByteArray>{Contact3Frame});
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    showTab(1);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    showTab(0);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_FALSE(button("BitBtnOK")->isEnabled());
    EXPECT_TRUE(button("FlatSpeedButton1")->isEnabled());
}

// Tab 1 shows the masks of the last status read; OK writes all five, register 34 first.
TEST_F(AlarmDefineTest, MaskBatchWritesAllFiveRegistersRect34First) {
    open();
    AlarmCheckLists* lists = dialog->lists;
    EXPECT_FALSE(lists->isTicked(AlarmGroup::AC, 0)) << "ticks appear when the tab is first shown";
    showTab(1);
    EXPECT_FALSE(button("FlatSpeedButton1")->isEnabled());
    EXPECT_TRUE(button("BitBtnOK")->isEnabled());
    EXPECT_EQ(lists->list(AlarmGroup::DC)->count(), 6);
    EXPECT_EQ(lists->list(AlarmGroup::RECT)->item(1)->text(), QStringLiteral("RECT #2 FAIL"));
    EXPECT_EQ(lists->mask(AlarmGroup::AC), 0b101);
    EXPECT_EQ(lists->mask(AlarmGroup::ENV), 0b1000);
    lists->setTicked(AlarmGroup::DC, 5, true);
    lists->setTicked(AlarmGroup::RECT, 0, true);
    lists->setTicked(AlarmGroup::AC, 0, false);

    ok();
    QList<QByteArray> wire = takePdus();
    for (int i = 0; i < 5; ++i) {
        echo();
        wire += takePdus();
    }
    EXPECT_EQ(wire, (QList<QByteArray>{WriteSinglePdu(34, 1), WriteSinglePdu(33, 8), WriteSinglePdu(32, 0),
                                       WriteSinglePdu(31, 32), WriteSinglePdu(30, 4)}));
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});

    // Nothing ticked writes 0 to all five.
    for (AlarmGroup group : AlarmGroups)
        lists->tickMask(group, 0);
    boxes.clear();
    ok();
    wire = takePdus();
    for (int i = 0; i < 5; ++i) {
        echo();
        wire += takePdus();
    }
    EXPECT_EQ(wire, (QList<QByteArray>{WriteSinglePdu(34, 0), WriteSinglePdu(33, 0), WriteSinglePdu(32, 0),
                                       WriteSinglePdu(31, 0), WriteSinglePdu(30, 0)}));
}

TEST_F(AlarmDefineTest, MaskBatchOnTcpTakesTheLinkAndGivesItBackAtItsEnd) {
    open(ConnTcp);
    showTab(1);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    ok();
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    EXPECT_EQ(takePdus(), QList<QByteArray>{WriteSinglePdu(34, 0)});
    for (int i = 0; i < 5; ++i)
        echo();
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

// On TCP a mask batch whose link cannot be connected ends in the error box, nothing sent.
TEST_F(AlarmDefineTest, MaskBatchOnTcpWithTheLinkDownSendsNothing) {
    open(ConnTcp);
    showTab(1);
    tcp->connectedNow = false;
    tcp->connectSucceeds = false;
    ok();
    EXPECT_TRUE(takePdus().isEmpty());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Error);
    EXPECT_FALSE(form->WritesPending());
}

// "다시 읽기 ": records 1 to 5, the gauge at 12, 25, 37, 50 and 62 as each arrives, then polling.
TEST_F(AlarmDefineTest, ReReadAsksForTheFiveRecordsThenPolls) {
    open();
    button("FlatSpeedButton1")->click();
    const MainState& state = form->state;
    EXPECT_EQ(state.RectMode, rect_mode::DryContacts);
    EXPECT_EQ(state.DialogRefresh, 1);
    EXPECT_EQ(state.ReadBlockIndex, 6);
    EXPECT_FALSE(gauge()->isHidden());
    EXPECT_EQ(gauge()->value(), 0);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 40);
    for (const char* name : {"FlatSpeedButton1", "BitBtnOK", "BitBtnCancel"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;

    QList<int> steps;
    for (int n = 1; n <= 5; ++n) {
        tickTimer1();
        EXPECT_EQ(takePdus(), QList<QByteArray>{CommandPdu(0x64, 1, 6, n)}) << "record " << n;
        tickTimer1();
        tickTimer1();
        reply(RecordReply(n));
        steps << gauge()->value();
    }
    EXPECT_EQ(steps, (QList<int>{12, 25, 37, 50, 62}));
    EXPECT_EQ(DryContactName(state.DryContacts.table[2]), QByteArray("C3"));
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
    EXPECT_EQ(state.ReadBlockIndex, 0);
    EXPECT_EQ(state.DialogRefresh, 0);
    EXPECT_TRUE(gauge()->isHidden());
    for (const char* name : {"FlatSpeedButton1", "BitBtnOK", "BitBtnCancel"})
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_EQ(name(3)->text(), QStringLiteral("PUMP")) << "rows show the new records at the next tab change";
    tickTimer1();
    EXPECT_EQ(takePdus(), QList<QByteArray>{ReadInputPdu(1, 127)});
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A re-read broken off before its fifth record ends as that record would: polling on blocks 0
// and 1, the gauge hidden, the buttons enabled.
TEST_F(AlarmDefineTest, InterruptedReReadEndsCleanly) {
    struct Way {
        const char* what;
        std::function<void()> interrupt;
        quint8 rectMode;
    };
    const Way ways[] = {
        {"tab changed", [this] { showTab(1); }, rect_mode::DialogOwnsLink},
        {"title bar", [this] { dialog->close(); }, rect_mode::Poll},
        {"Esc",
         [this] {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(dialog, &esc);
         },
         rect_mode::Poll},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        answered(); // the last case's poll
        open();
        button("FlatSpeedButton1")->click();
        tickTimer1();
        reply(RecordReply(1));
        tickTimer1();
        tickTimer1();
        tickTimer1();
        ASSERT_EQ(takePdus().size(), 2);

        way.interrupt();
        const MainState& state = form->state;
        EXPECT_EQ(state.RectMode, way.rectMode);
        EXPECT_EQ(state.ReadBlockIndex, 0);
        EXPECT_EQ(state.DialogRefresh, 0);
        EXPECT_TRUE(gauge()->isHidden());
        EXPECT_TRUE(button("BitBtnCancel")->isEnabled());
        EXPECT_TRUE(button("BitBtnOK")->isEnabled());

        // The late reply of the record asked changes no state of the scheduler.
        reply(RecordReply(2));
        EXPECT_EQ(state.RectMode, way.rectMode);
        EXPECT_EQ(state.DialogRefresh, 0);
        dialog->close();
        form->state.SendNow = 1;
        tickTimer1();
        EXPECT_EQ(takePdus(), QList<QByteArray>{ReadInputPdu(1, 127)}) << "polling from block 0";
        EXPECT_EQ(form->Timer1->interval(), 200);
        DisableTimer(*form->Timer1);
    }
}

// Every way out gives the link back to polling and abandons a mask batch still running.
// The mask batch of a dialog that was closed runs on to its end and its box; the link goes back
// to polling then.
TEST_F(AlarmDefineTest, EveryWayOfClosingLetsTheBatchEndBeforeTheLinkGoesBack) {
    for (quint8 link : {ConnSerial, ConnTcp}) {
        for (const test::ClosingWay& way : test::WaysOfClosing("BitBtnCancel")) {
            SCOPED_TRACE(std::string(way.what) + (link == ConnSerial ? " serial" : " tcp"));
            open(link);
            showTab(1);
            ok();
            ASSERT_TRUE(form->WritesPending());
            takePdus();
            form->state.SendNow = 0;
            way.close(*dialog);
            EXPECT_TRUE(dialog->isHidden());
            EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "the batch keeps the link";
            EXPECT_TRUE(form->Timer1->isActive());
            for (int i = 0; i < 10 && form->WritesPending(); ++i)
                echo();
            EXPECT_EQ(takePdus().size(), 4) << "the other four masks";
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
            EXPECT_EQ(form->state.SendNow, 1);
            boxes.clear();
            DisableTimer(*form->Timer1);
        }
    }
}

// What is refused sends nothing: no contact ticked, a batch still running, Enter in a name.
TEST_F(AlarmDefineTest, RefusalsPutNothingOnTheWire) {
    open();
    ok();
    EXPECT_TRUE(takePdus().isEmpty()) << "nothing ticked";
    EXPECT_TRUE(boxes.boxes().isEmpty());

    tick(3);
    name(3)->setFocus();
    QTest::keyClick(name(3), Qt::Key_Return);
    EXPECT_TRUE(takePdus().isEmpty()) << "Enter clicks nothing";
    EXPECT_FALSE(dialog->isHidden());
    EXPECT_TRUE(box(3)->isChecked());
    for (const char* name : {"FlatSpeedButton1", "BitBtnOK", "BitBtnCancel"}) {
        EXPECT_FALSE(test::TakesFocusOnClick(*button(name))) << name;
        EXPECT_FALSE(button(name)->autoDefault()) << name;
    }

    // A mask batch waits for its echoes: neither a contact nor a re-read goes out meanwhile.
    showTab(1);
    ok();
    takePdus();
    showTab(0);
    ASSERT_TRUE(box(3)->isChecked());
    ok();
    button("FlatSpeedButton1")->click();
    EXPECT_TRUE(takePdus().isEmpty());
    EXPECT_EQ(form->state.DialogRefresh, 0);
    EXPECT_TRUE(box(3)->isChecked()) << "the tick stays for the next OK";
}

// The name field counts code page 949 bytes: 19 when typed; a longer name the controller holds
// is shown whole and can be shortened.
TEST_F(AlarmDefineTest, NamesAreLimitedByTheirBytes) {
    open();
    type(1, QStringLiteral("가나다라마바사아자차카"));
    EXPECT_EQ(name(1)->text(), QStringLiteral("가나다라마바사아자"))
        << "9 syllables, 18 bytes; the 10th is refused";
    QTest::keyClicks(name(1), QStringLiteral("AB"));
    EXPECT_EQ(name(1)->bytes().size(), 19);
    type(2, QStringLiteral("A😀B"));
    EXPECT_EQ(name(2)->text(), QStringLiteral("AB")) << "a character code page 949 lacks";

    const QByteArray long27 = QByteArray(27, 'Z');
    ParseDryContact(QByteArray::fromHex("0401011b") + long27 + '\0', form->state.DryContacts);
    open();
    EXPECT_EQ(name(4)->text(), QString::fromLatin1(long27));
    name(4)->setFocus();
    name(4)->end(false);
    QTest::keyClick(name(4), Qt::Key_Backspace);
    EXPECT_EQ(name(4)->text().size(), 26);
    QTest::keyClicks(name(4), QStringLiteral("Y"));
    EXPECT_EQ(name(4)->text().size(), 26) << "no longer than it was";
}

// The mapping labels open the mapping window of their contact.
TEST_F(AlarmDefineTest, MappingLabelsOpenTheMappingWindowOfTheirContact) {
    open();
    QString title;
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<TfrmDefine*>(QApplication::activeModalWidget())) {
            title = window->Label1->text();
            window->close();
        }
    });
    QTest::mouseClick(child<QLabel>(QStringLiteral("Label5")), Qt::LeftButton);
    EXPECT_EQ(form->state.DryContactIndex, 2);
    EXPECT_EQ(title, QStringLiteral(" Dry Contact #3"));
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "the mapping window leaves the link alone";
}

// From the keyboard alone: Tab goes along a row, its box, its mode, "Mapping #n", its name, and
// Enter or Space on "Mapping #n" opens the contact's mapping window, as a click does.
TEST_F(AlarmDefineTest, MappingLabelsAnswerTheKeyboard) {
    open();
    ASSERT_TRUE(test::ShowActive(*dialog));
    struct Case {
        int contact;
        Qt::Key key;
    };
    for (const Case& c : {Case{3, Qt::Key_Return}, Case{5, Qt::Key_Space}, Case{1, Qt::Key_Enter}}) {
        SCOPED_TRACE(testing::Message() << "contact " << c.contact);
        ClickLabel* mapping = dialog->MappingLabel[size_t(c.contact - 1)];
        box(c.contact)->setFocus();
        const QList<QWidget*> path = test::TabTo(mapping);
        ASSERT_EQ(path, (QList<QWidget*>{mode(c.contact), mapping}))
            << test::Names(path).join(' ').toStdString();
        ASSERT_TRUE(mapping->hasFocus());

        QString title;
        test::WhileModal([&] { test::Press(c.key); },
                         [&](QWidget* window) {
                             if (auto* define = qobject_cast<TfrmDefine*>(window))
                                 title = define->Label1->text();
                         });
        EXPECT_EQ(title, QStringLiteral(" Dry Contact #%1").arg(c.contact));
        EXPECT_EQ(form->state.DryContactIndex, c.contact - 1);
        ASSERT_TRUE(test::ShowActive(*dialog)) << "back from the mapping window";
        test::Press(Qt::Key_Tab);
        EXPECT_EQ(test::Focused(), name(c.contact)) << "then the contact's name";
    }
}

} // namespace
} // namespace qvn
