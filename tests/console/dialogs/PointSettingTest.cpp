// The serial operating dialog: what each typed text sends, the fill from a status read, the
// charge-current label, the defaults and "select all", a full batch on the wire with its closing
// write, closing, and the guards around the shared write queue.
#include "OperatingDialogFixture.h"
#include "console/forms/dialogs/Alarm_Point.h"
#include "tests/console/SettingBoxes.h"

#include "tests/support/SimProcess.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <vector>

namespace qvn {
namespace {

using test::OperatingDialogFixture;

class PointSettingTest : public OperatingDialogFixture {
protected:
    PointSettingTest() : OperatingDialogFixture(ConnSerial) {}

    std::unique_ptr<TfrmPoint_Setting> open() { return std::make_unique<TfrmPoint_Setting>(*form); }
};

const QString Success = QStringLiteral(" Setting Sucess!!");

// Every text goes through the item's own conversion: tenths, whole, strict integer or signed
// whole. A text that does not make a 16-bit word of its register is refused, never wrapped;
// one above the field's maximum is sent as typed.
TEST_F(PointSettingTest, TypedTextsSendTheirItemsWordsOrAreRefused) {
    struct Case {
        const char* box;
        const char* field;
        const char* text;
        int reg;
        std::optional<int> word; // empty: refused
    };
    const Case cases[] = {
        {"ckbFLV", "mskFLV", "54.3", 49, 543},
        {"ckbFLV", "mskFLV", "54.35", 49, 543},
        {"ckbFLV", "mskFLV", "60", 49, 600},
        {"ckbFLV", "mskFLV", "70.0", 49, 700},
        {"ckbDCUV", "mskDCUV", "46.5", 83, 465},
        {"ckbTC_V", "mskTC_V", "3.0", 57, 30},
        {"ckbECC", "mskECC", "15", 51, 15},
        {"ckbECC", "mskECC", "15.5", 51, std::nullopt},
        {"ckbECC", "mskECC", "", 51, std::nullopt},
        {"ckbACOV", "mskACOV", "270", 80, 270},
        {"ckbBTT", "mskBTT", "30.7", 74, 30},
        {"ckbDCOC", "mskDCOC", "abc", 89, std::nullopt},
        {"ckbTC_L2", "mskTC_L2", "-5", 63, 65531},
        {"ckbTC_H1", "mskTC_H1", "-5", 64, 65531},
        {"ckbTC_H1", "mskTC_H1", "-5.5", 64, 65531},
        {"ckbTC_L2", "mskTC_L2", "0.0", 63, 0},
        {"ckbTC_L2", "mskTC_L2", "-32768", 63, 32768},
        {"ckbFLV", "mskFLV", "6553.5", 49, 65535},
        {"ckbFLV", "mskFLV", "6553.6", 49, std::nullopt},
        {"ckbECC", "mskECC", "65536", 51, std::nullopt},
        {"ckbECC", "mskECC", "-1", 51, std::nullopt},
        {"ckbBTT", "mskBTT", "-5", 74, std::nullopt},
        {"ckbTC_L2", "mskTC_L2", "-32769", 63, std::nullopt},
        {"ckbTC_H1", "mskTC_H1", "32768", 64, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " \"" + c.text + '"');
        auto dialog = open();
        tick(*dialog, c.box);
        type(*dialog, c.field, QString::fromLatin1(c.text));
        ok(*dialog);
        if (c.word) {
            EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{c.reg, *c.word}}));
            echo();
            EXPECT_EQ(boxes.texts(), QStringList{Success});
        } else {
            EXPECT_TRUE(takeWrites().isEmpty());
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Error);
            EXPECT_TRUE(ticked(*dialog, c.box)) << "the ticks stay for the operator to mend the text";
            EXPECT_FALSE(form->WritesPending());
        }
        boxes.clear();
    }
}

