// The UDP console's operating settings and alarm mask dialogs: the payload each OK leaves for
// the scheduler, the fill from the last status reply, the blank choices that are not sent, and
// how every way of closing hands the link back.
#include "shared/controller/ControllerCodes.h"
#include "shared/forms/FormKeeper.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "shared/platform/Timers.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/udpconsole/dialogs/DialogStatus.h"
#include "udpconsole/forms/dialogs/Alarm_Define.h"
#include "udpconsole/forms/dialogs/Alarm_Point.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace qvn::udp {
namespace {

// The spaces between byte groups are only for reading: QByteArray::fromHex skips characters that
// are not hex digits, so "0002 0000" gives the four bytes 00 02 00 00.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The operating payload: mask, then the sixteen words, the items not named 0.
QByteArray OperatePayload(int mask, const std::map<int, int>& words) {
    // Builds the frame an operating OK is expected to store: two mask bytes, then one 16-bit word
    // for each item from 0 to 15, high byte first, 34 bytes in all. For example,
    // OperatePayload(0x2000, {{13, 7}}) gives 20 00, then thirteen zero words, then 00 07, then
    // two more zero words.
    QByteArray payload;
    payload.append(char(mask >> 8)).append(char(mask & 0xFF));
    for (int item = 0; item < 16; ++item) {
        const auto found = words.find(item);
        // An item missing from the map is sent as 0. Only the low 16 bits of a value are kept, so
        // 0xFFFB stands for -5.
        const int word = found == words.end() ? 0 : found->second;
        payload.append(char(word >> 8)).append(char(word & 0xFF));
    }
    return payload;
}

class UdpSettingDialogsTest : public ::testing::Test {
protected:
    UdpSettingDialogsTest() {
        // Each test gets its own main form, registered in Forms() for the dialogs built on it. Its
        // last status reply holds the setting words from ServiceWords(), which every fill below
        // starts from.
        form = new TMain_Form(UdpPorts{0, 0});
        KeepUntilExit(form);
        Forms().Main_Form = form;
        form->LastStatus.SettingWords = ServiceWords();
        form->state.LoggedIn = 1; // the operator the dialogs send for
        // As the opener leaves it.
        form->state.RectMode = rect_mode::Paused;
    }
    ~UdpSettingDialogsTest() override { DestroyForms(); }

public:
    // The operator's actions, also for the cases of the tables.
    template <class T> static T* child(QWidget& dialog, const char* name) {
        // EXPECT is used rather than ASSERT because gtest's ASSERT macros return from the
        // enclosing function and only compile in void functions. A missing child is reported, and
        // the null is handed back to the caller.
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static void tick(QWidget& dialog, const char* box) { child<QCheckBox>(dialog, box)->setChecked(true); }
    static void type(QWidget& dialog, const char* field, const QString& text) {
        // The text is set directly, so no key events or validation run while typing; any
        // conversion happens only at the OK.
        child<SpinField>(dialog, field)->setText(text);
    }
    static void choose(QWidget& dialog, const char* list, const QString& entry) {
        auto* combo = child<QComboBox>(dialog, list);
        const int index = combo->findText(entry);
        // Here ASSERT_GE returns from choose only. The test goes on, but no entry is chosen.
        ASSERT_GE(index, 0) << list << " has no entry " << entry.toStdString();
        combo->setCurrentIndex(index);
        // setCurrentIndex alone never emits activated, which Qt emits only for a user's pick.
        // Emitting it by hand runs whatever the dialog does on an operator's choice, such as
        // recomputing the charge limit label in ChargeLimitInAmperes.
        emit combo->activated(index); // as the operator's choice
    }
    static QString listText(QWidget& dialog, const char* list) {
        return child<QComboBox>(dialog, list)->currentText();
    }
    static bool anyTicked(QWidget& dialog) {
        // This looks at every QCheckBox under the dialog, so the operating tests can check that an
        // OK cleared all the item boxes.
        for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isChecked())
                return true;
        return false;
    }

protected:
    TMain_Form* form = nullptr;
    // Collects the message boxes the dialogs raise, so a test can count them and read their kind.
    test::RecordingNotifier boxes;
};

// ---- Operating settings -------------------------------------------------------------------

struct OperateCase {
    const char* name;
    std::function<void(QWidget&)> operate;
    QByteArray payload;
};

class OperatePayloadTest : public UdpSettingDialogsTest, public ::testing::WithParamInterface<OperateCase> {};

TEST_P(OperatePayloadTest, OkLeavesTheTickedItemsForTheNextTick) {
    // The dialog is not shown here; BitBtnOKClick is called directly, the same way for every case.
    TfrmPoint_Setting dialog(*form);
    GetParam().operate(dialog);
    dialog.BitBtnOKClick();
    EXPECT_EQ(form->state.OperateSetData, GetParam().payload);
    // 34 bytes: two for the mask plus sixteen two-byte words.
    EXPECT_EQ(form->state.OperateSetData.size(), 34);
    EXPECT_EQ(form->state.RectMode, rect_mode::OperateSetting);
    // Unlike the alarm dialog, whose ticks stay after its OK, the operating dialog clears every
    // box once the payload is stored.
    EXPECT_FALSE(anyTicked(dialog)) << "every box is unticked after the OK";
}

// Each case ticks item boxes and fills their controls. The case's name becomes the gtest name, so
// it must stay a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Items, OperatePayloadTest,
    ::testing::Values(
        OperateCase{
            "FloatVoltageOnly",
            [](QWidget& d) {
                // Traced: "54.3" becomes 543, which is 0x021F, in item 1. Item 1 is mask bit 1,
                // giving the mask 0002.
                UdpSettingDialogsTest::tick(d, "ckbFLV");
                UdpSettingDialogsTest::type(d, "mskFLV", QStringLiteral("54.3"));
            },
            Hex("0002 0000 021F 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000")},
        OperateCase{"ChargeModeAndLimit",
                    [](QWidget& d) {
                        // Charge mode is item 0 and the charge limit is item 4, so the mask is
                        // 0x0011. "Manual EQ" goes out as 4 and "0.2 C" as 20.
                        UdpSettingDialogsTest::tick(d, "ckbCH_Mode");
                        UdpSettingDialogsTest::choose(d, "cbbCH_Mode", QStringLiteral("Manual EQ"));
                        UdpSettingDialogsTest::tick(d, "ckbCHLimit");
                        UdpSettingDialogsTest::choose(d, "cbbCHLimit", QStringLiteral("0.2 C"));
                    },
                    OperatePayload(0x0011, {{0, 4}, {4, 20}})},
        OperateCase{"NegativeTemperaturePoints",
                    [](QWidget& d) {
                        // A typed -5 goes out as the 16-bit two's complement 0xFFFB, in items 13
                        // and 14 under the mask 0x6000.
                        UdpSettingDialogsTest::tick(d, "ckbTC_L2");
                        UdpSettingDialogsTest::type(d, "mskTC_L2", QStringLiteral("-5"));
                        UdpSettingDialogsTest::tick(d, "ckbTC_H1");
                        UdpSettingDialogsTest::type(d, "mskTC_H1", QStringLiteral("-5"));
                    },
                    OperatePayload(0x6000, {{13, 0xFFFB}, {14, 0xFFFB}})},
        OperateCase{"PositiveTemperaturePoint",
                    [](QWidget& d) {
                        UdpSettingDialogsTest::tick(d, "ckbTC_L2");
                        UdpSettingDialogsTest::type(d, "mskTC_L2", QStringLiteral("7"));
                    },
                    OperatePayload(0x2000, {{13, 7}})},
        OperateCase{"TestStop",
                    [](QWidget& d) {
                        // Both test commands share item 5, mask bit 0x0020; only the chosen
                        // entry's code differs.
                        UdpSettingDialogsTest::tick(d, "ckbBMT");
                        UdpSettingDialogsTest::choose(d, "cbbBMT", QStringLiteral("시험 중지"));
                    },
                    OperatePayload(0x0020, {{5, 2}})},
        OperateCase{"TestStart",
                    [](QWidget& d) {
                        UdpSettingDialogsTest::tick(d, "ckbBMT");
                        UdpSettingDialogsTest::choose(d, "cbbBMT", QStringLiteral("시험 시작"));
                    },
                    OperatePayload(0x0020, {{5, BattTestStartCode}})},
        OperateCase{"BqlClearChosen",
                    [](QWidget& d) {
                        UdpSettingDialogsTest::tick(d, "ckBQL");
                        // The entry text keeps its trailing space because findText matches the
                        // exact text.
                        UdpSettingDialogsTest::choose(d, "cbbBQL", QStringLiteral("해제 "));
                    },
                    OperatePayload(0x0100, {{8, 1}})},
        // Typed texts by their items' conversions; tenths and whole numbers cut, not rounded.
        OperateCase{
            "EveryOtherItem",
            [](QWidget& d) {
                // Traced: the ticked items 2, 3, 6, 7, 9, 10, 11, 12 and 15 give the mask 0x9ECC.
                // The typed values are cut, not rounded: "55.09" gives 550, "30.7" gives 30, and
                // "3.5" gives 35.
                for (const char* box : {"ckbEQV", "ckbB_CAPA", "ckbBTV", "ckbBTT", "ckBqlHour", "ckTemp",
                                        "ckbTC_V", "ckbTC_Cell", "ckBQL_Action"})
                    UdpSettingDialogsTest::tick(d, box);
                UdpSettingDialogsTest::type(d, "mskEQV", QStringLiteral("55.09"));
                UdpSettingDialogsTest::choose(d, "cbbB_CAPA", QStringLiteral("200AH"));
                UdpSettingDialogsTest::type(d, "mskBTV", QStringLiteral("46.5"));
                UdpSettingDialogsTest::type(d, "mskBTT", QStringLiteral("30.7"));
                UdpSettingDialogsTest::type(d, "mskBqlHour", QStringLiteral("240"));
                UdpSettingDialogsTest::choose(d, "cbbTemp", QStringLiteral("Unused"));
                UdpSettingDialogsTest::type(d, "mskTC_V", QStringLiteral("3.5"));
                UdpSettingDialogsTest::type(d, "mskTC_Cell", QStringLiteral("23"));
                UdpSettingDialogsTest::choose(d, "cbbBQL_Action", QStringLiteral("미사용"));
            },
            OperatePayload(
                0x9ECC,
                {{2, 550}, {3, 4}, {6, 465}, {7, 30}, {9, 240}, {10, 0}, {11, 35}, {12, 23}, {15, 0}})},
        // Ticked without touching: the values the status reply gave.
        OperateCase{"FilledValuesAsShown",
                    [](QWidget& d) {
                        // Nothing is typed or chosen, so the payload carries the filled values.
                        // Item 1 is 540, item 4 is 10, item 10 is 1 and item 13 is 0xFFFB, under
                        // the mask 0x2412, which is bits 1, 4, 10 and 13.
                        for (const char* box : {"ckbFLV", "ckbCHLimit", "ckbTC_L2", "ckTemp"})
                            UdpSettingDialogsTest::tick(d, box);
                    },
                    OperatePayload(0x2412, {{1, 540}, {4, 10}, {10, 1}, {13, 0xFFFB}})}),
    [](const ::testing::TestParamInfo<OperateCase>& info) { return std::string(info.param.name); });

