// The UDP console's IP and ACL settings dialogs: the payload each OK leaves for the scheduler,
// the fill from the last status reply and what it keeps for the parts not ticked, every OK that
// is refused with nothing sent, and how every way of closing hands the link back.
#include "shared/forms/FormKeeper.h"
#include "shared/forms/SpeedButton.h"
#include "shared/platform/Timers.h"
#include "shared/text/ValueConversion.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/udpconsole/dialogs/DialogStatus.h"
#include "udpconsole/core/AclSetPayload.h"
#include "udpconsole/forms/dialogs/ACL_Set.h"
#include "udpconsole/forms/dialogs/IP_Set.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"
#include "udpconsole/forms/main/UdpStatusPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qvn::udp {
namespace {

QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

QByteArray Zeros(int count) {
    return QByteArray(count, '\0');
}

// As if no status reply had come yet.
void ClearStatus(TMain_Form& form) {
    // Resets every status value, including the ACL ranges and ACL use that the ACL dialog fills
    // from.
    form.LastStatus = StatusDialogValues{};
    // The ACL dialog takes its device ID from this main-form edit, as AclDialogShowsTheStatus
    // shows, so it is cleared along with the status.
    form.TabSheet1->edtDeviceID->clear();
}

void TypeAddress(const std::array<QLineEdit*, 4>& edits, const char* address) {
    // Expects four dot-separated parts. An empty part, such as the third of "192.168..1", leaves
    // its edit empty, and the refusal cases rely on that.
    const QStringList octets = QString::fromLatin1(address).split(QLatin1Char('.'));
    for (size_t i = 0; i < 4; ++i)
        edits[i]->setText(octets[qsizetype(i)]);
}

// Range n's start and end edits (1-based n).
void TypeRange(TfrmACLSetting& d, int n, const char* start, const char* end) {
    // Each range holds eight edits: 0 to 3 are the start address and 4 to 7 the end. Because n is
    // 1-based, range 3 is edtACL[2].
    const auto& edits = d.edtACL[size_t(n - 1)];
    TypeAddress({edits[0], edits[1], edits[2], edits[3]}, start);
    TypeAddress({edits[4], edits[5], edits[6], edits[7]}, end);
}

// Returns only the start edits of range n. The end edits are read by indexing edtACL directly, as
// AclDialogShowsTheStatus does.
std::array<QLineEdit*, 4> StartEdits(TfrmACLSetting& d, int n) {
    const auto& edits = d.edtACL[size_t(n - 1)];
    return {edits[0], edits[1], edits[2], edits[3]};
}

// Keeps the edits' order, so a filled address compares against four octet strings and an unfilled
// one against four empty strings.
QStringList Texts(const std::array<QLineEdit*, 4>& edits) {
    QStringList texts;
    for (const QLineEdit* edit : edits)
        texts << edit->text();
    return texts;
}

class UdpAddressDialogsTest : public ::testing::Test {
protected:
    // Each test gets a new main form with both UDP ports 0, registered as Main_Form. SetStatus
    // fills it so the dialogs open with status addresses already shown.
    UdpAddressDialogsTest() {
        form = new TMain_Form(UdpPorts{0, 0});
        KeepUntilExit(form);
        Forms().Main_Form = form;
        SetStatus(*form);
        form->state.LoggedIn = 1; // the operator the dialogs send for
        // As the opener leaves it.
        form->state.RectMode = rect_mode::Paused;
    }
    ~UdpAddressDialogsTest() override { DestroyForms(); }

    // Looks at every check box in the dialog, not just the ones a case ticked, so after an OK it
    // proves that all of them were cleared.
    static bool anyTicked(QWidget& dialog) {
        for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isChecked())
                return true;
        return false;
    }

    TMain_Form* form = nullptr;
    // Collects the message and error boxes raised during a test. The refusal tests compare its
    // list with the single box they expect and clear it between cases.
    test::RecordingNotifier boxes;
};

// ---- IP settings ----------------------------------------------------------------------------

struct IpCase {
    const char* name;
    // Ticks boxes and types into the dialog before OK is pressed.
    std::function<void(TfrmIPSetting&)> operate;
    // The twelve bytes expected in IPSetData: IP address, then subnet mask, then gateway, four
    // bytes each, whatever order the groups were ticked in.
    QByteArray payload;
};