TEST_F(PointSettingTest, RefusalsNameTheTextAndWhyItCannotBeSent) {
    const std::pair<const char*, const char*> cases[] = {
        {"15.5", "'15.5' is not a valid integer value"},
        {"-1", "'-1' is out of the register's range 0 to 65535"},
    };
    for (const auto& [text, message] : cases) {
        auto dialog = open();
        tick(*dialog, "ckbECC");
        type(*dialog, "mskECC", QString::fromLatin1(text));
        ok(*dialog);
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromLatin1(message)});
        boxes.clear();
    }
}

TEST_F(PointSettingTest, EachListSendsTheWordOfItsChosenEntry) {
    struct Case {
        const char* box;
        const char* list;
        const char* entry;
        int reg;
        int word;
    };
    const Case cases[] = {
        {"ckbCH_Mode", "cbbCH_Mode", "Auto", 48, 1},
        {"ckbCH_Mode", "cbbCH_Mode", "Manual EQ", 48, 4},
        {"ckbCHLimit", "cbbCHLimit", "0.35C", 55, 35},
        {"ckTemp", "cbbTemp", "Used", 56, 1},
        {"ckbLog_P", "cbbLog_P", "OFF", 69, 1},
        {"ckbLog_P", "cbbLog_P", "1 Hour", 69, 5},
        {"ckbBMT", "cbbBMT", "시험 시작", 72, 1},
        {"ckbBMT", "cbbBMT", "시험 중지", 72, 2},
        {"ckbBTP", "cbbBTP", "12", 75, 12},
        {"ckBQL_Action", "cbbBQL_Action", "미사용", 79, 0},
        {"ckBQL", "cbbBQL", "해제 ", 92, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        auto dialog = open();
        tick(*dialog, c.box);
        choose(*dialog, c.list, QString::fromUtf8(c.entry));
        ok(*dialog);
        EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{c.reg, c.word}}));
        echo();
    }
}

TEST_F(PointSettingTest, FillShowsEachRegisterByItsItemsRule) {
    struct Case {
        std::vector<std::pair<int, int>> regs;
        const char* control;
        const char* expected; // "" for a list without a chosen entry
    };
    const Case cases[] = {
        {{{48, 6}}, "cbbCH_Mode", ""}, // the BQL mode is no setting the operator can send
        {{{48, 2}}, "cbbCH_Mode", "Auto"},
        {{{48, 5}}, "cbbCH_Mode", "Auto"},
        {{{48, 3}}, "cbbCH_Mode", "Manual FL"},
        {{{48, 4}}, "cbbCH_Mode", "Manual EQ"},
        {{{55, 0}}, "cbbCHLimit", "0 C"},
        {{{55, 15}}, "cbbCHLimit", "0.15C"},
        {{{55, 12}}, "cbbCHLimit", "0.4 C"},
        {{{56, 0}}, "cbbTemp", "Unused"},
        {{{56, 2}}, "cbbTemp", "Used"},
        {{{69, 0}}, "cbbLog_P", ""},
        {{{69, 1}}, "cbbLog_P", "OFF"},
        {{{69, 5}}, "cbbLog_P", "1 Hour"},
        {{{69, 6}}, "cbbLog_P", ""},
        {{{68, 4}}, "cbbB_CAPA", "200AH"},
        {{{68, 5}}, "cbbB_CAPA", ""},
        {{{75, 12}}, "cbbBTP", "12"},
        {{{67, 0}}, "cbbSound", "OFF"},
        {{{79, 1}}, "cbbBQL_Action", "사용"},
        {{{72, 1}}, "cbbBMT", ""},
        {{{92, 1}}, "cbbBQL", ""},
        {{{49, 543}}, "mskFLV", "54.3"},
        {{{49, 580}}, "mskFLV", "58.0"}, // a text: not brought into the range
        {{{57, 30}}, "mskTC_V", "3.0"},
        {{{58, 24}}, "mskTC_Cell", "24"},
        {{{51, 600}}, "mskECC", "500"},
        {{{95, 3}}, "mskBqlHour", "7"},
        {{{80, 350}}, "mskACOV", "300"},
        {{{76, 2}, {77, 31}}, "mskTSD", "28"},
        {{{76, 4}, {77, 31}}, "mskTSD", "30"},
        {{{76, 13}, {77, 31}}, "mskTSD", "31"},
        {{{76, 2}, {77, 0}}, "mskTSD", "1"},
        {{{63, 0xFFFB}}, "mskTC_L2", "-5"},
        {{{64, 12}}, "mskTC_H1", "12"},
        {{{64, 0x8000}}, "mskTC_H1", "-32768"},
        {{{59, 5400}}, "edtCompV_H", "54.00 V"},
        {{{60, 5350}}, "edtCompV_M", "53.50 V"},
        {{{61, 5}}, "edtCompV_L", "0.05 V"},
        {{{62, 0xFFF6}}, "mskTC_L1", "-10 C"},
        {{{65, 45}}, "mskTC_H2", "45 C"},
        {{}, "mskTC", "25"},
    };
    for (const Case& c : cases) {
        form->state.InputRegs = test::ServiceRegisters();
        for (const auto& [reg, value] : c.regs)
            form->state.InputRegs[size_t(reg)] = value;
        auto dialog = open();
        EXPECT_EQ(shown(*dialog, c.control), QString::fromUtf8(c.expected))
            << c.control << " register " << (c.regs.empty() ? 0 : c.regs.front().second);
    }
}

