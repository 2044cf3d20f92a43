// The IP settings dialog: the fill from the record read, the whole record its OK sends for
// ticked and unticked blocks, "기본값 " and "전체해제 ", the barcode, the refusals that keep a
// wrong address off the wire, the kept values after an acknowledged write, and every way out.
#include "OperatingDialogFixture.h"
#include "console/core/ControllerRecords.h"
#include "console/forms/dialogs/IP_Set.h"
#include "tests/support/ClosingWays.h"
#include "tests/support/Keyboard.h"

#include <QGroupBox>
#include <QTest>

#include <optional>

namespace qvn {
namespace {

// MAC 00.1A.2B.3C.4D.5E, IP 192.168.50.05, mask 255.255.255.0, gateway 192.168.50.1; manager 1
// 10.0.0.1 with Set and Trap (06), manager 2 10.0.0.2 with every bit (FF: bits 3-7 unused), the
// others 0.0.0.0 without rights.
const char* const ReadRecord = "001a2b3c4d5e c0a83205 ffffff00 c0a83201"
                               "0a00000106 0a000002ff 0000000000 0000000000 0000000000";
// Drives TfrmIPSetting through OperatingDialogFixture on a serial link, with ReadRecord parsed
// into the form's IPSetTexts before each test. Each OK builds one PDU: Head, then the MAC, IP,
// mask and gateway, then five manager blocks of four address bytes and a rights byte. That is 6 +
// 3×4 + 5×5 = 43 bytes after Head, 48 in all. takeFrames strips each link's framing so serial and
// TCP writes compare as the same PDU. A sent record stays pending in SentFrameCopy and
// PartialUpdate until an FC_NETWORK reply through acknowledge ends it, and only result 1 updates
// IPSetTexts, from which later OKs and openings fill.
const char* const Head = "0147002c02";

class IPSettingTest : public test::OperatingDialogFixture {
protected:
    IPSettingTest() : OperatingDialogFixture(ConnSerial) { readRecord(ReadRecord); }

    void readRecord(const char* hex) {
        // An ASSERT inside a void helper ends only the helper, not the test; the constructor
        // relies on the parse succeeding.
        ASSERT_TRUE(ParseIPSetRecord(QByteArray::fromHex(hex), form->state.IPSetTexts));
    }
    std::unique_ptr<TfrmIPSetting> open() { return std::make_unique<TfrmIPSetting>(*form); }

    // The PDUs that reached the wire since the last call, on either link.
    QList<QByteArray> takeFrames() {
        QList<QByteArray> pdus;
        // The last two bytes of a serial frame, its CRC, are dropped.
        for (const QByteArray& frame : serial->written)
            pdus << frame.left(frame.size() - 2);
        // The first six bytes of a TCP frame are its header.
        for (const QByteArray& frame : tcp->written)
            pdus << frame.mid(6);
        serial->written.clear();
        tcp->written.clear();
        return pdus;
    }

    void acknowledge(int result) {
        form->state.ReplyFunction = FC_NETWORK;
        // The result goes in as a raw byte after the three fixed bytes.
        form->state.RecvData = QByteArray::fromHex("000202") + QByteArray(1, char(result));
        form->TakeReply();
    }

    // Edit names are the prefix plus 1 to n: edtIP with four texts fills edtIP1 to edtIP4.
    static void typeBlock(QWidget& dialog, const char* prefix, const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            type(dialog, (std::string(prefix) + std::to_string(i + 1)).c_str(), texts[i]);
    }

