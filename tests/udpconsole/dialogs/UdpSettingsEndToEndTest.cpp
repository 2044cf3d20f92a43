// The settings dialogs against the simulator: the operator opens the dialog from the toolbar,
// ticks and sends, sees the success box, leaves, and the next status reply shows the change. An
// acknowledgement lost or repeated on the way still gives each setting one box.
#include "shared/forms/FormKeeper.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "udpconsole/forms/dialogs/ACL_Set.h"
#include "udpconsole/forms/dialogs/Alarm_Define.h"
#include "udpconsole/forms/dialogs/Alarm_Point.h"
#include "udpconsole/forms/dialogs/IP_Set.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"
#include "udpconsole/forms/main/UdpStatusPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <functional>

namespace qvn::udp {
namespace {

constexpr int WaitMs = 5000;
const QString Success = QStringLiteral(" Setting Sucess!!");

using test::FreeUdpPort;

class UdpSettingsEndToEnd : public ::testing::Test {
protected:
    ~UdpSettingsEndToEnd() override { DestroyForms(); }

    // The simulator (with more arguments after its link) and the main window on address,
    // connected, with a first status reply in.
    void start(const QString& address, const QStringList& more = {}) {
        const quint16 simPort = FreeUdpPort(QHostAddress(address));
        ASSERT_NE(simPort, 0);
        ASSERT_TRUE(sim.start(
            QStringList{QStringLiteral("--udp"), QStringLiteral("%1:%2").arg(address).arg(simPort)} + more,
            1));
        form = new TMain_Form(UdpPorts{FreeUdpPort(QHostAddress(address)), simPort});
        KeepUntilExit(form);
        Forms().Main_Form = form;
        form->edtHostIP->setText(address);
        form->LogIn_Pass();
        form->IP_ReadClick();
        form->CBoxLAdressen->addItem(address);
        form->CBoxLAdressen->setCurrentIndex(form->CBoxLAdressen->count() - 1);
        form->CBoxLAdressenChange();
        form->btnConnectClick();
        ASSERT_TRUE(form->IdUDPServer1.isBound());
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->LastStatus.SettingWords[5] != 0; }, WaitMs));
    }

    // Opens a dialog with opener and runs operate on it while it is shown modally; then the
    // operator sends with "설정 " (ok), waits for the success box and leaves with "나가기 " (leave).
    void sendFrom(void (TMain_Form::*opener)(), const std::function<void(QDialog&)>& operate,
                  const char* ok = "BitBtnOK", const char* leave = "BitBtnCancel") {
        boxes.clear();
        bool acknowledged = false;
        quint8 whileOpen = 0;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            whileOpen = form->state.RectMode;
            operate(*dialog);
            QTest::mouseClick(dialog->findChild<SpeedButton*>(QString::fromLatin1(ok)), Qt::LeftButton);
            acknowledged = QTest::qWaitFor([&] { return boxes.texts().contains(Success); }, WaitMs);
            QTest::mouseClick(dialog->findChild<SpeedButton*>(QString::fromLatin1(leave)), Qt::LeftButton);
        });
        (form->*opener)();
        EXPECT_EQ(whileOpen, rect_mode::Paused);
        EXPECT_TRUE(acknowledged) << form->memo1->toPlainText().toStdString();
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
        EXPECT_TRUE(form->Timer1->isActive());
    }

    // Waits for a status reply received after now.
    bool nextStatusReply(const std::function<bool()>& shows) { return QTest::qWaitFor(shows, WaitMs); }

    test::SimProcess sim;
    TMain_Form* form = nullptr;
    test::RecordingNotifier boxes;
};