TEST_F(PointSettingTest, StartDayLimitFollowsTheStartMonthAsRead) {
    const std::pair<int, double> cases[] = {{2, 28},  {4, 30}, {6, 30},  {9, 30},
                                            {11, 30}, {1, 31}, {12, 31}, {0, 31}};
    for (const auto& [month, limit] : cases) {
        form->state.InputRegs[76] = month;
        auto dialog = open();
        EXPECT_EQ(child<SpinField>(*dialog, "mskTSD")->maxValue(), limit) << "month " << month;
        type(*dialog, "mskTSM", QStringLiteral("2"));
        EXPECT_EQ(child<SpinField>(*dialog, "mskTSD")->maxValue(), limit) << "a later month changes nothing";
    }
}

TEST_F(PointSettingTest, OperatorLevelSetsTheChargeVoltageLimits) {
    struct Case {
        int level;
        double max;
        const char* floatCaption;
        const char* equalizeCaption;
    };
    const Case cases[] = {
        {2, 60.0, "부동(FL) 전압 (43.0 ~ 60.0V)", "균등(EQ) 전압 (44.0 ~ 60.0V)"},
        {1, 60.0, "부동(FL) 전압 (43.0 ~ 60.0V)", "균등(EQ) 전압 (44.0 ~ 60.0V)"},
        {0, 56.0, "부동(FL) 전압 (43.0 ~ 56.0V)", "균등(EQ) 전압 (44.0 ~ 56.0V)"},
    };
    for (const Case& c : cases) {
        form->state.OperatorLevel = c.level;
        auto dialog = open();
        EXPECT_EQ(child<SpinField>(*dialog, "mskFLV")->maxValue(), c.max) << c.level;
        EXPECT_EQ(child<SpinField>(*dialog, "mskEQV")->maxValue(), c.max) << c.level;
        EXPECT_EQ(child<SpinField>(*dialog, "mskFLV")->minValue(), 43.0);
        EXPECT_EQ(child<SpinField>(*dialog, "mskEQV")->minValue(), 44.0);
        EXPECT_EQ(child<QCheckBox>(*dialog, "ckbFLV")->text(), QString::fromUtf8(c.floatCaption));
        EXPECT_EQ(child<QCheckBox>(*dialog, "ckbEQV")->text(), QString::fromUtf8(c.equalizeCaption));
    }
}

// A click on a button takes no focus: the OK reads the text as shown. Only leaving the field brings it
// into the range.
TEST_F(PointSettingTest, ValueAboveTheUsersLimitIsSentUnlessTheFieldWasLeft) {
    form->state.OperatorLevel = 0;
    form->state.InputRegs[49] = 580;
    auto dialog = open();
    tick(*dialog, "ckbFLV");
    ok(*dialog);
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{49, 580}}));
    echo();

    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(child<SpinField>(*dialog, "mskFLV"), &leave);
    EXPECT_EQ(shown(*dialog, "mskFLV"), QStringLiteral("56"));
    tick(*dialog, "ckbFLV");
    ok(*dialog);
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{49, 560}}));
}