    // QByteArray::fromHex skips the spaces that group the blocks.
    static QByteArray record(const char* hex) { return QByteArray::fromHex(QByteArray(Head) + hex); }
};

// The nine ticks that decide which blocks OK takes from the edits instead of the record.
const QStringList EnableBoxes{"cbIP_SET_EN",   "cbGW_SET_EN",   "cbSM_SET_EN",
                              "cbMAC_SET_EN",  "cbSIP1_SET_EN", "cbSIP2_SET_EN",
                              "cbSIP3_SET_EN", "cbSIP4_SET_EN", "cbSIP5_SET_EN"};

TEST_F(IPSettingTest, FillShowsTheRecordsPartsAndRights) {
    auto dialog = open();
    // Octets show with two digits, as 05 and 01, and MAC bytes in upper-case hex.
    const std::pair<const char*, const char*> shownTexts[] = {
        {"edtIP1", "192"},      {"edtIP4", "05"},       {"edtSM1", "255"},
        {"edtGW4", "01"},       {"edtMAC1", "00"},      {"edtMAC6", "5E"},
        {"edtSnmp1_ip1", "10"}, {"edtSnmp2_ip4", "02"}, {"edtSnmp5_ip4", "00"},
    };
    for (const auto& [edit, text] : shownTexts)
        EXPECT_EQ(shown(*dialog, edit), QString::fromLatin1(text)) << edit;
    // In the rights byte, bit 0 is Get, bit 1 Set and bit 2 Trap. Manager 1's 06 therefore ticks
    // Set and Trap but not Get, and manager 3's 05 below ticks Get and Trap.
    const std::pair<const char*, bool> rights[] = {
        {"cbSnmpGet1", false}, {"cbSnmpSet1", true},  {"cbSnmpTrap1", true}, {"cbSnmpGet2", true},
        {"cbSnmpSet2", true},  {"cbSnmpTrap2", true}, {"cbSnmpGet3", false},
    };
    for (const auto& [box, set] : rights)
        EXPECT_EQ(ticked(*dialog, box), set) << box;
    // Every opening starts with no block ticked.
    for (const QString& box : EnableBoxes)
        EXPECT_FALSE(ticked(*dialog, box.toLatin1().constData())) << box.toStdString();
    EXPECT_TRUE(child<QGroupBox>(*dialog, "FlatGroupBox3")->isHidden());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("IP 설정 "));
}

// One frame of 48 bytes: the ticked blocks from the edits, every other block as read, with the
// access bits 3-7 dropped and the octets' leading zeros gone.
TEST_F(IPSettingTest, OkSendsTheWholeRecordWithTickedBlocksFromTheEdits) {
    // ReadRecord as it goes back out: manager 2's FF becomes 07, with only its three rights bits.
    const char* const Kept = "001a2b3c4d5e c0a83205 ffffff00 c0a83201"
                             "0a00000106 0a00000207 0000000000 0000000000 0000000000";
    struct Case {
        const char* what;
        std::function<void(QWidget&)> edit;
        const char* record; // empty: nothing sent
    };
    const Case cases[] = {
        {"nothing ticked", [](QWidget&) {}, ""},
        {"unticked edits are not sent",
         [](QWidget& d) {
             typeBlock(d, "edtIP", {"10", "0", "0", "7"});
         },
         ""},
        {"IP address",
         [](QWidget& d) {
             tick(d, "cbIP_SET_EN");
             typeBlock(d, "edtIP", {"10", "0", "0", "7"});
         },
         "001a2b3c4d5e 0a000007 ffffff00 c0a83201 0a00000106 0a00000207 0000000000 0000000000 0000000000"},
        {"gateway and mask, typed with zeros",
         [](QWidget& d) {
             tick(d, "cbGW_SET_EN");
             tick(d, "cbSM_SET_EN");
             typeBlock(d, "edtGW", {"010", "001", "002", "254"});
             typeBlock(d, "edtSM", {"255", "255", "0", "0"});
         },
         "001a2b3c4d5e c0a83205 ffff0000 0a0102fe 0a00000106 0a00000207 0000000000 0000000000 0000000000"},
        {"MAC in either case",
         [](QWidget& d) {
             tick(d, "cbMAC_SET_EN");
             typeBlock(d, "edtMAC", {"02", "5a", "C3", "f", "FF", "10"});
         },
         "025ac30fff10 c0a83205 ffffff00 c0a83201 0a00000106 0a00000207 0000000000 0000000000 0000000000"},
        {"manager 3 with its rights",
         [](QWidget& d) {
             tick(d, "cbSIP3_SET_EN");
             typeBlock(d, "edtSnmp3_ip", {"172", "16", "0", "9"});
             tick(d, "cbSnmpGet3");
             tick(d, "cbSnmpTrap3");
         },
         "001a2b3c4d5e c0a83205 ffffff00 c0a83201 0a00000106 0a00000207 ac10000905 0000000000 0000000000"},
        {"rights of an unticked manager are not sent", [](QWidget& d) { tick(d, "cbSnmpGet4"); }, ""},
        {"unticked manager keeps its rights when another block is sent",
         [](QWidget& d) {
             tick(d, "cbSnmpGet1");
             tick(d, "cbIP_SET_EN");
         },
         Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = open();
        c.edit(*dialog);
        click(*dialog, "bbtnOK");
        // An empty expected record means OK sends no frame.
        if (QByteArray(c.record).isEmpty()) {
            EXPECT_TRUE(takeFrames().isEmpty());
        } else {
            const QList<QByteArray> frames = takeFrames();
            ASSERT_EQ(frames.size(), 1);
            EXPECT_EQ(frames[0].size(), 48);
            EXPECT_EQ(frames[0], record(c.record));
            EXPECT_EQ(form->state.SentFrameCopy, frames[0]);
            EXPECT_EQ(form->state.PartialUpdate, 1);
        }
        // After OK, every block is unticked again, whether or not anything was sent.
        for (const QString& box : EnableBoxes)
            EXPECT_FALSE(ticked(*dialog, box.toLatin1().constData())) << box.toStdString();
        EXPECT_TRUE(boxes.boxes().isEmpty());
        // The record's setting ends, unanswered, before the next case's OK.
        form->state.PartialUpdate = 0;
        form->state.SentFrameCopy.clear();
        answered();
    }
}

TEST_F(IPSettingTest, DefaultsThenOkSendTheDefaultsWithTheMacAsRead) {
    auto dialog = open();
    // The defaults fill the MAC edits with the default MAC but leave its block unticked, so this
    // OK sends the MAC as read.
    click(*dialog, "btnDefault");
    EXPECT_FALSE(ticked(*dialog, "cbMAC_SET_EN"));
    EXPECT_EQ(shown(*dialog, "edtMAC1"), QStringLiteral("02"));
    click(*dialog, "bbtnOK");
    EXPECT_EQ(takeFrames(),
              QList<QByteArray>{record("001a2b3c4d5e c0a8325c ffffff00 c0a83201"
                                       "c0a8325807 c0a8325900 c0a8325a00 c0a8325b00 c0a8325c00")});
    // A successful reply ends the setting before the second OK.
    acknowledge(1);

    // With the MAC block ticked as well, the vendor's default MAC goes out.
    click(*dialog, "btnDefault");
    tick(*dialog, "cbMAC_SET_EN");
    click(*dialog, "bbtnOK");
    EXPECT_EQ(takeFrames(),
              QList<QByteArray>{record("025ac3feff10 c0a8325c ffffff00 c0a83201"
                                       "c0a8325807 c0a8325900 c0a8325a00 c0a8325b00 c0a8325c00")});
}

TEST_F(IPSettingTest, UntickAllThenOkSendsNothing) {
    auto dialog = open();
    click(*dialog, "btnDefault");
    tick(*dialog, "cbMAC_SET_EN");
    // Unticks the nine block ticks but leaves the manager rights alone.
    click(*dialog, "btnAllCheck");
    for (const QString& box : EnableBoxes)
        EXPECT_FALSE(ticked(*dialog, box.toLatin1().constData())) << box.toStdString();
    EXPECT_TRUE(ticked(*dialog, "cbSnmpGet1")) << "the rights stay";
    click(*dialog, "bbtnOK");
    EXPECT_TRUE(takeFrames().isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A text that would send another address than the one typed, or none at all, ends the OK with
// the error box: nothing on the wire, the ticks stay for the operator to mend the text.
TEST_F(IPSettingTest, TextsThatCannotBeSentAreRefused) {
    struct Case {
        const char* box;
        const char* edit;
        const char* text;
        const char* error;
    };
    // A MAC byte must be one or two hex digits, so 0FF is refused even though its value fits in a
    // byte. An empty octet is refused as a non-integer.
    const Case cases[] = {
        {"cbIP_SET_EN", "edtIP1", "300", "'300' is out of the octet's range 0 to 255"},
        {"cbIP_SET_EN", "edtIP4", "256", "'256' is out of the octet's range 0 to 255"},
        {"cbGW_SET_EN", "edtGW2", "abc", "'abc' is not a valid integer value"},
        {"cbSM_SET_EN", "edtSM3", "", "'' is not a valid integer value"},
        {"cbMAC_SET_EN", "edtMAC1", "1FF", "'1FF' is not a valid MAC byte (one or two hexadecimal digits)"},
        {"cbMAC_SET_EN", "edtMAC6", "0FF", "'0FF' is not a valid MAC byte (one or two hexadecimal digits)"},
        {"cbMAC_SET_EN", "edtMAC2", "G0", "'G0' is not a valid MAC byte (one or two hexadecimal digits)"},
        {"cbSIP2_SET_EN", "edtSnmp2_ip1", "999", "'999' is out of the octet's range 0 to 255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit + std::string(" \"") + c.text + '"');
        auto dialog = open();
        // The IP block is ticked as well, so one refused block stops the frame that the other
        // ticked block would have made.
        tick(*dialog, "cbIP_SET_EN");
        tick(*dialog, c.box);
        type(*dialog, c.edit, QString::fromLatin1(c.text));
        click(*dialog, "bbtnOK");
        EXPECT_TRUE(takeFrames().isEmpty());
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Error);
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromLatin1(c.error)});
        EXPECT_TRUE(ticked(*dialog, c.box));
        EXPECT_TRUE(ticked(*dialog, "cbIP_SET_EN"));
        EXPECT_TRUE(form->state.SentFrameCopy.isEmpty());
        boxes.clear();
    }
}