TEST_F(UdpSettingsEndToEnd, OperatingSettingsShowInTheNextStatusReply) {
    start(QStringLiteral("127.0.0.214"));
    const auto& words = form->LastStatus.SettingWords;
    ASSERT_EQ(words[6], 540);
    ASSERT_EQ(words[8], 2);

    sendFrom(&TMain_Form::btnSettingClick, [](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("ckbFLV"))->setChecked(true);
        dialog.findChild<SpinField*>(QStringLiteral("mskFLV"))->setText(QStringLiteral("55.3"));
        dialog.findChild<QCheckBox*>(QStringLiteral("ckbB_CAPA"))->setChecked(true);
        dialog.findChild<QComboBox*>(QStringLiteral("cbbB_CAPA"))->setCurrentIndex(4);
        dialog.findChild<QCheckBox*>(QStringLiteral("ckbTC_L2"))->setChecked(true);
        dialog.findChild<SpinField*>(QStringLiteral("mskTC_L2"))->setText(QStringLiteral("-7"));
        // Ticked without a choice: not sent.
        dialog.findChild<QCheckBox*>(QStringLiteral("ckbBMT"))->setChecked(true);
    });
    EXPECT_TRUE(form->Memo2->toPlainText().contains(QStringLiteral("CCCCAAAA00985678200A")))
        << form->Memo2->toPlainText().toStdString();

    ASSERT_TRUE(nextStatusReply([&] { return words[6] == 553; }));
    EXPECT_EQ(words[8], 4);
    EXPECT_EQ(words[39], 0xFFF9);
    EXPECT_EQ(words[7], 560) << "an item not ticked keeps its value";
    EXPECT_EQ(words[14], 0) << "the test command not chosen was not sent";
    EXPECT_EQ(form->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edtFLV"))->text(),
              QStringLiteral("55.3 V"));

    // The next opening shows the new values.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(dialog->findChild<SpinField*>(QStringLiteral("mskFLV"))->text(),
                      QStringLiteral("55.3"));
            EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("cbbB_CAPA"))->currentText(),
                      QStringLiteral("200AH"));
            dialog->close();
        }
    });
    form->btnSettingClick();
    form->btnConnectClick();
}

// The test command acts on the controller: started, the charge mode shows the test; stopped, it
// shows the charge mode again.
TEST_F(UdpSettingsEndToEnd, BatteryTestStartsAndStops) {
    start(QStringLiteral("127.0.0.216"));
    const auto& words = form->LastStatus.SettingWords;
    auto* chargeMode = form->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edtChMode"));
    ASSERT_EQ(chargeMode->text(), QStringLiteral("A_FL"));

    for (const char* command : {"시험 시작", "시험 중지"}) {
        sendFrom(&TMain_Form::btnSettingClick, [&](QDialog& dialog) {
            dialog.findChild<QCheckBox*>(QStringLiteral("ckbBMT"))->setChecked(true);
            auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cbbBMT"));
            list->setCurrentIndex(list->findText(QString::fromUtf8(command)));
        });
        const bool running = QString::fromUtf8(command) == QStringLiteral("시험 시작");
        ASSERT_TRUE(nextStatusReply([&] { return (words[14] != 0) == running; })) << command;
        EXPECT_EQ(chargeMode->text(), running ? QStringLiteral("B_TEST") : QStringLiteral("A_FL"));
    }
    form->btnConnectClick();
}

TEST_F(UdpSettingsEndToEnd, AlarmMasksShowInTheNextStatusReply) {
    start(QStringLiteral("127.0.0.215"));
    const auto& words = form->LastStatus.SettingWords;
    ASSERT_EQ(words[1], 0x3F);

    sendFrom(&TMain_Form::btnAlarmSetClick, [](QDialog& dialog) {
        auto& alarms = static_cast<TfrmAlarmDefine&>(dialog);
        alarms.checkLists[0]->item(1)->setCheckState(Qt::Unchecked); // AC VOLT LOW
        alarms.checkLists[1]->item(4)->setCheckState(Qt::Unchecked); // LOAD NFB1 OFF
        alarms.checkLists[4]->item(1)->setCheckState(Qt::Unchecked); // RECT #2 FAIL
    });
    EXPECT_TRUE(form->Memo2->toPlainText().contains(QStringLiteral("CCCCAAAA009812340005002F")))
        << form->Memo2->toPlainText().toStdString();

    ASSERT_TRUE(nextStatusReply([&] { return words[1] == 0x2F; }));
    EXPECT_EQ(words[0], 0x05);
    EXPECT_EQ(words[2], 0x0F);
    EXPECT_EQ(words[3], 0x0F);
    EXPECT_EQ(words[4], 0x01);
    form->btnConnectClick();
}

// Octets typed into an octet edit's four parts.
void TypeAddress(const std::array<QLineEdit*, 4>& edits, const QString& address) {
    const QStringList octets = address.split(QLatin1Char('.'));
    for (size_t i = 0; i < 4; ++i)
        edits[i]->setText(octets[qsizetype(i)]);
}