TEST_F(PointSettingTest, ChargeCurrentLabelIsCapacityTimesLimit) {
    struct Case {
        int capacity; // register 68
        int limit;    // register 55
        const char* label;
    };
    const Case cases[] = {
        {3, 10, "15A"}, {1, 5, "3A"},   {1, 15, "9A"},  {4, 40, "80A"},
        {0, 0, "0A"},   {2, 12, "40A"}, {9, 40, "80A"}, // no capacity entry counts as the largest
    };
    for (const Case& c : cases) {
        form->state.InputRegs[68] = c.capacity;
        form->state.InputRegs[55] = c.limit;
        auto dialog = open();
        EXPECT_EQ(shown(*dialog, "Label_ChLimitA"), QString::fromLatin1(c.label))
            << c.capacity << " / " << c.limit;
    }
}

TEST_F(PointSettingTest, ChoosingCapacityOrLimitRecomputesTheLabel) {
    auto dialog = open();
    choose(*dialog, "cbbB_CAPA", QStringLiteral("65AH"));
    EXPECT_EQ(shown(*dialog, "Label_ChLimitA"), QStringLiteral("6A"));
    choose(*dialog, "cbbCHLimit", QStringLiteral("0.15C"));
    EXPECT_EQ(shown(*dialog, "Label_ChLimitA"), QStringLiteral("9A"));
}

TEST_F(PointSettingTest, DefaultsFillTheControlsButLeaveTheLabelTicksAndLink) {
    form->state.InputRegs[68] = 0; // 40 Ah at 0.1 C
    form->state.InputRegs[95] = 100;
    auto dialog = open();
    ASSERT_EQ(shown(*dialog, "Label_ChLimitA"), QStringLiteral("4A"));
    click(*dialog, "FlatSpeedButton2");
    EXPECT_EQ(shown(*dialog, "Label_ChLimitA"), QStringLiteral("4A"));
    const std::pair<const char*, const char*> defaults[] = {
        {"cbbCH_Mode", "Manual FL"}, {"cbbB_CAPA", "150AH"}, {"cbbCHLimit", "0.1 C"}, {"cbbTemp", "Unused"},
        {"mskDCUV", "46.5"},         {"mskTC_L2", "0.0"},    {"mskTC_H1", "50.0"},    {"mskTSD", "1"},
        {"mskBqlHour", "100"}, // not among the defaults: kept
    };
    for (const auto& [control, text] : defaults)
        EXPECT_EQ(shown(*dialog, control), QString::fromUtf8(text)) << control;
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(takeWrites().isEmpty());
}

// Five items are not shown; "select all" reaches four of them, and neither the commands nor
// the BQL functions nor the string deviation limit.
TEST_F(PointSettingTest, SelectAllTicksAllButCommandsBqlAndTheDeviationLimit) {
    auto dialog = open();
    const QStringList hidden{"ckSound", "ckbBLVD", "ckbROT", "ckbDCUC", "ckbB_Alarm"};
    const QStringList leftOut{"ckbBMT", "ckBQL_Action", "ckbB_Alarm", "ckBQL", "ckBqlHour"};
    click(*dialog, "FlatSpeedButton1");
    const QList<QCheckBox*> all = dialog->findChildren<QCheckBox*>();
    EXPECT_EQ(all.size(), 37);
    for (QCheckBox* box : all) {
        const QString name = box->objectName();
        EXPECT_EQ(box->isChecked(), !leftOut.contains(name)) << name.toStdString();
        EXPECT_EQ(box->isVisibleTo(dialog.get()), !hidden.contains(name)) << name.toStdString();
    }
    EXPECT_FALSE(child<QWidget>(*dialog, "mskB_Alarm")->isVisibleTo(dialog.get()));
    EXPECT_TRUE(takeWrites().isEmpty());
}