// A ticked list without a chosen entry has no value to send: it is skipped, as the controller
// console skips it, instead of sending its entry index -1 through the item's arithmetic. With
// nothing else ticked the OK changes nothing but the ticks.
TEST_F(UdpSettingDialogsTest, TickedListWithoutChoiceIsNotSent) {
    struct Case {
        const char* what;
        int word; // a setting word the status held, -1 for none
        int value;
        const char* box;
        const char* list;
    };
    const Case cases[] = {
        {"BQL clear not chosen", -1, 0, "ckBQL", "cbbBQL"},
        {"test command not chosen", -1, 0, "ckbBMT", "cbbBMT"},
        {"charge mode BQL", 5, 6, "ckbCH_Mode", "cbbCH_Mode"},
        {"capacity outside the list", 8, 7, "ckbB_CAPA", "cbbB_CAPA"},
        {"BQL action outside the list", 42, 5, "ckBQL_Action", "cbbBQL_Action"},
    };
    // This payload stands for one already waiting, so the test can tell a skipped OK, which leaves
    // it in place, from one that stores a new payload.
    const QByteArray waiting = Hex("0001 0003");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the default words, Paused and the waiting payload, so an
        // earlier case leaves nothing behind for the next.
        form->LastStatus.SettingWords = ServiceWords();
        if (c.word >= 0)
            form->LastStatus.SettingWords[size_t(c.word)] = quint16(c.value);
        form->state.RectMode = rect_mode::Paused;
        form->state.OperateSetData = waiting;
        TfrmPoint_Setting dialog(*form);
        EXPECT_EQ(listText(dialog, c.list), QString());

        tick(dialog, c.box);
        dialog.BitBtnOKClick();
        // With only the blank list ticked, the OK neither stores a payload nor moves RectMode off
        // Paused. It still clears the tick.
        EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
        EXPECT_EQ(form->state.OperateSetData, waiting);
        EXPECT_FALSE(anyTicked(dialog));

        // Beside another item only that item goes out.
        tick(dialog, c.box);
        // The second round ticks the blank list again, beside the float voltage item.
        tick(dialog, "ckbFLV");
        dialog.BitBtnOKClick();
        // Only the float voltage item goes out, with its filled 540 under the mask 0002; the blank
        // list adds no bit and no word.
        EXPECT_EQ(form->state.OperateSetData, OperatePayload(0x0002, {{1, 540}}));
        EXPECT_EQ(form->state.RectMode, rect_mode::OperateSetting);
    }
}

