// The UDP console's gallery: every form its form variables name, filled from a main window that
// polls controller-sim's UDP side, pictured under the build folder (gallery/) so a reviewer sees
// every window as an operator does. One table walks the form variables; a form variable with no
// row fails the test, so a new form is not forgotten.
#include "shared/forms/FormKeeper.h"
#include "shared/forms/HistoryWindow.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/Password.h"
#include "shared/forms/uMsg.h"
#include "shared/forms/u_HistList.h"
#include "shared/forms/u_hist.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/Gallery.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "udpconsole/forms/dialogs/FirmwareUpdateDialog.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <set>

namespace qvn::udp {
namespace {

using test::PictureWindow;
using test::WhileModal;

constexpr int WaitMs = 5000;

quint16 FreeUdpPort(const QHostAddress& address) {
    QUdpSocket probe;
    if (!probe.bind(address, 0))
        return 0;
    return probe.localPort();
}

constexpr quint16 OperatorPort = 1000;

bool CanBind(const QHostAddress& address, quint16 port) {
    QUdpSocket probe;
    return probe.bind(address, port);
}

// The operator's firmware file: a few blocks of hex text.
class SmallFirmware : public FirmwareFileSource {
public:
    std::optional<QString> choose() override { return QStringLiteral("/firmware/QVN131.hex"); }
    Read read(const QString&, qint64) override {
        QByteArray text;
        for (int line = 0; line < 40; ++line)
            text += ":10" + QByteArray::number(line * 16, 16).rightJustified(4, '0').toUpper() +
                    "000123456789ABCDEF0123456789ABCDEF0123456789ABCDEF\r\n";
        return {Read::Status::Ok, text + ":00000001FF\r\n"};
    }
};

struct FormRow {
    const char* variable;
    std::function<void()> picture;
};

class UdpGallery : public ::testing::Test {
protected:
    UdpGallery() {
        SetTraceSink([](const QByteArray&) {});
    }
    ~UdpGallery() override {
        DestroyForms();
        SetTraceSink({});
    }

    // The dialog a main-window button opens, pictured once it is up.
    void pictureButtonDialog(void (TMain_Form::*opener)(), const QString& name) {
        WhileModal([&] { (form->*opener)(); },
                   [&](QWidget* dialog) {
                       ASSERT_NE(dialog, nullptr) << name.toStdString() << " did not open";
                       PictureWindow(*dialog, name);
                   });
    }

