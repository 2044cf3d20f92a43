// The TCP operating dialog: its fifteen items and fill, the batch that pauses polling only while
// it runs, a failed connect, and closing. Conversions and list words are those of the serial
// dialog (PointSettingTest).
#include "OperatingDialogFixture.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"

#include <algorithm>

namespace qvn {
namespace {

using test::OperatingDialogFixture;

class TcpPointSettingTest : public OperatingDialogFixture {
protected:
    TcpPointSettingTest() : OperatingDialogFixture(ConnTcp) {}

    std::unique_ptr<TfrmTCP_Alarm_Point> open() { return std::make_unique<TfrmTCP_Alarm_Point>(*form); }

    static constexpr const char* Boxes[] = {
        "ckbCH_Mode", "ckbFLV",   "ckbEQV", "ckbB_CAPA", "ckbCHLimit", "ckTemp", "ckbTC_V",   "ckbTC_Cell",
        "ckbTC_L2",   "ckbTC_H1", "ckbBMT", "ckbBTV",    "ckbBTT",     "ckBQL",  "ckBqlHour",
    };
};

TEST_F(TcpPointSettingTest, CarriesFifteenItemsAllShownWithoutSelectAllOrDefaults) {
    auto dialog = open();
    QStringList names;
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>()) {
        names << box->objectName();
        EXPECT_TRUE(box->isVisibleTo(dialog.get())) << box->objectName().toStdString();
    }
    QStringList expected;
    for (const char* box : Boxes)
        expected << QString::fromLatin1(box);
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("FlatSpeedButton1")), nullptr);
    EXPECT_EQ(dialog->findChild<QWidget*>(QStringLiteral("FlatSpeedButton2")), nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("TCP_Battery Test"));
}

TEST_F(TcpPointSettingTest, FillShowsTheBqlChargeModeAsAuto) {
    struct Case {
        int reg;
        int value;
        const char* control;
        const char* expected;
    };
    const Case cases[] = {
        {48, 6, "cbbCH_Mode", "Auto"},     {48, 2, "cbbCH_Mode", "Auto"},  {48, 4, "cbbCH_Mode", "Manual EQ"},
        {55, 12, "cbbCHLimit", "0.4 C"},   {63, 0xFFFB, "mskTC_L2", "-5"}, {95, 300, "mskBqlHour", "240"},
        {62, 0xFFF6, "mskTC_L1", "-10 C"}, {92, 1, "cbbBQL", ""},          {72, 1, "cbbBMT", ""},
    };
    for (const Case& c : cases) {
        form->state.InputRegs = test::ServiceRegisters();
        form->state.InputRegs[size_t(c.reg)] = c.value;
        auto dialog = open();
        EXPECT_EQ(shown(*dialog, c.control), QString::fromUtf8(c.expected)) << c.control << " = " << c.value;
    }
}

TEST_F(TcpPointSettingTest, OperatorLevelSetsTheChargeVoltageLimits) {
    for (const auto& [level, max] : {std::pair{1, 60.0}, std::pair{0, 56.0}}) {
        form->state.OperatorLevel = level;
        auto dialog = open();
        EXPECT_EQ(child<SpinField>(*dialog, "mskFLV")->maxValue(), max);
        EXPECT_EQ(child<SpinField>(*dialog, "mskEQV")->maxValue(), max);
    }
    EXPECT_EQ(child<QCheckBox>(*open(), "ckbEQV")->text(), QStringLiteral("균등(EQ) 전압 (44.0 ~ 56.0V)"));
}

// The label shows the limit read at opening; this dialog does not follow the lists.
TEST_F(TcpPointSettingTest, ChargeCurrentLabelKeepsTheValueOfTheOpening) {
    form->state.InputRegs[68] = 4;
    form->state.InputRegs[55] = 40;
    auto dialog = open();
    EXPECT_EQ(shown(*dialog, "Label_ChLimitA"), QStringLiteral("80A"));
    choose(*dialog, "cbbB_CAPA", QStringLiteral("40AH"));
    EXPECT_EQ(shown(*dialog, "Label_ChLimitA"), QStringLiteral("80A"));
}