class IpPayloadTest : public UdpAddressDialogsTest, public ::testing::WithParamInterface<IpCase> {};

TEST_P(IpPayloadTest, OkLeavesIpSubnetGatewayForTheNextTick) {
    TfrmIPSetting dialog(*form);
    GetParam().operate(dialog);
    // Called directly, so the dialog need not be shown. The refusal tests click the button
    // instead, so they can see the dialog stay open.
    dialog.bbtnOKClick();
    EXPECT_EQ(form->state.IPSetData, GetParam().payload);
    // Nothing is sent yet: RectMode IpSetting is what makes the scheduler's next tick use
    // IPSetData.
    EXPECT_EQ(form->state.RectMode, rect_mode::IpSetting);
    EXPECT_FALSE(anyTicked(dialog)) << "the boxes are unticked after the OK";
}

INSTANTIATE_TEST_SUITE_P(
    Groups, IpPayloadTest,
    ::testing::Values(IpCase{"GatewayOnly",
                             [](TfrmIPSetting& d) {
                                 d.cbGW_SET_EN->setChecked(true);
                                 d.edtGW[3]->setText(QStringLiteral("254"));
                             },
                             Hex("C0A81E46 FFFFFF00 C0A81EFE")},
                      // Edits changed in a group left unticked are not sent, even when they could not be.
                      IpCase{"UntickedEditsAreNotUsed",
                             [](TfrmIPSetting& d) {
                                 TypeAddress(d.edtIP, "10.1.2.300");
                                 d.cbSM_SET_EN->setChecked(true);
                                 TypeAddress(d.edtSM, "255.255.0.0");
                             },
                             Hex("C0A81E46 FFFF0000 C0A81E01")},
                      // Octets typed with leading zeros, as the controller console shows them: decimal.
                      IpCase{"AllThreeInTheirOrder",
                             [](TfrmIPSetting& d) {
                                 for (QCheckBox* box : {d.cbIP_SET_EN, d.cbGW_SET_EN, d.cbSM_SET_EN})
                                     box->setChecked(true);
                                 // "010" is read as decimal 10 (0A), not octal, and "255" as FF,
                                 // which gives 0A0008FF.
                                 TypeAddress(d.edtIP, "010.000.008.255");
                                 TypeAddress(d.edtGW, "10.0.8.1");
                                 TypeAddress(d.edtSM, "255.255.248.0");
                             },
                             Hex("0A0008FF FFFFF800 0A000801")}),
    [](const ::testing::TestParamInfo<IpCase>& info) { return std::string(info.param.name); });

// The fill splits each status address across its four edits and leaves every box unticked.
TEST_F(UdpAddressDialogsTest, IpDialogShowsTheStatusAddresses) {
    TfrmIPSetting dialog(*form);
    EXPECT_EQ(Texts(dialog.edtIP), QStringList({"192", "168", "30", "70"}));
    EXPECT_EQ(Texts(dialog.edtGW), QStringList({"192", "168", "30", "1"}));
    EXPECT_EQ(Texts(dialog.edtSM), QStringList({"255", "255", "255", "0"}));
    EXPECT_FALSE(anyTicked(dialog));
}

// An address not received leaves its edits empty; an unticked group then sends what an earlier
// opening kept.
TEST_F(UdpAddressDialogsTest, IpDialogKeepsWhatAnEarlierOpeningShowed) {
    { TfrmIPSetting first(*form); }
    // The first dialog opened while the status held addresses, and what it kept lives in the main
    // form; the refusal test resets that through ipSetKept. Clearing the status now leaves only
    // what was kept.
    ClearStatus(*form);
    TfrmIPSetting dialog(*form);
    EXPECT_EQ(Texts(dialog.edtIP), QStringList({"", "", "", ""}));
    dialog.cbIP_SET_EN->setChecked(true);
    TypeAddress(dialog.edtIP, "192.168.30.71");
    dialog.bbtnOKClick();
    // Only the IP was typed, so 47 is the new 71. FFFFFF00 and C0A81E01 are the mask and gateway
    // kept from the first opening.
    EXPECT_EQ(form->state.IPSetData, Hex("C0A81E47 FFFFFF00 C0A81E01"));
}