// Before any record was read there is nothing to send back for an unticked block.
TEST_F(IPSettingTest, WithoutARecordReadOnlyAllBlocksTickedCanBeSent) {
    // With both records emptied, the unticked blocks have no values to send back.
    form->state.IPSetTexts = {};
    form->state.IPSetKept = {};
    auto dialog = open();
    tick(*dialog, "cbIP_SET_EN");
    typeBlock(*dialog, "edtIP", {"10", "0", "0", "7"});
    click(*dialog, "bbtnOK");
    EXPECT_TRUE(takeFrames().isEmpty());
    // The unticked MAC block falls back to an empty text, which is refused even though the IP
    // block is ticked and valid.
    EXPECT_EQ(boxes.texts(), QStringList{"'' is not a valid MAC byte (one or two hexadecimal digits)"});
}

// The controller took the record: a second OK that leaves the IP block unticked sends the
// address just written, not the one read at opening. A refused write changes nothing.
TEST_F(IPSettingTest, AcknowledgedWriteBecomesTheKeptRecord) {
    auto dialog = open();
    tick(*dialog, "cbIP_SET_EN");
    typeBlock(*dialog, "edtIP", {"10", "0", "0", "7"});
    click(*dialog, "bbtnOK");
    ASSERT_EQ(takeFrames().size(), 1);
    acknowledge(1);
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    // The written address is kept in the two-digit octet form.
    EXPECT_EQ(form->state.IPSetTexts.IpText, QByteArray("10.00.00.07"));

    tick(*dialog, "cbGW_SET_EN");
    typeBlock(*dialog, "edtGW", {"10", "0", "0", "1"});
    click(*dialog, "bbtnOK");
    const QList<QByteArray> second = takeFrames();
    ASSERT_EQ(second.size(), 1);
    // Offset 11 is Head's 5 bytes plus the 6 of the MAC, so the IP starts there. Offset 19 adds
    // the IP's and mask's 4 bytes each, so the gateway starts there.
    EXPECT_EQ(second[0].mid(11, 4), QByteArray::fromHex("0a000007"));
    EXPECT_EQ(second[0].mid(19, 4), QByteArray::fromHex("0a000001"));

    acknowledge(2);
    EXPECT_EQ(boxes.texts(), (QStringList{" Setting Sucess!!", " Setting Fail!!"}));
    tick(*dialog, "cbSM_SET_EN");
    // The previous OK unticked every block, so this gateway text is not sent; the gateway comes
    // from the record.
    typeBlock(*dialog, "edtGW", {"1", "2", "3", "4"});
    click(*dialog, "bbtnOK");
    const QList<QByteArray> third = takeFrames();
    ASSERT_EQ(third.size(), 1);
    EXPECT_EQ(third[0].mid(19, 4), QByteArray::fromHex("c0a83201")) << "the refused gateway is not kept";

    // A later opening shows what the controller holds.
    auto reopened = open();
    EXPECT_EQ(shown(*reopened, "edtIP1"), QStringLiteral("10"));
    EXPECT_EQ(shown(*reopened, "edtIP4"), QStringLiteral("07"));
}