    test::SimProcess sim;
    test::RecordingNotifier boxes;
    TMain_Form* form = nullptr;
};

TEST_F(UdpGallery, EveryFormFilledFromTheSimulator) {
    const QString address = QStringLiteral("127.0.0.132");
    const quint16 simPort = FreeUdpPort(QHostAddress(address));
    ASSERT_NE(simPort, 0);
    ASSERT_TRUE(sim.start({QStringLiteral("--udp"), QStringLiteral("%1:%2").arg(address).arg(simPort)}, 1));
    // The operating dialog shows the widest compensation values: a corner of -10 C, 100.0 mV a cell.
    for (const char* line : {"set 63 65526", "set 57 1000"}) {
        sim.sendControl(QString::fromLatin1(line));
        QString answer;
        ASSERT_TRUE(sim.nextOutputLine(&answer));
        ASSERT_EQ(answer, QStringLiteral("ok"));
    }

    // The program block's forms, with the main window on this test's own ports.
    CreateStartupForms();
    // The console's own port, 1000, as the operator sees it in "UDP Port : 1000"; a free one
    // where this user may not bind it.
    const quint16 localPort =
        CanBind(QHostAddress(address), OperatorPort) ? OperatorPort : FreeUdpPort(QHostAddress(address));
    form = new TMain_Form(UdpPorts{localPort, simPort});
    KeepUntilExit(form);
    Forms().Main_Form = form;
    PictureWindow(*form, QStringLiteral("main-before-login"));

    // The login dialog as it opens, then the login.
    WhileModal([&] { form->Log_InClick(); },
               [&](QWidget* dialog) {
                   auto* login = qobject_cast<TfrmRecControl*>(dialog);
                   ASSERT_NE(login, nullptr);
                   PictureWindow(*login, QStringLiteral("login"));
                   QTest::keyClicks(login->ID_Input, QStringLiteral("admin"));
                   QTest::keyClicks(login->PW_Input, QStringLiteral("7906"));
                   QTest::mouseClick(login->bbtnOK, Qt::LeftButton);
               });
    ASSERT_FALSE(form->PageControl1->isHidden());

    form->IP_ReadClick();
    form->CBoxLAdressen->addItem(address);
    form->CBoxLAdressen->setCurrentIndex(form->CBoxLAdressen->count() - 1);
    form->CBoxLAdressenChange();
    form->edtHostIP->setText(address);
    form->btnConnectClick();
    ASSERT_TRUE(form->IdUDPServer1.isBound());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->state.RecvCount >= 2; }, WaitMs));
    EXPECT_TRUE(form->ComSetting->panelText(0).contains(QStringLiteral("Link Up")));
    EXPECT_FALSE(form->LastStatus.IpText.isEmpty());

    SmallFirmware firmware;
    form->firmwareFiles = &firmware;

    const FormRow rows[] = {
        {"Main_Form", [&] { PictureWindow(*form, QStringLiteral("main")); }},
        {"frmRecControl", [] {}}, // pictured at the login
        {"frmPoint_Setting",
         [&] { pictureButtonDialog(&TMain_Form::btnSettingClick, QStringLiteral("operating")); }},
        {"frmAlarmDefine",
         [&] { pictureButtonDialog(&TMain_Form::btnAlarmSetClick, QStringLiteral("alarm-masks")); }},
        {"frmIPSetting", [&] { pictureButtonDialog(&TMain_Form::btnIPSetClick, QStringLiteral("ip")); }},
        {"frmACLSetting", [&] { pictureButtonDialog(&TMain_Form::btnACLSetClick, QStringLiteral("acl")); }},
        {"frmDownload",
         [&] {
             // A whole update of a small file, as the operator sees it at the end.
             WhileModal([&] { form->bbtnDownloadClick(); },
                        [&](QWidget*) {
                            TfrmDownload* dialog = Forms().frmDownload;
                            ASSERT_NE(dialog, nullptr);
                            QTest::mouseClick(dialog->bbtnFileOpen, Qt::LeftButton);
                            QTest::mouseClick(dialog->bbtnDownload, Qt::LeftButton);
                            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->Timer1->isActive(); }, WaitMs))
                                << dialog->Memo3->toPlainText().toStdString();
                            for (int tick = 0; tick < 60 && dialog->Timer1->isActive(); ++tick)
                                form->firmwareUpdate.Timer1Timer();
                            EXPECT_TRUE(
                                dialog->Memo3->toPlainText().contains(QStringLiteral("Flash Writing OK")));
                            PictureWindow(*dialog, QStringLiteral("firmware-update"));
                        });
         }},
        {"frmHistory",
         [&] {
             // The alarm log's window once its button opens one; until then the window as built.
             bool opened = false;
             WhileModal([&] { QTest::mouseClick(form->btnAlarmLog, Qt::LeftButton); },
                        [&](QWidget* dialog) {
                            if (!dialog)
                                return;
                            opened = true;
                            auto* window = qobject_cast<HistoryWindow*>(dialog);
                            if (window)
                                (void)QTest::qWaitFor([&] { return window->recordsShown() > 20; }, WaitMs);
                            PictureWindow(*dialog, QStringLiteral("alarm-log"));
                            // The window does not close while records are awaited: stop first.
                            if (window && !window->bbtReqStop->isHidden())
                                window->bbtReqStop->click();
                        });
             if (!opened)
                 PictureWindow(*Forms().frmHistory, QStringLiteral("alarm-log"));
         }},
        {"frmHistList", [] { PictureWindow(*Forms().frmHistList, QStringLiteral("alarm-log-legend")); }},
        {"frmMsg",
         [] {
             Forms().frmMsg->start();
             Forms().frmMsg->Timer1Timer();
             Forms().frmMsg->Timer1->stop();
             PictureWindow(*Forms().frmMsg, QStringLiteral("closing"));
         }},
    };

    std::set<std::string> variables;
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.variable);
        variables.insert(row.variable);
        row.picture();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != form && window->isVisible())
                window->hide();
    }
    // Every form variable is a QPointer of the same size: the table has a row for each.
    EXPECT_EQ(variables.size(), sizeof(UdpForms) / sizeof(QPointer<QObject>))
        << "a form variable has no row in the gallery";
}

} // namespace
} // namespace qvn::udp