// All fifteen items: polling pauses while the batch runs and the second after it, up to the
// charge-limit write's echo, with the dialog still open; the box follows that echo, and polling
// goes on behind it.
TEST_F(TcpPointSettingTest, FullBatchPausesPollingUntilItsClosingWritesEcho) {
    auto dialog = open();
    dialog->show();
    for (const char* box : Boxes)
        tick(*dialog, box);
    choose(*dialog, "cbbBMT", QStringLiteral("시험 중지"));
    choose(*dialog, "cbbBQL", QStringLiteral("해제 "));
    ok(*dialog);
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);

    const QList<RegisterWrite> queue{
        {48, 1},     {49, 540}, {50, 560}, {68, 3},   {55, 10}, {56, 1}, {57, 30}, {58, 24},
        {63, 65531}, {64, 35},  {72, 2},   {73, 480}, {74, 30}, {92, 1}, {95, 24},
    };
    EXPECT_EQ(startedBatch(), queue);
    for (const char* box : Boxes)
        EXPECT_FALSE(ticked(*dialog, box)) << box;

    const QList<RegisterWrite> wire = runBatch();
    QList<int> wireRegisters;
    for (const RegisterWrite& pair : wire)
        wireRegisters << pair.reg;
    EXPECT_EQ(wireRegisters, (QList<int>{95, 92, 74, 73, 72, 64, 63, 58, 57, 56, 55, 68, 50, 49, 48}));
    EXPECT_EQ(wire, QList<RegisterWrite>(queue.rbegin(), queue.rend()));
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "nothing before the closing write";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.boxes().isEmpty());

    form->Timer6Timer();
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{55, 10}}));
    echo();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

TEST_F(TcpPointSettingTest, NothingTickedLeavesPollingAlone) {
    auto dialog = open();
    ok(*dialog);
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A link that cannot be connected ends the OK with an error box: nothing sent, the boxes
// unticked, polling paused until the dialog is left, and no closing write left asked for.
TEST_F(TcpPointSettingTest, FailedConnectSendsNothingAndLeavesNoClosingWrite) {
    tcp->connectedNow = false;
    tcp->connectSucceeds = false;
    auto dialog = open();
    dialog->show();
    tick(*dialog, "ckbFLV");
    tick(*dialog, "ckbB_CAPA");
    ok(*dialog);
    EXPECT_EQ(tcp->connectCalls, 1);
    EXPECT_TRUE(takeWrites().isEmpty());
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Error);
    EXPECT_FALSE(ticked(*dialog, "ckbFLV"));
    EXPECT_EQ(form->state.FinalWritePending, 0);
    EXPECT_FALSE(form->WritesPending());
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);

    click(*dialog, "BitBtnCancel");
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

// Leaving the dialog while its batch is echoed must not drop the rest of the batch.
TEST_F(TcpPointSettingTest, EveryWayOfClosingLetsTheBatchEndBeforeTheLinkGoesBack) {
    expectEveryWayOfClosingLetsTheBatchEnd<TfrmTCP_Alarm_Point>();
}

TEST_F(TcpPointSettingTest, LeftBatchCutShortShowsTheFailureAndGivesTheLinkBack) {
    expectALeftBatchCutShortGivesTheLinkBack<TfrmTCP_Alarm_Point>();
}

// On TCP polling runs while the dialog is open: closing it other than by "나가기 " leaves the
// scheduler alone unless the dialog held the link.
TEST_F(TcpPointSettingTest, ClosingWithoutHoldingTheLinkLeavesPollingAlone) {
    for (const bool byCancel : {false, true}) {
        SCOPED_TRACE(byCancel ? "나가기" : "title bar");
        form->state.RectMode = rect_mode::Poll;
        form->state.SendNow = 0;
        auto dialog = open();
        dialog->show();
        if (byCancel)
            click(*dialog, "BitBtnCancel");
        else
            dialog->close();
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
        EXPECT_EQ(form->state.SendNow, byCancel ? 1 : 0);
    }
}

} // namespace
} // namespace qvn