TEST_F(UdpAddressDialogsTest, IpOkWithNothingTickedChangesNothing) {
    // A marker value: any payload the OK stored would replace AA.
    form->state.IPSetData = Hex("AA");
    TfrmIPSetting dialog(*form);
    TypeAddress(dialog.edtIP, "10.0.0.1");
    dialog.bbtnOKClick();
    // With no box ticked the OK does nothing: RectMode stays Paused, so the scheduler has no frame
    // to send.
    EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
    EXPECT_EQ(form->state.IPSetData, Hex("AA"));
}

// A second OK before the scheduler's tick replaces the payload waiting.
TEST_F(UdpAddressDialogsTest, IpOkBeforeTheTickReplacesThePayload) {
    TfrmIPSetting dialog(*form);
    dialog.cbGW_SET_EN->setChecked(true);
    dialog.edtGW[3]->setText(QStringLiteral("254"));
    dialog.bbtnOKClick();
    // The first OK unticked every box, so the gateway must be ticked again for the second OK to
    // count.
    dialog.cbGW_SET_EN->setChecked(true);
    dialog.edtGW[3]->setText(QStringLiteral("253"));
    dialog.bbtnOKClick();
    // FD is the second OK's 253. The first payload's FE is gone, because only one payload waits at
    // a time.
    EXPECT_EQ(form->state.IPSetData, Hex("C0A81E46 FFFFFF00 C0A81EFD"));
}