// Every item "select all" ticks, plus the test start, the BQL action, the BQL clear and the
// check time: the queue in table order, the wire in reverse one pair per echo, then the
// charge-current limit a second after the last echo, and the box only after its echo.
TEST_F(PointSettingTest, FullBatchGoesOutInReverseAndEndsWithTheChargeLimit) {
    auto dialog = open();
    dialog->show();
    click(*dialog, "FlatSpeedButton1");
    for (const char* box : {"ckbBMT", "ckBQL_Action", "ckBQL", "ckBqlHour"})
        tick(*dialog, box);
    choose(*dialog, "cbbBMT", QStringLiteral("시험 시작"));
    choose(*dialog, "cbbBQL", QStringLiteral("해제 "));
    ok(*dialog);

    const QList<RegisterWrite> queue{
        {48, 1},   {49, 540}, {50, 560}, {51, 20},  {52, 5},     {53, 12},  {54, 30}, {68, 3},
        {55, 10},  {56, 1},   {57, 30},  {58, 24},  {63, 65531}, {64, 35},  {67, 1},  {69, 3},
        {71, 430}, {72, 1},   {73, 480}, {74, 30},  {75, 3},     {76, 1},   {77, 15}, {78, 10},
        {79, 1},   {80, 264}, {81, 176}, {82, 580}, {83, 480},   {84, 460}, {85, 45}, {86, 50},
        {87, 60},  {88, 590}, {89, 100}, {90, 1},   {92, 1},     {95, 24},
    };
    EXPECT_EQ(startedBatch(), queue);
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(form->state.FinalWritePending, 1);

    const QList<RegisterWrite> wire = runBatch();
    QList<int> wireRegisters;
    for (const RegisterWrite& pair : wire)
        wireRegisters << pair.reg;
    EXPECT_EQ(wireRegisters,
              (QList<int>{95, 92, 90, 89, 88, 87, 86, 85, 84, 83, 82, 81, 80, 79, 78, 77, 76, 75, 74,
                          73, 72, 71, 69, 67, 64, 63, 58, 57, 56, 55, 68, 54, 53, 52, 51, 50, 49, 48}));
    EXPECT_EQ(wire, QList<RegisterWrite>(queue.rbegin(), queue.rend()));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(form->Timer6->isActive());

    form->Timer6Timer();
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{55, 10}}));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    echo();
    EXPECT_EQ(boxes.texts(), QStringList{Success});
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink)
        << "the serial dialog keeps the link while open";
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open for the next batch";
}

TEST_F(PointSettingTest, NothingTickedSendsNothingAndShowsNothing) {
    auto dialog = open();
    ok(*dialog);
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_FALSE(form->WritesPending());
}

// A ticked list without a chosen entry has nothing to send: it is left out of the batch, and a
// capacity left out asks for no closing write.
TEST_F(PointSettingTest, TickedListWithoutEntryIsLeftOut) {
    struct Case {
        const char* box;
        int reg;
        int value; // read into reg, leaving the list without entry
    };
    const Case cases[] = {
        {"ckbCH_Mode", 48, 6}, {"ckbB_CAPA", 68, 7}, {"ckbLog_P", 69, 0}, {"ckbBMT", 72, 0}, {"ckBQL", 92, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        form->state.InputRegs[size_t(c.reg)] = c.value;
        auto dialog = open();
        tick(*dialog, c.box);
        ok(*dialog);
        EXPECT_TRUE(takeWrites().isEmpty());
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_FALSE(ticked(*dialog, c.box));

        tick(*dialog, c.box);
        tick(*dialog, "ckbFLV");
        ok(*dialog);
        EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{49, 540}}));
        echo();
        EXPECT_EQ(boxes.texts(), QStringList{Success}) << "no closing write follows";
        boxes.clear();
        form->state.InputRegs = test::ServiceRegisters();
    }
}