TEST_F(IPSettingTest, BarcodeOfSixHexPairsFillsTheMacEdits) {
    struct Case {
        const char* barcode;
        std::optional<QStringList> mac; // empty: refused
    };
    const Case cases[] = {
        {"02:5A:C3:FE:FF:10", QStringList{"02", "5A", "C3", "FE", "FF", "10"}},
        {"02-5a-c3-12-34-56", QStringList{"02", "5a", "c3", "12", "34", "56"}},
        {"025AC3FEFF10", std::nullopt},
        {"02:5A:C3:FE:FF", std::nullopt},
        {"02:5A:C3:FE:FF:1", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barcode);
        auto dialog = open();
        type(*dialog, "edtBCode", QString::fromLatin1(c.barcode));
        click(*dialog, "Button_Mac");
        // A refused barcode leaves the MAC edits as read.
        const QStringList expected = c.mac.value_or(QStringList{"00", "1A", "2B", "3C", "4D", "5E"});
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(shown(*dialog, ("edtMAC" + std::to_string(i + 1)).c_str()), expected[i]);
        EXPECT_EQ(ticked(*dialog, "cbMAC_SET_EN"), c.mac.has_value());
        if (c.mac) {
            EXPECT_TRUE(boxes.boxes().isEmpty());
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1);
            // A refused barcode reports with a message box, not an error box.
            EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Message);
        }
        EXPECT_TRUE(takeFrames().isEmpty());
        boxes.clear();
    }
}