TEST_F(UdpSettingsEndToEnd, IpSettingsShowInTheNextStatusReply) {
    start(QStringLiteral("127.0.0.241"));
    const StatusDialogValues& status = form->LastStatus;
    ASSERT_EQ(status.IpText, QStringLiteral("192.168.30.70"));
    ASSERT_EQ(status.GatewayText, QStringLiteral("192.168.30.1"));

    sendFrom(
        &TMain_Form::btnIPSetClick,
        [&](QDialog& dialog) {
            auto& ip = static_cast<TfrmIPSetting&>(dialog);
            ip.cbGW_SET_EN->setChecked(true);
            // Refused first: nothing goes out until the octet is one.
            TypeAddress(ip.edtGW, QStringLiteral("192.168.30.300"));
            QTest::mouseClick(ip.bbtnOK, Qt::LeftButton);
            EXPECT_EQ(boxes.texts(),
                      QStringList{QStringLiteral("'300' is out of the octet's range 0 to 255")});
            TypeAddress(ip.edtGW, QStringLiteral("192.168.30.254"));
            ip.cbIP_SET_EN->setChecked(true);
            TypeAddress(ip.edtIP, QStringLiteral("192.168.30.71"));
        },
        "bbtnOK", "BitBtn2");
    const QString sent = form->Memo2->toPlainText();
    EXPECT_EQ(sent.count(QStringLiteral("CCCCAAAA00987654")), 1) << sent.toStdString();
    EXPECT_TRUE(sent.contains(QStringLiteral("CCCCAAAA00987654C0A81E47FFFFFF00C0A81EFE")));

    ASSERT_TRUE(nextStatusReply([&] { return status.IpText == QStringLiteral("192.168.30.71"); }));
    EXPECT_EQ(status.GatewayText, QStringLiteral("192.168.30.254"));
    EXPECT_EQ(status.SubnetText, QStringLiteral("255.255.255.0")) << "a group not ticked keeps its value";
    EXPECT_EQ(form->TabSheet1->edtIP->text(), QStringLiteral("192.168.30.71"));
    EXPECT_EQ(form->TabSheet1->findChild<QLineEdit*>(QStringLiteral("edtGW"))->text(),
              QStringLiteral("192.168.30.254"));

    // The next opening shows the new addresses.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<TfrmIPSetting*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(dialog->edtIP[3]->text(), QStringLiteral("71"));
            EXPECT_EQ(dialog->edtGW[3]->text(), QStringLiteral("254"));
            dialog->close();
        }
    });
    form->btnIPSetClick();
    form->btnConnectClick();
}