// A capacity queued before a text that fails must not leave the closing write asked for: the
// next batch, of any dialog, would end with a charge-limit write nobody requested.
TEST_F(PointSettingTest, RefusedBatchLeavesNoClosingWriteBehind) {
    auto dialog = open();
    tick(*dialog, "ckbB_CAPA");
    tick(*dialog, "ckbECC");
    type(*dialog, "mskECC", QStringLiteral("15.5"));
    ok(*dialog);
    EXPECT_EQ(form->state.FinalWritePending, 0);
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_TRUE(ticked(*dialog, "ckbB_CAPA"));
    boxes.clear();

    child<QCheckBox>(*dialog, "ckbB_CAPA")->setChecked(false);
    type(*dialog, "mskECC", QStringLiteral("15"));
    ok(*dialog);
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{51, 15}}));
    echo();
    EXPECT_FALSE(form->Timer6->isActive());
    EXPECT_EQ(boxes.texts(), QStringList{Success});
}

// The queue is shared and sent one pair per echo: an OK while a batch or its closing write is
// still under way is refused, ticks and queue untouched, and the operator is told so; the
// running batch's box then says it is the earlier setting's result.
TEST_F(PointSettingTest, OkWhileABatchRunsIsRefusedWithAMessage) {
    auto dialog = open();
    tick(*dialog, "ckbFLV");
    tick(*dialog, "ckbB_CAPA");
    ok(*dialog);
    EXPECT_EQ(startedBatch(), (QList<RegisterWrite>{{49, 540}, {68, 3}}));
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{68, 3}}));

    const RegisterWriteQueue before = form->state.RegWriteQueue;
    tick(*dialog, "ckbECC");
    ok(*dialog);
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{test::StillBeingWritten});
    EXPECT_TRUE(ticked(*dialog, "ckbECC"));
    EXPECT_EQ(form->state.RegWriteQueue.count, before.count);
    EXPECT_EQ(form->state.RegWriteQueue.registers, before.registers);
    EXPECT_EQ(form->state.RegWriteQueue.values, before.values);
    echo();
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{49, 540}}));
    echo();
    ASSERT_TRUE(form->Timer6->isActive());

    ok(*dialog); // while the closing write waits for its second
    EXPECT_TRUE(takeWrites().isEmpty());
    form->Timer6Timer();
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{55, 10}}));
    echo();
    EXPECT_EQ(boxes.texts(), (QStringList{test::StillBeingWritten, test::StillBeingWritten,
                                          test::EarlierSettings(Success)}));

    ok(*dialog);
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{51, 20}}));
}

// Leaving the dialog while its batch is echoed must not drop the rest of the batch.
TEST_F(PointSettingTest, EveryWayOfClosingLetsTheBatchEndBeforeTheLinkGoesBack) {
    expectEveryWayOfClosingLetsTheBatchEnd<TfrmPoint_Setting>();
}

TEST_F(PointSettingTest, LeftBatchCutShortShowsTheFailureAndGivesTheLinkBack) {
    expectALeftBatchCutShortGivesTheLinkBack<TfrmPoint_Setting>();
}

// Against the simulator over a real pseudo-terminal: every item "select all" ticks, two of them
// changed, goes out with the closing write, and the next status reads show the new values.
TEST(PointSettingEndToEnd, FullBatchChangesTheControllersRegisters) {
    test::RecordingNotifier boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyPoint"));
    test::SimProcess sim;
    ASSERT_TRUE(sim.start(QStringList{"--rtu", path}, 1));
    TMain_Form form;
    form.state.LoggedIn = 1; // the operator the dialog writes for
    ASSERT_TRUE(form.ComPort11->setDeviceName(path));
    ASSERT_TRUE(form.ComPort11->open());
    form.state.ConnMode = ConnSerial;
    form.state.SerialActive = 1;
    // One scheduler turn, then a short wait for its reply.
    const auto pollUntil = [&form](const std::function<bool()>& done) {
        for (int turn = 0; turn < 200; ++turn) {
            form.Timer1Timer();
            if (QTest::qWaitFor(done, 50))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(
        pollUntil([&] { return form.state.RectMode == rect_mode::Poll && form.state.InputRegs[7] == 220; }));

    form.state.RectMode = rect_mode::DialogOwnsLink; // as the opener leaves it
    TfrmPoint_Setting dialog(form);
    dialog.FlatSpeedButton1Click();
    dialog.findChild<SpinField*>(QStringLiteral("mskFLV"))->setText(QStringLiteral("54.5"));
    dialog.findChild<QComboBox*>(QStringLiteral("cbbB_CAPA"))->setCurrentIndex(3); // 150AH
    dialog.BitBtnOKClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Timer6->isActive(); }, test::SimProcess::WaitMs));
    form.Timer6Timer();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, test::SimProcess::WaitMs));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});

    dialog.reject();
    form.state.InputRegs[49] = 0;
    ASSERT_TRUE(pollUntil([&] { return form.state.InputRegs[49] != 0; }));
    EXPECT_EQ(form.state.InputRegs[49], 545);
    EXPECT_EQ(form.state.InputRegs[68], 3);
    EXPECT_EQ(form.state.InputRegs[55], 10);
    EXPECT_EQ(form.state.InputRegs[51], 20) << "written back as read";
}