TEST_F(UdpSettingDialogsTest, NothingTickedChangesNothing) {
    // A single odd byte marks a payload that must be left exactly as it was.
    form->state.OperateSetData = Hex("AA");
    TfrmPoint_Setting dialog(*form);
    dialog.BitBtnOKClick();
    EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
    EXPECT_EQ(form->state.OperateSetData, Hex("AA"));
}

// A text that is no number ends the OK with an error box: nothing stored, the ticks stay.
TEST_F(UdpSettingDialogsTest, TextThatIsNoNumberSendsNothing) {
    TfrmPoint_Setting dialog(*form);
    // The dialog is shown so the mouse click goes through the real OK button, and so the test can
    // check afterwards that it stayed open.
    dialog.show();
    tick(dialog, "ckbCH_Mode");
    tick(dialog, "ckbTC_Cell");
    // "24.5" is refused in this field, whereas mskBTT in EveryOtherItem accepts "30.7" and cuts it
    // to 30.
    type(dialog, "mskTC_Cell", QStringLiteral("24.5"));
    QTest::mouseClick(child<SpeedButton>(dialog, "BitBtnOK"), Qt::LeftButton);
    // The whole OK raises exactly one box, and it must be an error.
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().kind, Notifier::Kind::Error);
    EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
    // OperateSetData is still the empty array the fixture's form started with.
    EXPECT_TRUE(form->state.OperateSetData.isEmpty());
    EXPECT_TRUE(child<QCheckBox>(dialog, "ckbTC_Cell")->isChecked());
    EXPECT_TRUE(dialog.isVisible());
}