// An octet that is no number from 0 to 255 goes nowhere: the error box names it, nothing is
// stored, RectMode stays and the ticks stay.
TEST_F(UdpAddressDialogsTest, IpOctetsThatCannotBeSentAreRefused) {
    struct Case {
        const char* what;
        // When true, the case clears the status so that the unticked IP and mask groups have no
        // octets to repeat.
        bool noStatus;
        const char* gateway; // typed into the ticked gateway group
        const char* error;
    };
    const Case cases[] = {
        {"above 255", false, "192.168.30.256", "'256' is out of the octet's range 0 to 255"},
        {"far above 255", false, "192.168.300.1", "'300' is out of the octet's range 0 to 255"},
        {"negative", false, "192.168.30.-1", "'-1' is out of the octet's range 0 to 255"},
        {"a letter", false, "192.168.3O.1", "'3O' is not a valid integer value"},
        {"empty", false, "192.168..1", "'' is not a valid integer value"},
        // Before the first status reply the other groups have nothing kept to repeat.
        {"no status yet", true, "192.168.30.1", "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // Drops what earlier dialogs kept, so that a no-status case has nothing to fall back on.
        form->ipSetKept = {};
        if (c.noStatus)
            ClearStatus(*form);
        else
            SetStatus(*form);
        // Reset for every case, so that one case's outcome cannot change the next case's starting
        // point.
        form->state.RectMode = rect_mode::Paused;
        form->state.IPSetData = Hex("AA");
        TfrmIPSetting dialog(*form);
        // Shown so that isVisible() below can prove the refused OK did not close it.
        dialog.show();
        dialog.cbGW_SET_EN->setChecked(true);
        TypeAddress(dialog.edtGW, c.gateway);
        QTest::mouseClick(dialog.bbtnOK, Qt::LeftButton);
        // Expects exactly one Error box quoting the octet as typed. "3O" contains a letter O and
        // is no integer, while "-1" is an integer outside 0 to 255.
        EXPECT_EQ(boxes.boxes(), QList<test::RecordingNotifier::Box>(
                                     {{Notifier::Kind::Error, QString::fromLatin1(c.error)}}));
        EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
        EXPECT_EQ(form->state.IPSetData, Hex("AA"));
        EXPECT_TRUE(dialog.cbGW_SET_EN->isChecked());
        EXPECT_TRUE(dialog.isVisible());
    }
}

// ---- ACL settings ---------------------------------------------------------------------------

struct AclCase {
    const char* name;
    std::function<void(TfrmACLSetting&)> operate;
    // The bytes expected in ACLSetData. They are a three-character head (two mask digits, then the
    // ACL use digit), five ranges of start and end address at four bytes each, and the
    // ten-character device ID: 3 + 40 + 10 in all.
    QByteArray payload;
};

class AclPayloadTest : public UdpAddressDialogsTest, public ::testing::WithParamInterface<AclCase> {};

TEST_P(AclPayloadTest, OkLeavesMasksAndEveryPartForTheNextTick) {
    TfrmACLSetting dialog(*form);
    GetParam().operate(dialog);
    dialog.bbtnOKClick();
    EXPECT_EQ(form->state.ACLSetData, GetParam().payload);
    // Every part has a fixed width, so the size is the same in every case.
    EXPECT_EQ(form->state.ACLSetData.size(), AclSetPayloadSize);
    // AclSetting makes the scheduler's next tick send ACLSetData.
    EXPECT_EQ(form->state.RectMode, rect_mode::AclSetting);
    EXPECT_FALSE(anyTicked(dialog)) << "the boxes are unticked after the OK";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, AclPayloadTest,
    ::testing::Values(AclCase{"Range3Only",
                              [](TfrmACLSetting& d) {
                                  // Head "801": 8 is range 3's bit in the first mask digit, the
                                  // second digit is 0, and 1 is the status ACL use. Range 3's
                                  // bytes follow the 16 zero bytes of ranges 1 and 2.
                                  d.cbACL_SET_ENn[2]->setChecked(true);
                                  TypeRange(d, 3, "10.0.0.1", "10.0.0.254");
                              },
                              QByteArray("801") + Zeros(16) + Hex("0A000001 0A0000FE") + Zeros(16) +
                                  "0000000001"},
                      AclCase{"EverythingTicked",
                              [](TfrmACLSetting& d) {
                                  // Head "F70": the first digit adds ACL use 1 and ranges 1 to 3
                                  // (2, 4, 8), and the second adds ranges 4 and 5 (1, 2) and the
                                  // device ID (4). cbbACL index 0 sends a use digit of 0.
                                  d.cbACL_SET_EN->setChecked(true);
                                  d.cbbACL->setCurrentIndex(0);
                                  for (int n = 1; n <= 5; ++n) {
                                      d.cbACL_SET_ENn[size_t(n - 1)]->setChecked(true);
                                      const QByteArray start = "10.0." + QByteArray::number(n) + ".1";
                                      const QByteArray end = "10.0." + QByteArray::number(n) + ".254";
                                      TypeRange(d, n, start.constData(), end.constData());
                                  }
                                  d.cbDeviceID->setChecked(true);
                                  d.edtDeviceID->setText(QStringLiteral("0995500077"));
                              },
                              QByteArray("F70") +
                                  Hex("0A000101 0A0001FE 0A000201 0A0002FE 0A000301 0A0003FE 0A000401 "
                                      "0A0004FE 0A000501 0A0005FE") +
                                  "0995500077"},
                      AclCase{"DeviceIdOnly",
                              [](TfrmACLSetting& d) {
                                  // Head "041" carries only the device ID bit and the status use
                                  // digit 1. The typed digits replace the status device ID at the
                                  // end.
                                  d.cbDeviceID->setChecked(true);
                                  d.edtDeviceID->setText(QStringLiteral("1234567890"));
                              },
                              QByteArray("041") + Zeros(40) + "1234567890"},
                      AclCase{"AclUseOnly",
                              [](TfrmACLSetting& d) {
                                  // Head "100": the ACL use bit, with use digit 0 from index 0.
                                  // The ranges and the device ID 0000000001 repeat the status.
                                  d.cbACL_SET_EN->setChecked(true);
                                  d.cbbACL->setCurrentIndex(0);
                              },
                              QByteArray("100") + Zeros(40) + "0000000001"},
                      // Each range's bit in its mask: 4 and 5 in the second digit.
                      AclCase{"Ranges1And5",
                              [](TfrmACLSetting& d) {
                                  d.cbACL_SET_ENn[0]->setChecked(true);
                                  d.cbACL_SET_ENn[4]->setChecked(true);
                                  TypeRange(d, 1, "192.168.0.1", "192.168.0.254");
                                  TypeRange(d, 5, "172.16.0.0", "172.16.255.255");
                              },
                              QByteArray("221") + Hex("C0A80001 C0A800FE") + Zeros(24) +
                                  Hex("AC100000 AC10FFFF") + "0000000001"},
                      AclCase{"Range4Only", [](TfrmACLSetting& d) { d.cbACL_SET_ENn[3]->setChecked(true); },
                              QByteArray("011") + Zeros(40) + "0000000001"},
                      // A range or device ID changed but not ticked repeats the status, even when it could
                      // not be sent.
                      AclCase{"UntickedPartsRepeatTheStatus",
                              [](TfrmACLSetting& d) {
                                  // Range 2 and the device ID stay unticked, and the combo counts
                                  // only when its box is ticked. So none of these edits is read,
                                  // and the head "201" comes from range 1 alone.
                                  TypeRange(d, 2, "1.2.3.4", "5.6.7.999");
                                  d.edtDeviceID->setText(QStringLiteral("12"));
                                  d.cbbACL->setCurrentIndex(0);
                                  d.cbACL_SET_ENn[0]->setChecked(true);
                              },
                              QByteArray("201") + Zeros(40) + "0000000001"}),
    [](const ::testing::TestParamInfo<AclCase>& info) { return std::string(info.param.name); });

// The ACL use goes out as one digit whatever the status held: any value other than 0 as "1".
TEST_F(UdpAddressDialogsTest, AclUseIsOneDigit) {
    struct Case {
        int status;
        char sent;
    };
    // 0xFFFF is the largest quint16 status value; like 2 and 10, it shows as 사용 and sends '1'.
    for (const Case& c : {Case{0, '0'}, Case{1, '1'}, Case{2, '1'}, Case{10, '1'}, Case{0xFFFF, '1'}}) {
        SCOPED_TRACE(c.status);
        form->LastStatus.LastAclEnable = quint16(c.status);
        TfrmACLSetting dialog(*form);
        EXPECT_EQ(dialog.cbbACL->currentText(), c.status ? QStringLiteral("사용") : QStringLiteral("미사용"));
        // The ticked device ID lets the OK go through while the ACL use box stays unticked, so the
        // digit sent is the one the status filled.
        dialog.cbDeviceID->setChecked(true);
        dialog.bbtnOKClick();
        ASSERT_EQ(form->state.ACLSetData.size(), AclSetPayloadSize);
        // Index 2 is the head's third character, the ACL use digit.
        EXPECT_EQ(form->state.ACLSetData[2], c.sent);
    }
}

TEST_F(UdpAddressDialogsTest, AclDialogShowsTheStatus) {
    // AclRangeTexts holds the ten status addresses as text, start then end of each range: 0 and 1
    // are range 1, and 9 is the end of range 5.
    form->LastStatus.AclRangeTexts[0] = QStringLiteral("192.168.30.1");
    form->LastStatus.AclRangeTexts[1] = QStringLiteral("192.168.30.254");
    form->LastStatus.AclRangeTexts[9] = QStringLiteral("10.255.255.255");
    // The device ID is filled from the main form's edit, not from LastStatus.
    form->TabSheet1->edtDeviceID->setText(QStringLiteral("9753102486"));
    TfrmACLSetting dialog(*form);
    EXPECT_EQ(Texts(StartEdits(dialog, 1)), QStringList({"192", "168", "30", "1"}));
    const auto& range1 = dialog.edtACL[0];
    EXPECT_EQ(Texts({range1[4], range1[5], range1[6], range1[7]}), QStringList({"192", "168", "30", "254"}));
    const auto& range5 = dialog.edtACL[4];
    EXPECT_EQ(Texts({range5[4], range5[5], range5[6], range5[7]}), QStringList({"10", "255", "255", "255"}));
    EXPECT_EQ(dialog.edtDeviceID->text(), QStringLiteral("9753102486"));
    EXPECT_EQ(dialog.cbbACL->currentText(), QStringLiteral("사용"));
    EXPECT_FALSE(anyTicked(dialog));
}

// A range not received leaves its edits empty; an unticked range then sends what an earlier
// opening kept.
TEST_F(UdpAddressDialogsTest, AclDialogKeepsWhatAnEarlierOpeningShowed) {
    // Index 4 is the start of range 3, whose bytes come after the 16 bytes of ranges 1 and 2.
    form->LastStatus.AclRangeTexts[4] = QStringLiteral("10.0.0.1");
    { TfrmACLSetting first(*form); }
    // Emptying every range text leaves the second dialog only what the first opening kept.
    form->LastStatus.AclRangeTexts.fill(QString());
    TfrmACLSetting dialog(*form);
    EXPECT_EQ(Texts(StartEdits(dialog, 3)), QStringList({"", "", "", ""}));
    dialog.cbDeviceID->setChecked(true);
    dialog.edtDeviceID->setText(QStringLiteral("0000000002"));
    dialog.bbtnOKClick();
    // Head "041" is the device ID bit alone. 0A000001 is the kept range 3 start, and every other
    // range byte is zero.
    EXPECT_EQ(form->state.ACLSetData,
              QByteArray("041") + Zeros(16) + Hex("0A000001") + Zeros(20) + "0000000002");
}

TEST_F(UdpAddressDialogsTest, AclOkWithNothingTickedChangesNothing) {
    form->state.ACLSetData = Hex("AA");
    TfrmACLSetting dialog(*form);
    dialog.bbtnOKClick();
    EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
    EXPECT_EQ(form->state.ACLSetData, Hex("AA"));
}

// Typing stops at ten characters.
TEST_F(UdpAddressDialogsTest, DeviceIdTakesTenCharacters) {
    TfrmACLSetting dialog(*form);
    dialog.edtDeviceID->clear();
    // keyClicks types key by key, so the edit's limit drops the last two digits.
    QTest::keyClicks(dialog.edtDeviceID, QStringLiteral("123456789012"));
    EXPECT_EQ(dialog.edtDeviceID->text(), QStringLiteral("1234567890"));
}

// Each OK that would send a part of another length, or an address not typed, is refused: a
// message for a choice or device ID, the error box for an octet. Nothing is stored, RectMode
// stays and the ticks stay.
TEST_F(UdpAddressDialogsTest, AclPartsThatCannotBeSentAreRefused) {
    struct Case {
        const char* what;
        std::function<void(TfrmACLSetting&)> operate;
        Notifier::Kind kind;
        const char* text;
    };
    // The text expected for every refused device ID; cases with a null text expect it.
    const QString deviceId = QStringLiteral("Please, Enter 10 digits of 장비 ID");
    // Builds an operation that ticks the device ID and types id, so the device ID cases differ
    // only in their string.
    const auto typeId = [](const char* id) {
        return [id](TfrmACLSetting& d) {
            d.cbDeviceID->setChecked(true);
            d.edtDeviceID->setText(QString::fromLatin1(id));
        };
    };
    const Case cases[] = {
        {"ACL use not chosen",
         [](TfrmACLSetting& d) {
             d.cbACL_SET_EN->setChecked(true);
             // Index -1 leaves no choice in the combo. It is refused only because the ACL use box
             // is ticked.
             d.cbbACL->setCurrentIndex(-1);
         },
         Notifier::Kind::Message, "Please, Select ACL 사용 / 미사용"},
        {"device ID of nine digits", typeId("123456789"), Notifier::Kind::Message, nullptr},
        {"device ID of eleven digits", typeId("12345678901"), Notifier::Kind::Message, nullptr},
        {"device ID with hex letters", typeId("12345678AB"), Notifier::Kind::Message, nullptr},
        {"device ID empty", typeId(""), Notifier::Kind::Message, nullptr},
        // Not ticked, and no status has brought one to repeat.
        {"no device ID to repeat",
         [](TfrmACLSetting& d) {
             d.cbACL_SET_ENn[0]->setChecked(true);
             // The main form's device ID is also cleared before the dialog opens, so an unticked
             // device ID has no ten digits to repeat.
             d.edtDeviceID->clear();
         },
         Notifier::Kind::Message, nullptr},
        {"octet above 255",
         [](TfrmACLSetting& d) {
             d.cbACL_SET_ENn[1]->setChecked(true);
             TypeRange(d, 2, "10.0.0.1", "10.0.0.256");
         },
         Notifier::Kind::Error, "'256' is out of the octet's range 0 to 255"},
        {"octet empty",
         [](TfrmACLSetting& d) {
             d.cbACL_SET_ENn[1]->setChecked(true);
             TypeRange(d, 2, "10.0.0.1", "10.0..255");
         },
         Notifier::Kind::Error, "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        form->state.RectMode = rect_mode::Paused;
        form->state.ACLSetData = Hex("AA");
        // The case is chosen by name, because it needs the main form's device ID empty. Every
        // other case gets a full status, which also restores a device ID cleared by an earlier
        // case.
        if (QString::fromLatin1(c.what) == QStringLiteral("no device ID to repeat"))
            form->TabSheet1->edtDeviceID->clear();
        else
            SetStatus(*form);
        TfrmACLSetting dialog(*form);
        dialog.show();
        c.operate(dialog);
        // Records which boxes were ticked before the click, so the check afterwards covers exactly
        // those.
        QList<QCheckBox*> ticked;
        for (QCheckBox* box : dialog.findChildren<QCheckBox*>())
            if (box->isChecked())
                ticked << box;
        QTest::mouseClick(dialog.bbtnOK, Qt::LeftButton);
        // A null text stands for the device ID message.
        const QString text = c.text ? QString::fromUtf8(c.text) : deviceId;
        EXPECT_EQ(boxes.boxes(), QList<test::RecordingNotifier::Box>({{c.kind, text}}));
        EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
        EXPECT_EQ(form->state.ACLSetData, Hex("AA"));
        for (const QCheckBox* box : ticked)
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_TRUE(dialog.isVisible());
    }
}

// Before the first status reply the ranges have nothing kept: an OK goes out only with every
// range ticked and filled.
TEST_F(UdpAddressDialogsTest, AclBeforeTheFirstStatusNeedsEveryRange) {
    // With no status, the ranges have no text and no earlier opening has kept any.
    ClearStatus(*form);
    TfrmACLSetting dialog(*form);
    dialog.show();
    dialog.cbDeviceID->setChecked(true);
    dialog.edtDeviceID->setText(QStringLiteral("0000000003"));
    // The device ID is valid, but the unticked ranges have nothing to repeat, so an octet error is
    // raised and nothing is stored.
    QTest::mouseClick(dialog.bbtnOK, Qt::LeftButton);
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes().first().kind, Notifier::Kind::Error);
    EXPECT_EQ(form->state.RectMode, rect_mode::Paused);

    // Once all five ranges are ticked and filled, nothing needs repeating, and the same dialog's
    // next OK goes through.
    for (int n = 1; n <= 5; ++n) {
        dialog.cbACL_SET_ENn[size_t(n - 1)]->setChecked(true);
        TypeRange(dialog, n, "0.0.0.0", "0.0.0.0");
    }
    QTest::mouseClick(dialog.bbtnOK, Qt::LeftButton);
    EXPECT_EQ(form->state.ACLSetData, QByteArray("E70") + Zeros(40) + "0000000003");
    EXPECT_EQ(form->state.RectMode, rect_mode::AclSetting);
}

// The payload itself refuses every part that would change its length, should a caller not
// have checked first.
TEST(AclSetPayload, RefusesPartsOfAnotherLength) {
    // A part set that builds a full-size payload: every octet is "0", the device ID has ten digits
    // and nothing is ticked.
    AclSetParts sound;
    sound.DeviceId = QStringLiteral("0000000001");
    for (int n = 0; n < AclRangeCount; ++n)
        sound.starts[size_t(n)] = sound.ends[size_t(n)] = {"0", "0", "0", "0"};
    EXPECT_EQ(ACLSetPayload(sound).size(), AclSetPayloadSize);

    struct Case {
        const char* what;
        std::function<void(AclSetParts&)> change;
    };
    const Case cases[] = {
        {"ACL use not chosen",
         [](AclSetParts& p) {
             p.aclEnableTicked = true;
             p.AclEnable = -1;
         }},
        {"kept device ID short", [](AclSetParts& p) { p.DeviceId = QStringLiteral("000000001"); }},
        {"ticked device ID not digits",
         [](AclSetParts& p) {
             p.deviceIdTicked = true;
             p.DeviceId = QStringLiteral("00000000AB");
         }},
        {"octet above 255", [](AclSetParts& p) { p.ends[4][3] = QStringLiteral("256"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AclSetParts parts = sound;
        c.change(parts);
        // Each change on its own makes ACLSetPayload throw ConversionError rather than return a
        // payload of another size. This includes the unticked short device ID, which would be
        // repeated.
        EXPECT_THROW(ACLSetPayload(parts), ConversionError);
    }
}

// ---- Both -----------------------------------------------------------------------------------

using CloseAction = std::function<void(QDialog&)>;

// Finds the leave button by its object name, BitBtn2.
void ClickLeave(QDialog& dialog) {
    QTest::mouseClick(dialog.findChild<SpeedButton*>(QStringLiteral("BitBtn2")), Qt::LeftButton);
}
// Closes the dialog as the title bar's close button would, through close().
void TitleBar(QDialog& dialog) {
    dialog.close();
}
// The key goes to the dialog itself, where QDialog treats Esc as a reject.
void Escape(QDialog& dialog) {
    QTest::keyClick(&dialog, Qt::Key_Escape);
}

// One entry per dialog, so that the closing and Enter tests run the same cases on both.
struct Dialogs {
    const char* name;
    std::function<QDialog*(TMain_Form&)> open;
    std::function<void(QDialog&)> okTicked; // an OK that leaves a payload
    // The RectMode that OK leaves. It is asserted before closing, so each "after OK" case really
    // starts with a frame waiting.
    quint8 waiting;
};

const Dialogs BothDialogs[] = {
    {"IP", [](TMain_Form& f) { return new TfrmIPSetting(f); },
     [](QDialog& d) {
         // Ticking the IP group alone sends the status IP back, a valid payload that needs no
         // typing.
         auto& ip = static_cast<TfrmIPSetting&>(d);
         ip.cbIP_SET_EN->setChecked(true);
         ip.bbtnOKClick();
     },
     rect_mode::IpSetting},
    {"ACL", [](TMain_Form& f) { return new TfrmACLSetting(f); },
     [](QDialog& d) {
         // ACL use is ticked with the status choice, which is likewise valid without typing.
         auto& acl = static_cast<TfrmACLSetting&>(d);
         acl.cbACL_SET_EN->setChecked(true);
         acl.bbtnOKClick();
     },
     rect_mode::AclSetting},
};

// Every way of closing, with or without an OK whose frame has not gone out yet, gives the link
// back to polling: the scheduler runs, and its next tick sends a status request, not the frame.
TEST_F(UdpAddressDialogsTest, EveryWayOfClosingGivesPollingBack) {
    struct Case {
        const char* way;
        CloseAction close;
        bool okFirst;
    };
    const Case cases[] = {
        {"나가기", ClickLeave, false},  {"나가기 after OK", ClickLeave, true},
        {"title bar", TitleBar, false}, {"title bar after OK", TitleBar, true},
        {"Esc", Escape, false},         {"Esc after OK", Escape, true},
    };
    for (const Dialogs& kind : BothDialogs) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.way);
            form->state.RectMode = rect_mode::Paused;
            // Stopped first, so that isActive() after the close shows the close itself restarted
            // Timer1.
            DisableTimer(*form->Timer1);
            std::unique_ptr<QDialog> dialog(kind.open(*form));
            dialog->show();
            if (c.okFirst) {
                kind.okTicked(*dialog);
                ASSERT_EQ(form->state.RectMode, kind.waiting);
            }
            c.close(*dialog);
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
            EXPECT_TRUE(form->Timer1->isActive());
            // Cleared so the check below sees only what this one tick wrote.
            form->Memo2->clear();
            // Runs the tick by hand instead of waiting for Timer1.
            form->scheduler.tick();
            // The tick must write the status request frame, not the IP or ACL frame that was
            // waiting before the close.
            EXPECT_TRUE(form->Memo2->toPlainText().contains(QStringLiteral("CCCCAAAA00421253")))
                << form->Memo2->toPlainText().toStdString();
        }
    }
    // Leaves Timer1 stopped so it cannot fire after the test ends.
    DisableTimer(*form->Timer1);
}

// No button is a default one: Enter in a field clicks nothing, and a click takes no focus.
TEST_F(UdpAddressDialogsTest, EnterClicksNothing) {
    for (const Dialogs& kind : BothDialogs) {
        SCOPED_TRACE(kind.name);
        form->state.RectMode = rect_mode::Paused;
        std::unique_ptr<QDialog> dialog(kind.open(*form));
        dialog->show();
        // A default or auto-default button would be pressed by Enter. A button that takes focus on
        // a click could become the focused one.
        for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
            EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
            EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
            EXPECT_FALSE(test::TakesFocusOnClick(*button)) << button->objectName().toStdString();
        }
        // Every box is ticked, so if Enter reached OK it would store a payload or raise a box, and
        // the checks below would fail.
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            box->setChecked(true);
        auto* field = dialog->findChildren<QLineEdit*>().first();
        field->setFocus();
        // Sends both Return and the keypad Enter.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(field, Qt::Key_Enter);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(form->state.RectMode, rect_mode::Paused);
        EXPECT_TRUE(boxes.boxes().isEmpty());
    }
}

} // namespace
} // namespace qvn::udp