// Against the simulator with replies 30 ms late: the operator leaves with "나가기 " right after
// the OK. The batch runs on without its dialog: every register "select all" ticks reaches the
// controller, then the closing write, then the box; polling resumes after it, not before.
TEST(PointSettingEndToEnd, BatchLeftByItsCancelButtonWritesAllItsRegisters) {
    test::RecordingNotifier boxes;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttyPointLeft"));
    const QString log = dir.filePath(QStringLiteral("traffic.log"));
    test::SimProcess sim;
    ASSERT_TRUE(sim.start(QStringList{"--rtu", path, "--delay", "30", "--log", log}, 1));
    TMain_Form form;
    form.state.LoggedIn = 1; // the operator the dialog writes for
    ASSERT_TRUE(form.ComPort11->setDeviceName(path));
    ASSERT_TRUE(form.ComPort11->open());
    form.state.ConnMode = ConnSerial;
    form.state.SerialActive = 1;
    for (int turn = 0; turn < 200 && form.state.RectMode != rect_mode::Poll; ++turn) {
        form.Timer1Timer();
        (void)QTest::qWaitFor([&] { return form.state.RectMode == rect_mode::Poll; }, 50);
    }
    ASSERT_EQ(form.state.RectMode, rect_mode::Poll);

    form.state.RectMode = rect_mode::DialogOwnsLink; // as the opener leaves it
    TfrmPoint_Setting dialog(form);
    dialog.show();
    dialog.FlatSpeedButton1Click();
    dialog.findChild<SpinField*>(QStringLiteral("mskFLV"))->setText(QStringLiteral("54.5"));
    dialog.BitBtnOKClick();
    const int pairs = form.state.RegWriteQueue.count + 1; // entries 1 to count wait, one is on the wire
    dialog.findChild<SpeedButton*>(QStringLiteral("BitBtnCancel"))->click();
    ASSERT_TRUE(dialog.isHidden());
    EXPECT_EQ(form.state.RectMode, rect_mode::DialogOwnsLink);

    // Timer1 (given back by the dialog) and Timer6 run by themselves from here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, 30000));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
    // The requests as the simulator logged them ("hh:mm:ss.zzz rtu < 01 06 ..."): the writes, and
    // no poll between the first and the last of them.
    int writes = 0;
    int pollsAmidWrites = 0;
    int pollsSinceWrite = 0;
    QFile traffic(log);
    ASSERT_TRUE(traffic.open(QIODevice::ReadOnly));
    for (const QByteArray& line : traffic.readAll().split('\n')) {
        if (line.contains(" < 01 06 ")) {
            ++writes;
            pollsAmidWrites += pollsSinceWrite;
            pollsSinceWrite = 0;
        } else if (line.contains(" < 01 04 ") && writes > 0) {
            ++pollsSinceWrite;
        }
    }
    EXPECT_EQ(writes, pairs + 1) << "every pair of the batch and the closing write";
    EXPECT_EQ(pollsAmidWrites, 0);

    form.state.InputRegs[49] = 0;
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.state.InputRegs[49] != 0; }, 30000)) << "polling resumed";
    EXPECT_EQ(form.state.InputRegs[49], 545);
    EXPECT_EQ(form.state.InputRegs[55], 10);
}

} // namespace
} // namespace qvn