// The fill reads the setting words once, when the dialog is created.
TEST_F(UdpSettingDialogsTest, ControlsShowTheSettingWords) {
    struct Case {
        int word;
        int value;
        const char* control;
        const char* text;
    };
    // Some traced pairs from the table: 543 is shown as "54.3" in tenths, 5480 as "54.80 V" in
    // hundredths, and 0xFFFB as "-5", so the word is read as signed. The values 5 for word 5 and 9
    // for word 8 leave their lists blank.
    const Case cases[] = {
        {5, 5, "cbbCH_Mode", "Auto"},        {5, 3, "cbbCH_Mode", "Manual FL"},
        {5, 4, "cbbCH_Mode", "Manual EQ"},   {5, 6, "cbbCH_Mode", ""},
        {9, 40, "cbbCHLimit", "0.4 C"},      {9, 7, "cbbCHLimit", "0.4 C"},
        {9, 15, "cbbCHLimit", "0.15C"},      {8, 9, "cbbB_CAPA", ""},
        {8, 4, "cbbB_CAPA", "200AH"},        {32, 2, "cbbTemp", "Used"},
        {32, 0, "cbbTemp", "Unused"},        {42, 1, "cbbBQL_Action", "사용"},
        {6, 543, "mskFLV", "54.3"},          {7, 560, "mskEQV", "56.0"},
        {15, 465, "mskBTV", "46.5"},         {16, 30, "mskBTT", "30"},
        {31, 24, "mskBqlHour", "24"},        {33, 35, "mskTC_V", "3.5"},
        {34, 24, "mskTC_Cell", "24"},        {39, 0xFFFB, "mskTC_L2", "-5"},
        {40, 35, "mskTC_H1", "35"},          {38, 0xFFF6, "mskTC_L1", "-10 C"},
        {41, 45, "mskTC_H2", "45 C"},        {35, 5480, "edtCompV_H", "54.80 V"},
        {36, 5400, "edtCompV_M", "54.00 V"}, {37, 5320, "edtCompV_L", "53.20 V"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + " from S" + std::to_string(c.word));
        // Every case resets the words and builds a new dialog, because the fill reads them only at
        // creation.
        form->LastStatus.SettingWords = ServiceWords();
        form->LastStatus.SettingWords[size_t(c.word)] = quint16(c.value);
        TfrmPoint_Setting dialog(*form);
        QWidget* control = child<QWidget>(dialog, c.control);
        ASSERT_NE(control, nullptr);
        // A QComboBox is read by its current entry; every other control is read as a QLineEdit.
        const QString shown = qobject_cast<QComboBox*>(control)
                                  ? static_cast<QComboBox*>(control)->currentText()
                                  : static_cast<QLineEdit*>(control)->text();
        EXPECT_EQ(shown, QString::fromUtf8(c.text));
    }
    // With the default words, both command lists start blank, so nothing is sent for them unless
    // the operator chooses an entry. mskTC shows 25 with no word set.
    TfrmPoint_Setting dialog(*form);
    EXPECT_EQ(listText(dialog, "cbbBQL"), QString());
    EXPECT_EQ(listText(dialog, "cbbBMT"), QString());
    EXPECT_EQ(child<QLineEdit>(dialog, "mskTC")->text(), QStringLiteral("25"));
}

