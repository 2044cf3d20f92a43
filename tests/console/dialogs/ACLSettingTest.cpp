// The ACL settings dialog: the fill from the last block-1 read, the register batch of the ticked
// items in its order, the refusals that keep a wrong setting off the wire, and every way out.
#include "OperatingDialogFixture.h"
#include "console/forms/dialogs/ACL_Set.h"
#include "console/forms/pages/AclPage.h"
#include "tests/support/ClosingWays.h"
#include "tests/support/Keyboard.h"

#include <QTest>

namespace qvn {
namespace {

// Speed 100M, device ID 0995500077, ACL in use, range 1 192.168.0.1 ~ 192.168.0.254, range 5
// 10.0.0.1 ~ 10.0.0.9, the others 0.0.0.0.
std::array<int, 0x34> Block1() {
    // Value-initialised, so every register the list leaves out reads 0. Index 0 is never sent,
    // because readBlock1 starts at 1.
    std::array<int, 0x34> regs{};
    const std::pair<int, int> values[] = {
        {0x1001, 2},      {0x1002, 0xAB09}, {0x1003, 0x9550}, {0x1004, 0x0077}, {0x1005, 1},
        {0x1006, 0xC0A8}, {0x1007, 0x0001}, {0x1008, 0xC0A8}, {0x1009, 0x00FE}, {0x1016, 0x0A00},
        {0x1017, 0x0001}, {0x1018, 0x0A00}, {0x1019, 0x0009},
    };
    // Registers are indexed from 0x1000, so 0x1016 lands at index 0x16, which is 22.
    for (const auto& [reg, value] : values)
        regs[size_t(reg - 0x1000)] = value;
    return regs;
}

class ACLSettingTest : public test::OperatingDialogFixture {
protected:
    // Every test starts on the serial link with the main window already holding Block1, so open()
    // fills its controls from those values.
    ACLSettingTest() : OperatingDialogFixture(ConnSerial) { readBlock1(Block1()); }

    // A block-1 reply as the dispatcher hands it to the main window.
    void readBlock1(const std::array<int, 0x34>& regs) {
        // The reply body is one leading byte, then registers 1 through 0x33 as pairs of bytes: 1 +
        // 51 × 2 = 103 bytes. regs[0] is skipped.
        QByteArray data(1, char(0x66));
        for (int k = 1; k <= 0x33; ++k)
            data += char(regs[size_t(k)] >> 8) + QByteArray(1, char(regs[size_t(k)] & 0xFF));
        // The dispatcher reads the reply through these three fields, so they must be set before
        // DispatchReply. The block index of 1 picks the block-1 handling.
        form->state.ReadBlockIndex = 1;
        form->state.ReplyFunction = FC_READ_INPUT;
        form->state.RecvData = data;
        form->dispatcher.DispatchReply();
        // A consumed reply leaves the block index at 0. Any other value means the dispatcher did
        // not take the data as a block-1 reply.
        ASSERT_EQ(form->state.ReadBlockIndex, 0);
    }

    // Builds a fresh dialog on each call, over the main window and filled from its state at that
    // moment. A readBlock1 between two calls therefore changes what the next dialog shows.
    std::unique_ptr<TfrmACLSetting> open() { return std::make_unique<TfrmACLSetting>(*form); }