// On TCP polling runs while the dialog is open; the OK takes the link just before it sends.
TEST_F(IPSettingTest, OkOnTcpTakesTheLinkAndSendsWithTheHeader) {
    form->state.ConnMode = ConnTcp;
    form->state.RectMode = rect_mode::Poll;
    auto dialog = open();
    tick(*dialog, "cbIP_SET_EN");
    click(*dialog, "bbtnOK");
    // On TCP the OK takes the link from polling before it writes.
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    ASSERT_EQ(tcp->written.size(), 1);
    // Bytes 2 to 5 of the TCP header hold 0x30, which is 48, the size of the PDU that follows.
    EXPECT_EQ(tcp->written[0].mid(2, 4), QByteArray::fromHex("00000030"));
    EXPECT_EQ(tcp->written[0].mid(6), record("001a2b3c4d5e c0a83205 ffffff00 c0a83201 0a00000106 0a00000207"
                                             "0000000000 0000000000 0000000000"));
    EXPECT_EQ(form->state.RetryCount, 3);
    EXPECT_EQ(form->state.SendNow, 1);
}

TEST_F(IPSettingTest, EveryWayOfClosingGivesTheLinkBack) {
    for (quint8 link : {ConnSerial, ConnTcp}) {
        // Every closing way given by the helper, with BitBtn2 as the cancel button.
        for (const test::ClosingWay& way : test::WaysOfClosing("BitBtn2")) {
            SCOPED_TRACE(std::string(way.what) + (link == ConnSerial ? " serial" : " tcp"));
            form->state.ConnMode = link;
            form->state.RectMode = link == ConnSerial ? rect_mode::DialogOwnsLink : rect_mode::Poll;
            auto dialog = open();
            dialog->show();
            tick(*dialog, "cbIP_SET_EN");
            // An OK first makes the dialog hold the link on both links, as the assert checks,
            // before it is closed.
            click(*dialog, "bbtnOK");
            ASSERT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
            form->state.SendNow = 0;
            way.close(*dialog);
            EXPECT_TRUE(dialog->isHidden());
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
            EXPECT_EQ(form->state.SendNow, 1);
            EXPECT_TRUE(form->Timer1->isActive());
            // The timer is stopped, the frames drained and the pending setting acknowledged, so
            // the next iteration starts from a quiet link.
            DisableTimer(*form->Timer1);
            takeFrames();
            acknowledgeRecord();
        }
    }
}

// Enter in an edit clicks nothing, and a click on a button takes no focus, so the edit keeps its text.
TEST_F(IPSettingTest, EnterClicksNothingAndButtonsTakeNoFocus) {
    auto dialog = open();
    dialog->show();
    tick(*dialog, "cbIP_SET_EN");
    auto* edit = child<QLineEdit>(*dialog, "edtIP1");
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    // Both the main Return key and the keypad Enter are tried.
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_TRUE(takeFrames().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    // No button may be a default or auto-default, which Enter could press, and none may take focus
    // on a click.
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(test::TakesFocusOnClick(*button)) << button->objectName().toStdString();
    }
}

} // namespace
} // namespace qvn