TEST_F(UdpSettingDialogsTest, ChargeLimitInAmperes) {
    struct Case {
        int capacity;
        int limit;
        const char* label;
    };
    // Traced for the first case: word 8 holding 4 is the "200AH" entry and word 9 holding 40 is
    // "0.4 C" (see the fill table), so 200 × 0.4 gives 80A. Zeros give "0A".
    for (const Case& c : {Case{4, 40, "80A"}, Case{2, 15, "15A"}, Case{1, 5, "3A"}, Case{0, 0, "0A"}}) {
        // Only words 8 and 9 are overwritten in each round; the other words keep the fixture's
        // values.
        form->LastStatus.SettingWords[8] = quint16(c.capacity);
        form->LastStatus.SettingWords[9] = quint16(c.limit);
        TfrmPoint_Setting dialog(*form);
        EXPECT_EQ(child<QLabel>(dialog, "Label_ChLimitA")->text(), QString::fromLatin1(c.label));
    }
    // The operator's choice of either list recomputes it.
    TfrmPoint_Setting dialog(*form);
    choose(dialog, "cbbB_CAPA", QStringLiteral("65AH"));
    choose(dialog, "cbbCHLimit", QStringLiteral("0.15C"));
    // 65 × 0.15 is 9.75, which is shown as "9A", so the amperes are cut, not rounded.
    EXPECT_EQ(child<QLabel>(dialog, "Label_ChLimitA")->text(), QStringLiteral("9A"));
    choose(dialog, "cbbB_CAPA", QStringLiteral("100AH"));
    // Changing the capacity alone recomputes the label: 100 × 0.15 gives 15A.
    EXPECT_EQ(child<QLabel>(dialog, "Label_ChLimitA")->text(), QStringLiteral("15A"));
}

// How the dialog is closed, as the operator does it.
using CloseAction = std::function<void(QDialog&)>;