TEST_F(UdpSettingsEndToEnd, AclSettingsShowInTheNextStatusReply) {
    start(QStringLiteral("127.0.0.242"));
    const StatusDialogValues& status = form->LastStatus;
    ASSERT_EQ(status.LastAclEnable, 1);
    ASSERT_EQ(status.AclRangeTexts[0], QStringLiteral("192.168.30.1"));
    ASSERT_EQ(form->TabSheet1->edtDeviceID->text(), QStringLiteral("9753102486"));

    sendFrom(
        &TMain_Form::btnACLSetClick,
        [&](QDialog& dialog) {
            auto& acl = static_cast<TfrmACLSetting&>(dialog);
            acl.cbACL_SET_EN->setChecked(true);
            acl.cbbACL->setCurrentIndex(acl.cbbACL->findText(QStringLiteral("미사용")));
            acl.cbACL_SET_ENn[1]->setChecked(true);
            const auto& range2 = acl.edtACL[1];
            TypeAddress({range2[0], range2[1], range2[2], range2[3]}, QStringLiteral("10.0.0.1"));
            TypeAddress({range2[4], range2[5], range2[6], range2[7]}, QStringLiteral("10.0.0.254"));
            acl.cbDeviceID->setChecked(true);
            acl.edtDeviceID->setText(QStringLiteral("0995500077"));
        },
        "bbtnOK", "BitBtn2");
    // Masks "5" and "4", the use "0", range 1 as shown, range 2 as typed, ... the device ID.
    EXPECT_TRUE(form->Memo2->toPlainText().contains(
        QStringLiteral("CCCCAAAA00983210353430C0A81E01C0A81EFE0A0000010A0000FE")))
        << form->Memo2->toPlainText().toStdString();

    ASSERT_TRUE(nextStatusReply([&] { return status.LastAclEnable == 0; }));
    EXPECT_EQ(status.AclRangeTexts[2], QStringLiteral("10.0.0.1"));
    EXPECT_EQ(status.AclRangeTexts[3], QStringLiteral("10.0.0.254"));
    EXPECT_EQ(status.AclRangeTexts[0], QStringLiteral("192.168.30.1"))
        << "a range not ticked keeps its value";
    const UdpStatusPage& page = *form->TabSheet1;
    EXPECT_EQ(page.edtACLEn->text(), QStringLiteral("미사용"));
    EXPECT_EQ(page.edtACL_IP[1][0]->text(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(page.edtACL_IP[1][1]->text(), QStringLiteral("10.0.0.254"));
    EXPECT_EQ(page.edtDeviceID->text(), QStringLiteral("0995500077"));
    form->btnConnectClick();
}

// The acknowledgement of one setting is lost on the way, the next setting's comes twice: the first
// ends with " Setting Fail!!" once its wait has run out, the second shows " Setting Sucess!!"
// once, and the copy is dropped with its trace line.
TEST_F(UdpSettingsEndToEnd, LostAcknowledgementFailsOnceAndARepeatedOneShowsOneBox) {
    start(QStringLiteral("127.0.0.243"));
    QStringList traces;
    SetTraceSink([&](const QByteArray& line) { traces << QString::fromUtf8(line); });
    const auto control = [&](const QString& line) {
        sim.sendControl(line);
        QString answer;
        ASSERT_TRUE(sim.nextOutputLine(&answer)) << line.toStdString();
        ASSERT_EQ(answer, QStringLiteral("ok")) << line.toStdString();
    };
    const QString dropped =
        QStringLiteral("Setting acknowledgement dropped: no setting frame of its kind awaits one");
    boxes.clear();
    bool leftOpen = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TfrmAlarmDefine*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The link is paused: once the last status request has its reply, the next reply is the
        // acknowledgement.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->state.RecvCount == form->state.SendCount; }, WaitMs));
        ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("drop 1")));
        dialog->checkLists[0]->item(1)->setCheckState(Qt::Unchecked);
        QTest::mouseClick(dialog->findChild<SpeedButton*>(QStringLiteral("BitBtnOK")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, 4 * WaitMs));

        ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("duplicate 1")));
        dialog->checkLists[0]->item(1)->setCheckState(Qt::Checked);
        QTest::mouseClick(dialog->findChild<SpeedButton*>(QStringLiteral("BitBtnOK")), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return traces.contains(dropped); }, WaitMs));
        QTest::mouseClick(dialog->findChild<SpeedButton*>(QStringLiteral("BitBtnCancel")), Qt::LeftButton);
        leftOpen = dialog->isVisible();
    });
    form->btnAlarmSetClick();
    SetTraceSink({});
    EXPECT_FALSE(leftOpen);
    EXPECT_EQ(boxes.boxes(),
              (QList<test::RecordingNotifier::Box>{{Notifier::Kind::Error, QStringLiteral(" Setting Fail!!")},
                                                   {Notifier::Kind::Information, Success}}));
    EXPECT_EQ(form->Memo2->toPlainText().count(QStringLiteral("CCCCAAAA00981234")), 2)
        << "each setting frame went out once";
    form->btnConnectClick();
}

// A link whose every answer comes 2.5 s late, longer than a setting's least wait: the status
// replies have taught the wait what the link takes, so the first setting's acknowledgement, as
// late as they are, shows " Setting Sucess!!".
TEST_F(UdpSettingsEndToEnd, AcknowledgementAsLateAsTheStatusRepliesIsTaken) {
    start(QStringLiteral("127.0.0.244"), {QStringLiteral("--delay"), QStringLiteral("2500")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->state.RecvCount >= 4; }, 4 * WaitMs))
        << "a few status replies";
    sendFrom(&TMain_Form::btnAlarmSetClick, [](QDialog& dialog) {
        static_cast<TfrmAlarmDefine&>(dialog).checkLists[0]->item(1)->setCheckState(Qt::Unchecked);
    });
    EXPECT_EQ(boxes.texts(), QStringList{Success});
    form->btnConnectClick();
}

} // namespace
} // namespace qvn::udp