    // Types the four start and four end octet edits of range n. Both start and end must hold at
    // least four entries.
    static void typeRange(QWidget& dialog, int n, const QStringList& start, const QStringList& end) {
        for (int i = 0; i < 4; ++i) {
            type(dialog, QStringLiteral("edtACL%1_Start_IP%2").arg(n).arg(i + 1).toLatin1().constData(),
                 start[i]);
            type(dialog, QStringLiteral("edtACL%1_End_IP%2").arg(n).arg(i + 1).toLatin1().constData(),
                 end[i]);
        }
    }
};

// The eight tick boxes, one per item the OK batch can send.
const QStringList AllBoxes{"cbEthSpeed",    "cbDeviceID",    "cbACL_SET_EN",  "cbACL1_SET_EN",
                           "cbACL2_SET_EN", "cbACL3_SET_EN", "cbACL4_SET_EN", "cbACL5_SET_EN"};

TEST_F(ACLSettingTest, FillShowsTheLastBlockRead) {
    auto dialog = open();
    // The device ID shows the low byte of 0x1002 as two digits, then 0x1003 and 0x1004 as four
    // each: 0xAB09, 0x9550 and 0x0077 give 0995500077. The octets are the register bytes, so
    // 0xC0A8 and 0x0001 give 192.168.0.1.
    const std::pair<const char*, const char*> texts[] = {
        {"cbbEthSpeed", "100M"},      {"edtDeviceID", "0995500077"}, {"cbbACL", "사용"},
        {"edtACL1_Start_IP1", "192"}, {"edtACL1_Start_IP4", "1"},    {"edtACL1_End_IP4", "254"},
        {"edtACL2_Start_IP1", "0"},   {"edtACL5_Start_IP1", "10"},   {"edtACL5_End_IP4", "9"},
    };
    for (const auto& [control, text] : texts)
        EXPECT_EQ(shown(*dialog, control), QString::fromUtf8(text)) << control;
    for (const QString& box : AllBoxes)
        EXPECT_FALSE(ticked(*dialog, box.toLatin1().constData()));

    // Speed 4 matches no entry in the list, so the combo shows no text. ACL use 0 shows the other
    // entry.
    std::array<int, 0x34> regs = Block1();
    regs[1] = 4;
    regs[5] = 0;
    readBlock1(regs);
    auto unknownSpeed = open();
    EXPECT_EQ(shown(*unknownSpeed, "cbbEthSpeed"), QString());
    EXPECT_EQ(shown(*unknownSpeed, "cbbACL"), QStringLiteral("미사용"));
}

// The device ID is the main window's edit as it stands, also when the operator typed there.
TEST_F(ACLSettingTest, DeviceIdIsCopiedUncutButTypingStopsAtTen) {
    // Twelve characters go straight into the main window's edit, and the dialog copies all of
    // them.
    form->TabSheet3->edtDeviceID->setText(QStringLiteral("123456789012"));
    auto dialog = open();
    EXPECT_EQ(shown(*dialog, "edtDeviceID"), QStringLiteral("123456789012"));
    auto* edit = child<QLineEdit>(*dialog, "edtDeviceID");
    edit->clear();
    // keyClicks goes through the edit's own input limit, unlike the setText above.
    QTest::keyClicks(edit, QStringLiteral("123456789012"));
    EXPECT_EQ(edit->text(), QStringLiteral("1234567890"));
}

TEST_F(ACLSettingTest, EachItemQueuesItsRegisters) {
    struct Case {
        const char* what;
        std::function<void(QWidget&)> edit;
        QList<RegisterWrite> queued;
    };
    // The device ID is sent as packed BCD. Two digits go in the low byte of 0x1002, then four per
    // register as hex nibbles: 9753102486 gives 0x0097, 0x5310 and 0x2486. The high byte that was
    // read is not sent back.
    const Case cases[] = {
        {"speed",
         [](QWidget& d) {
             tick(d, "cbEthSpeed");
             choose(d, "cbbEthSpeed", QStringLiteral("1G"));
         },
         {{0x1001, 3}}},
        {"device ID as packed BCD",
         [](QWidget& d) { tick(d, "cbDeviceID"); },
         {{0x1002, 0x0009}, {0x1003, 0x9550}, {0x1004, 0x0077}}},
        {"device ID typed",
         [](QWidget& d) {
             tick(d, "cbDeviceID");
             type(d, "edtDeviceID", QStringLiteral("9753102486"));
         },
         {{0x1002, 0x0097}, {0x1003, 0x5310}, {0x1004, 0x2486}}},
        {"ACL use",
         [](QWidget& d) {
             tick(d, "cbACL_SET_EN");
             choose(d, "cbbACL", QStringLiteral("미사용"));
         },
         {{0x1005, 0}}},
        {"range 1 as read",
         [](QWidget& d) { tick(d, "cbACL1_SET_EN"); },
         {{0x1006, 0xC0A8}, {0x1007, 0x0001}, {0x1008, 0xC0A8}, {0x1009, 0x00FE}}},
        {"range 3 typed with zeros",
         [](QWidget& d) {
             tick(d, "cbACL3_SET_EN");
             // Range n starts at register 0x1006 + 4 × (n − 1), so range 3 starts at 0x100E. Each
             // register packs two octets, high first: 172.16 gives 0xAC10 (the "016" counts as
             // 16), and 255.255 gives 0xFFFF.
             typeRange(d, 3, {"172", "016", "0", "1"}, {"172", "31", "255", "255"});
         },
         {{0x100E, 0xAC10}, {0x100F, 0x0001}, {0x1010, 0xAC1F}, {0x1011, 0xFFFF}}},
        {"an empty octet in an unticked range does not matter",
         [](QWidget& d) {
             tick(d, "cbACL5_SET_EN");
             // Only ticked ranges are checked, so clearing an octet of range 4 neither refuses the
             // batch nor adds any of its registers.
             type(d, "edtACL4_Start_IP1", QString());
         },
         {{0x1016, 0x0A00}, {0x1017, 0x0001}, {0x1018, 0x0A00}, {0x1019, 0x0009}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = open();
        c.edit(*dialog);
        click(*dialog, "bbtnOK");
        // The queue holds the writes in register order, while the wire carries them backwards,
        // last register first.
        EXPECT_EQ(startedBatch(), c.queued);
        EXPECT_EQ(runBatch(), QList<RegisterWrite>(c.queued.rbegin(), c.queued.rend()));
        EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
        // After a success every tick is cleared, so the next OK sends nothing until an item is
        // ticked again.
        for (const QString& box : AllBoxes)
            EXPECT_FALSE(ticked(*dialog, box.toLatin1().constData())) << box.toStdString();
        // Clears the recorded boxes so that the next case compares only its own.
        boxes.clear();
    }
}

// Every box ticked: the queue in register order, the wire from 0x1019 down to 0x1001, one write
// per echo, and the success box after the last echo.
TEST_F(ACLSettingTest, FullBatchGoesOutFromTheLastRegisterDown) {
    auto dialog = open();
    for (const QString& box : AllBoxes)
        tick(*dialog, box.toLatin1().constData());
    click(*dialog, "bbtnOK");
    // All eight boxes queue 25 registers, 0x1001 to 0x1019. Ranges 2 to 4 carry the zeros they
    // were read with.
    const QList<RegisterWrite> queue{
        {0x1001, 2},      {0x1002, 0x0009}, {0x1003, 0x9550}, {0x1004, 0x0077}, {0x1005, 1},
        {0x1006, 0xC0A8}, {0x1007, 0x0001}, {0x1008, 0xC0A8}, {0x1009, 0x00FE}, {0x100A, 0},
        {0x100B, 0},      {0x100C, 0},      {0x100D, 0},      {0x100E, 0},      {0x100F, 0},
        {0x1010, 0},      {0x1011, 0},      {0x1012, 0},      {0x1013, 0},      {0x1014, 0},
        {0x1015, 0},      {0x1016, 0x0A00}, {0x1017, 0x0001}, {0x1018, 0x0A00}, {0x1019, 0x0009},
    };
    EXPECT_EQ(startedBatch(), queue);
    const QList<RegisterWrite> wire = runBatch();
    EXPECT_EQ(wire, QList<RegisterWrite>(queue.rbegin(), queue.rend()));
    EXPECT_EQ(wire.front().reg, 0x1019);
    EXPECT_EQ(wire.back().reg, 0x1001);
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink)
        << "the serial dialog keeps the link while open";
}

TEST_F(ACLSettingTest, NothingTickedSendsNothingAndShowsNothing) {
    auto dialog = open();
    // With nothing ticked, OK queues nothing, so no write, no box and no pending batch follow.
    click(*dialog, "bbtnOK");
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_FALSE(form->WritesPending());
}

// A speed left unchosen, a device ID that is not ten digits, an octet that is no number from 0
// to 255: nothing on the wire, a box that says why, the ticks kept.
TEST_F(ACLSettingTest, SettingsThatCannotBeSentAreRefused) {
    struct Case {
        const char* what;
        const char* box;
        std::function<void(QWidget&)> edit;
        Notifier::Kind kind;
        const char* text;
    };
    // Speed and device ID refusals come as a Message, and octet refusals as an Error.
    const auto Message = Notifier::Kind::Message;
    const auto Error = Notifier::Kind::Error;
    const Case cases[] = {
        {"speed unchosen", "cbEthSpeed",
         [](QWidget& d) { child<QComboBox>(d, "cbbEthSpeed")->setCurrentIndex(-1); }, Message,
         "Please, Select Ethernet Speed"},
        {"nine digits", "cbDeviceID", [](QWidget& d) { type(d, "edtDeviceID", QStringLiteral("099550007")); },
         Message, "Please, Enter 10 digits of 장비 ID"},
        {"a hex letter read from the controller", "cbDeviceID",
         [](QWidget& d) { type(d, "edtDeviceID", QStringLiteral("09955A0077")); }, Message,
         "Please, Enter 10 digits of 장비 ID"},
        {"eleven digits", "cbDeviceID",
         [](QWidget& d) { type(d, "edtDeviceID", QStringLiteral("09955000771")); }, Message,
         "Please, Enter 10 digits of 장비 ID"},
        {"octet 256", "cbACL2_SET_EN", [](QWidget& d) { type(d, "edtACL2_End_IP4", QStringLiteral("256")); },
         Error, "'256' is out of the octet's range 0 to 255"},
        {"empty octet", "cbACL1_SET_EN", [](QWidget& d) { type(d, "edtACL1_Start_IP2", QString()); }, Error,
         "'' is not a valid integer value"},
        {"letter in an octet", "cbACL1_SET_EN",
         [](QWidget& d) { type(d, "edtACL1_Start_IP2", QStringLiteral("x")); }, Error,
         "'x' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = open();
        // A valid item is ticked along with the bad one, so an empty wire shows that a single
        // refusal stops the whole batch.
        tick(*dialog, "cbACL_SET_EN");
        tick(*dialog, c.box);
        c.edit(*dialog);
        click(*dialog, "bbtnOK");
        EXPECT_TRUE(takeWrites().isEmpty());
        EXPECT_FALSE(form->WritesPending());
        EXPECT_EQ(boxes.boxes(), (QList<test::RecordingNotifier::Box>{{c.kind, QString::fromUtf8(c.text)}}));
        // The refused item keeps its tick, unlike the clearing that follows a success.
        EXPECT_TRUE(ticked(*dialog, c.box));
        EXPECT_TRUE(ticked(*dialog, "cbACL_SET_EN"));
        boxes.clear();
    }
}

// The batch of a dialog that was closed runs on to its end and its box; the link goes back to
// polling then.
TEST_F(ACLSettingTest, EveryWayOfClosingLetsTheBatchEndBeforeTheLinkGoesBack) {
    // Each way of closing gets a fresh dialog, and way.close is the only step that differs between
    // iterations.
    for (const test::ClosingWay& way : test::WaysOfClosing("BitBtn2")) {
        SCOPED_TRACE(way.what);
        // Set as the opener sets it for a serial dialog, so the checks below can tell that the
        // batch still holds the link.
        form->state.RectMode = rect_mode::DialogOwnsLink;
        auto dialog = open();
        dialog->show();
        tick(*dialog, "cbACL1_SET_EN");
        click(*dialog, "bbtnOK");
        ASSERT_TRUE(form->WritesPending());
        // Drops the first write of range 1, leaving three of its four registers.
        takeWrites();
        // Zeroed so that the 1 checked below can only come from the end of the batch.
        form->state.SendNow = 0;
        way.close(*dialog);
        EXPECT_TRUE(dialog->isHidden());
        EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "the batch keeps the link";
        EXPECT_TRUE(form->Timer1->isActive());
        EXPECT_TRUE(form->WritesPending());
        // The loop is bounded, so a batch that never ends fails the checks instead of hanging the
        // test.
        for (int i = 0; i < 10 && form->WritesPending(); ++i)
            echo();
        EXPECT_EQ(takeWrites().size(), 3) << "the other registers of the range";
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
        EXPECT_EQ(form->state.SendNow, 1);
        EXPECT_FALSE(form->WritesPending());
        boxes.clear();
        // Stops Timer1 so that the next closing way starts from a quiet main window.
        DisableTimer(*form->Timer1);
    }
}

TEST_F(ACLSettingTest, EnterClicksNothingAndButtonsTakeNoFocus) {
    auto dialog = open();
    dialog->show();
    tick(*dialog, "cbACL1_SET_EN");
    auto* edit = child<QLineEdit>(*dialog, "edtACL1_Start_IP1");
    edit->setFocus();
    // Return in an octet edit must neither send the batch nor close the dialog.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    // Checks every push button: none is the default that Enter would press, and none takes focus
    // when clicked.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(test::TakesFocusOnClick(*button)) << button->objectName().toStdString();
    }
}

} // namespace
} // namespace qvn