void ClickCancel(QDialog& dialog) {
    // The cancel button is clicked with the mouse, as the operator would; findChild's result is
    // used unchecked.
    QTest::mouseClick(dialog.findChild<SpeedButton*>(QStringLiteral("BitBtnCancel")), Qt::LeftButton);
}
void TitleBar(QDialog& dialog) {
    // close() sends the same close event as the title bar's close button.
    dialog.close();
}
void Escape(QDialog& dialog) {
    // Esc goes to QDialog's key handling, which rejects the dialog.
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

struct CloseCase {
    const char* way;
    CloseAction close;
    bool okFirst;          // an OK whose frame has not gone out yet
    quint8 rectModeAfter;  // RectMode once the dialog is closed
    bool enablesScheduler; // Timer1 runs again
};

// "나가기 " resumes polling and drops a payload still waiting; closing any other way resumes a
// paused link and lets a waiting frame still go out (the scheduler then resumes polling).
TEST_F(UdpSettingDialogsTest, OperatingDialogEveryWayOfClosing) {
    // Only the cancel button starts Timer1 again. Closing by the title bar or Esc after an OK
    // keeps OperateSetting, so the stored frame is still waiting for the scheduler.
    const CloseCase cases[] = {
        {"나가기", ClickCancel, false, rect_mode::Poll, true},
        {"나가기 after OK", ClickCancel, true, rect_mode::Poll, true},
        {"title bar", TitleBar, false, rect_mode::Poll, false},
        {"title bar after OK", TitleBar, true, rect_mode::OperateSetting, false},
        {"Esc", Escape, false, rect_mode::Poll, false},
        {"Esc after OK", Escape, true, rect_mode::OperateSetting, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.way);
        // Each case starts as the opener leaves things, Paused with Timer1 stopped, so the checks
        // see only what closing did.
        form->state.RectMode = rect_mode::Paused;
        DisableTimer(*form->Timer1);
        TfrmPoint_Setting dialog(*form);
        dialog.show();
        // This OK stores a float voltage payload and sets OperateSetting. Nothing here runs the
        // scheduler, so the frame is still waiting when the dialog closes.
        if (c.okFirst) {
            tick(dialog, "ckbFLV");
            dialog.BitBtnOKClick();
        }
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(form->state.RectMode, c.rectModeAfter);
        EXPECT_EQ(form->Timer1->isActive(), c.enablesScheduler);
    }
    // The cancel cases started Timer1, so it is stopped again before the fixture is torn down.
    DisableTimer(*form->Timer1);
}

// ---- Alarm masks --------------------------------------------------------------------------

TEST_F(UdpSettingDialogsTest, CheckListsHoldTheGroupsNamesInBitOrder) {
    TfrmAlarmDefine dialog(*form);
    // The expected names come from the same table the dialog is expected to use, so the check is
    // on order and count.
    const AlarmNameTable names = BuildAlarmNameTable();
    const char* lists[] = {"CkListBox_AC", "CkListBox_DC", "CkListBox_Batt", "CkListBox_Env",
                           "CkListBox_Rect"};
    for (AlarmGroup group : AlarmGroups) {
        auto* list = child<QListWidget>(dialog, lists[AlarmGroupIndex(group)]);
        // AlarmLastIndex is the last bit in use, so a group's list has that many entries plus one.
        ASSERT_EQ(list->count(), AlarmLastIndex(group) + 1);
        for (int n = 0; n < list->count(); ++n)
            EXPECT_EQ(list->item(n)->text(), names.name(group, n));
    }
    // One name is fixed by its literal text, so that a change to the table itself is also caught.
    EXPECT_EQ(child<QListWidget>(dialog, "CkListBox_AC")->item(0)->text(), QStringLiteral("AC VOLT HIGH"));
}

TEST_F(UdpSettingDialogsTest, AlarmMasksFromTheTicks) {
    struct Case {
        const char* what;
        // These are setting words 0 to 4. The fill turns them into the ticks of checkLists 0 to 4.
        std::array<int, 5> words; // S0 to S4
        std::function<void(TfrmAlarmDefine&)> operate;
        QByteArray payload;
    };
    // Flips the check state of one entry, as a click on its box would.
    auto toggle = [](TfrmAlarmDefine& d, int group, int item) {
        QListWidgetItem* entry = d.checkLists[size_t(group)]->item(item);
        entry->setCheckState(entry->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    };
    const Case cases[] = {
        {"unchanged", {5, 0x3F, 0, 0x0C, 3}, [](TfrmAlarmDefine&) {}, Hex("0005 003F 0000 000C 0003")},
        {"bits above the group's last alarm cleared",
         {0xFF, 0xFFFF, 0x00F3, 0x30, 0x0C},
         [](TfrmAlarmDefine&) {},
         Hex("0007 003F 0003 0000 0000")},
        {"no status yet: nothing ticked",
         {0, 0, 0, 0, 0},
         [](TfrmAlarmDefine&) {},
         Hex("0000 0000 0000 0000 0000")},
        {"ticks changed",
         {5, 0x3F, 0, 0x0C, 3},
         [&](TfrmAlarmDefine& d) {
             // Traced: 5 becomes 4, 0x3F becomes 0x1F, 0 becomes 8 and 3 becomes 1. The untouched
             // group keeps 0x000C.
             toggle(d, 0, 0); // AC VOLT HIGH off
             toggle(d, 1, 5); // LOAD NFB2 OFF off
             toggle(d, 2, 3); // BATT QUALITY LOW on
             toggle(d, 4, 1); // RECT #2 FAIL off
         },
         Hex("0004 001F 0008 000C 0001")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int g = 0; g < 5; ++g)
            form->LastStatus.SettingWords[size_t(g)] = quint16(c.words[size_t(g)]);
        form->state.RectMode = rect_mode::Paused;
        TfrmAlarmDefine dialog(*form);
        c.operate(dialog);
        // The ticks are copied before the OK so the test can show that this dialog leaves them as
        // they were.
        const AlarmMasks before = dialog.tickedMasks();
        dialog.BitBtnOKClick();
        EXPECT_EQ(form->state.AlarmSetData, c.payload);
        EXPECT_EQ(form->state.RectMode, rect_mode::AlarmSetting);
        EXPECT_EQ(dialog.tickedMasks(), before) << "the ticks stay";
    }
}

// Every OK leaves the masks again, also after the frame went out.
TEST_F(UdpSettingDialogsTest, EveryAlarmOkSetsTheFrameWaiting) {
    TfrmAlarmDefine dialog(*form);
    dialog.BitBtnOKClick();
    // This stands for the scheduler having sent the first frame. The second OK must set
    // AlarmSetting again, and not only while no frame is waiting.
    form->state.RectMode = rect_mode::Paused; // the scheduler sent it
    dialog.BitBtnOKClick();
    EXPECT_EQ(form->state.RectMode, rect_mode::AlarmSetting);
    // The masks built from the fixture's default words, the same for both OKs.
    EXPECT_EQ(form->state.AlarmSetData, Hex("0007 003F 000F 000F 0003"));
}

// Every way of closing resumes polling and drops a payload still waiting.
TEST_F(UdpSettingDialogsTest, AlarmDialogEveryWayOfClosing) {
    // Here "title bar after OK" ends in Poll with Timer1 running, where the operating dialog keeps
    // OperateSetting.
    const CloseCase cases[] = {
        {"나가기", ClickCancel, false, rect_mode::Poll, true},
        {"나가기 after OK", ClickCancel, true, rect_mode::Poll, true},
        {"title bar", TitleBar, false, rect_mode::Poll, true},
        {"title bar after OK", TitleBar, true, rect_mode::Poll, true},
        {"Esc after OK", Escape, true, rect_mode::Poll, true},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.way);
        form->state.RectMode = rect_mode::Paused;
        DisableTimer(*form->Timer1);
        TfrmAlarmDefine dialog(*form);
        dialog.show();
        if (c.okFirst)
            dialog.BitBtnOKClick();
        c.close(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(form->state.RectMode, c.rectModeAfter);
        EXPECT_EQ(form->Timer1->isActive(), c.enablesScheduler);
    }
    DisableTimer(*form->Timer1);
}

// ---- Both -----------------------------------------------------------------------------------

// No button is a default one: Enter in a field clicks nothing, and a click on a button takes no
// focus, so a field keeps the text typed into it.
TEST_F(UdpSettingDialogsTest, EnterClicksNothing) {
    // Both dialogs are built up front. Each is shown in turn and hidden again, so the key presses
    // reach only the one on screen.
    TfrmPoint_Setting operating(*form);
    TfrmAlarmDefine alarms(*form);
    for (QDialog* dialog : std::initializer_list<QDialog*>{&operating, &alarms}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        form->state.RectMode = rect_mode::Paused;
        dialog->show();
        // These are three ways a click or Enter could reach a button: being the default, being
        // auto-default (Qt makes a QPushButton in a dialog auto-default unless told otherwise), or
        // taking focus from the field.
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
            EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
            EXPECT_FALSE(test::TakesFocusOnClick(*button)) << button->objectName().toStdString();
        }
        // The field is mskFLV for the operating dialog and the first check list for the alarm
        // dialog.
        QWidget* field = dialog == &operating ? static_cast<QWidget*>(child<SpinField>(operating, "mskFLV"))
                                              : static_cast<QWidget*>(alarms.checkLists[0]);
        // Ticking FLV gives an operating OK something to store, so a stray click would move
        // RectMode off Paused and fail the check below.
        tick(operating, "ckbFLV");
        field->setFocus();
        // Both Return and its keypad twin Enter are pressed, since QDialog treats either one as a
        // press of its default button.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
        dialog->hide();
    }
}

} // namespace
} // namespace qvn::udp
