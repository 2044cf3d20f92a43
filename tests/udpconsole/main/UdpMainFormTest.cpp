// The UDP console's main window: start state, login, the PC address, connecting and
// disconnecting, the openers, and the console against the simulator's UDP side.
#include "shared/forms/FormKeeper.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/Password.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/PanelColor.h"
#include "shared/platform/Timers.h"
#include "tests/support/PickedFirmware.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/SimProcess.h"
#include "tests/udpconsole/dialogs/DialogStatus.h"
#include "tests/udpconsole/dialogs/UdpSettingsDialogTable.h"
#include "udpconsole/core/FirmwareFile.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UdpTrace.h"
#include "udpconsole/core/UpdateFrames.h"
#include "udpconsole/forms/dialogs/FirmwareUpdateDialog.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"
#include "udpconsole/forms/main/UdpStatusPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace qvn::udp {
namespace {

constexpr int WaitMs = 5000;

using test::FreeUdpPort;

class UdpMainFormTest : public ::testing::Test {
protected:
    UdpMainFormTest() {
        SetTraceSink([this](const QByteArray& line) { traces << QString::fromLatin1(line); });
    }
    ~UdpMainFormTest() override {
        DestroyForms();
        SetTraceSink({});
    }

    // The main window with its ports on this test's own loopback address.
    TMain_Form& makeForm(const QString& address, quint16 controllerPort = ControllerPort) {
        const quint16 local = FreeUdpPort(QHostAddress(address));
        form = new TMain_Form(UdpPorts{local, controllerPort});
        KeepUntilExit(form);
        Forms().Main_Form = form;
        return *form;
    }

    void logIn() {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<TfrmRecControl*>(QApplication::activeModalWidget())) {
                QTest::keyClicks(dialog->ID_Input, QStringLiteral("admin"));
                QTest::keyClicks(dialog->PW_Input, QStringLiteral("7906"));
                QTest::mouseClick(dialog->bbtnOK, Qt::LeftButton);
            }
        });
        form->Log_InClick();
    }

    // The main window on address, logged in, with the values of a status reply for the settings
    // dialogs and address as the controller's.
    void makeSettingsForm(const QString& address) {
        makeForm(address, FreeUdpPort(QHostAddress(address)));
        logIn();
        SetStatus(*form);
        form->LastStatus.SettingWords = ServiceWords();
        form->edtHostIP->setText(address);
    }

    // Chooses address as the PC's own and connects.
    void connectFrom(const QString& address) {
        form->IP_ReadClick();
        form->CBoxLAdressen->addItem(address);
        form->CBoxLAdressen->setCurrentIndex(form->CBoxLAdressen->count() - 1);
        form->CBoxLAdressenChange();
        form->btnConnectClick();
    }

    TMain_Form* form = nullptr;
    QStringList traces;
    test::RecordingNotifier boxes;
};

TEST_F(UdpMainFormTest, StartsWithOnlyLoginAndExitInView) {
    TMain_Form& f = makeForm(QStringLiteral("127.0.0.150"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("QVN-7180_UDP V0.5 (2025-05-22)"));
    EXPECT_FALSE(f.Log_In->isHidden());
    EXPECT_FALSE(f.Exit->isHidden());
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{f.IP_Read, f.btnConnect, f.CBoxLAdressen, f.edtHostIP,
                                         f.PageControl1, f.FlatPanel1, f.pnlConnect})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (QPushButton* button : f.functionButtons()) {
        EXPECT_TRUE(button->isHidden());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 500);
    EXPECT_EQ(f.state.RectMode, 0);
    EXPECT_TRUE(f.memo1->toPlainText().isEmpty());
    EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Status Information  "));
}

TEST_F(UdpMainFormTest, LoginBringsTheWorkingControlsIntoView) {
    makeForm(QStringLiteral("127.0.0.151"));
    logIn();
    EXPECT_TRUE(form->Log_In->isHidden());
    for (QWidget* shown :
         std::initializer_list<QWidget*>{form->IP_Read, form->CBoxLAdressen, form->edtHostIP,
                                         form->PageControl1, form->FlatPanel1, form->pnlConnect})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    EXPECT_TRUE(form->btnConnect->isHidden()) << "only after reading the PC's addresses";
    for (QPushButton* button : form->functionButtons()) {
        EXPECT_FALSE(button->isHidden());
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(UdpMainFormTest, PcAddressLinesOnTheConsole) {
    makeForm(QStringLiteral("127.0.0.152"));
    logIn();
    form->IP_ReadClick();
    ASSERT_GT(form->CBoxLAdressen->count(), 0) << "every PC has its loopback address";
    EXPECT_EQ(traces.last(), QStringLiteral("My PC Addr >>") + form->CBoxLAdressen->itemText(0));
    EXPECT_FALSE(form->btnConnect->isHidden());
    EXPECT_EQ(form->state.PC_IP, form->CBoxLAdressen->itemText(0));
    form->CBoxLAdressen->addItem(QStringLiteral("127.0.0.152"));
    const int linesBefore = int(traces.size());
    form->CBoxLAdressen->setCurrentIndex(form->CBoxLAdressen->count() - 1);
    EXPECT_EQ(traces.size(), linesBefore) << "filling or setting the combo prints no change line";
    form->CBoxLAdressenChange();
    EXPECT_EQ(traces.last(), QStringLiteral("Change My PC Addr >>127.0.0.152"));
}

TEST_F(UdpMainFormTest, ConnectAndDisconnect) {
    makeForm(QStringLiteral("127.0.0.153"));
    logIn();
    connectFrom(QStringLiteral("127.0.0.153"));
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("통신해제"));
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Lime);
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_FALSE(form->edtHostIP->isEnabled());
    EXPECT_EQ(form->Label_PC_IP->text(),
              QStringLiteral("PC IP : 127.0.0.153   UDP Port : %1").arg(form->state.LocalPort));
    for (QPushButton* button : form->functionButtons())
        EXPECT_TRUE(button->isEnabled());

    form->btnConnectClick();
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("통신연결"));
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Gray);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->edtHostIP->isEnabled());
    EXPECT_EQ(form->Label_PC_IP->text(),
              QStringLiteral("PC IP :    UDP Port : %1").arg(form->state.LocalPort));
    EXPECT_FALSE(form->IdUDPServer1.isBound());
    for (QPushButton* button : form->functionButtons())
        EXPECT_FALSE(button->isEnabled());
}

// An address that is not the PC's cannot be bound: the message, and the button offers to try
// again. No datagram is sent.
TEST_F(UdpMainFormTest, ConnectFailsForAnAddressOfAnotherMachine) {
    makeForm(QStringLiteral("127.0.0.154"));
    logIn();
    connectFrom(QStringLiteral("192.0.2.1"));
    EXPECT_EQ(boxes.texts(), QStringList{"Please, Check PC Lan Port Connection!"});
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("통신연결"));
    EXPECT_FALSE(form->Timer1->isActive());
    for (QPushButton* button : form->functionButtons())
        EXPECT_TRUE(button->isEnabled());

    // Polling from an unbound socket sends nothing and says why.
    form->SendToController(QByteArray("frame"));
    EXPECT_TRUE(traces.last().startsWith(QStringLiteral("Not sent")));
}

TEST_F(UdpMainFormTest, OpenersPauseStatusPolling) {
    makeForm(QStringLiteral("127.0.0.155"));
    logIn();
    for (auto opener : {&TMain_Form::btnIPSetClick, &TMain_Form::btnACLSetClick, &TMain_Form::btnSettingClick,
                        &TMain_Form::btnAlarmSetClick, &TMain_Form::bbtnDownloadClick}) {
        quint8 whileOpen = 0;
        QTimer::singleShot(0, [&] {
            whileOpen = form->state.RectMode;
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        (form->*opener)();
        EXPECT_EQ(whileOpen, 20);
        EXPECT_EQ(form->state.RectMode, 0);
    }
}

// Against the simulator: status replies fill the page every 500 ms; a datagram from another
// address is traced as dropped and shows nothing.
TEST_F(UdpMainFormTest, StatusRepliesFromTheSimulatorFillThePage) {
    const QString address = QStringLiteral("127.0.0.156");
    const quint16 simPort = FreeUdpPort(QHostAddress(address));
    ASSERT_NE(simPort, 0);
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--udp"), QStringLiteral("%1:%2").arg(address).arg(simPort)}, 1));

    makeForm(address, simPort);
    logIn();
    form->edtHostIP->setText(address);
    connectFrom(address);
    ASSERT_TRUE(form->IdUDPServer1.isBound());
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->state.RecvCount >= 2; }, WaitMs));
    EXPECT_TRUE(form->memo1->toPlainText().contains(QStringLiteral("CCCCAAAA00421225")));
    EXPECT_TRUE(form->ComSetting->panelText(0).contains(QStringLiteral("Link Up")));
    EXPECT_FALSE(form->LastStatus.IpText.isEmpty());

    QUdpSocket stranger;
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.157")), 0));
    stranger.writeDatagram(QByteArray::fromHex("cccaaaa0042122500"), QHostAddress(address),
                           form->state.LocalPort);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->memo1->toPlainText().contains(QStringLiteral("dropped")); }, WaitMs));

    form->btnConnectClick();
    EXPECT_FALSE(form->Timer1->isActive());
}

// A socket of the test acting as the controller on address (at port, any when 0).
struct LoopbackController {
    explicit LoopbackController(const QString& address, quint16 port = 0) {
        bound = socket.bind(QHostAddress(address), port);
    }

    // The next datagram that reaches it, empty when none comes.
    QByteArray next() {
        if (!QTest::qWaitFor([&] { return socket.hasPendingDatagrams(); }, WaitMs))
            return {};
        return socket.receiveDatagram().data();
    }

    // Waits until the datagrams received so far (kept in received) satisfy done.
    bool collectUntil(const std::function<bool(const QList<QByteArray>&)>& done) {
        return QTest::qWaitFor(
            [&] {
                while (socket.hasPendingDatagrams())
                    received << socket.receiveDatagram().data();
                return done(received);
            },
            WaitMs);
    }

    QUdpSocket socket;
    bool bound = false;
    QList<QByteArray> received;
};

const QByteArray StatusRequestStart = QByteArray::fromHex("CCCCAAAA00421253");

// Before a login nothing of the console acts. The hidden controls are disabled too, so the
// accessibility interface cannot press them, and each handler called anyway reads no address,
// binds no socket, sends nothing and opens no dialog. After the login they act again.
TEST_F(UdpMainFormTest, NothingActsBeforeALogin) {
    LoopbackController controller(QStringLiteral("127.0.0.169"));
    ASSERT_TRUE(controller.bound);
    makeForm(QStringLiteral("127.0.0.169"), controller.socket.localPort());
    form->edtHostIP->setText(QStringLiteral("127.0.0.169"));

    QList<QPushButton*> toolbar{form->IP_Read, form->btnConnect};
    toolbar += form->functionButtons();
    for (QPushButton* button : toolbar) {
        SCOPED_TRACE(button->objectName().toStdString());
        EXPECT_FALSE(button->isEnabled());
        EXPECT_FALSE(test::PressAsScreenReader(*button)) << "pressed through the accessibility interface";
    }
    EXPECT_FALSE(form->CBoxLAdressen->isEnabled());

    // Any dialog a handler opens is noted and closed at once.
    QStringList opened;
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            opened << dialog->objectName();
            dialog->close();
        }
    });
    closer.start();
    for (auto handler :
         {&TMain_Form::IP_ReadClick, &TMain_Form::CBoxLAdressenChange, &TMain_Form::btnConnectClick,
          &TMain_Form::btnIPSetClick, &TMain_Form::btnACLSetClick, &TMain_Form::btnSettingClick,
          &TMain_Form::btnAlarmSetClick, &TMain_Form::bbtnDownloadClick, &TMain_Form::btnAlarmLogClick})
        (form->*handler)();
    closer.stop();

    EXPECT_TRUE(opened.isEmpty()) << opened.join(' ').toStdString();
    EXPECT_EQ(form->CBoxLAdressen->count(), 0);
    EXPECT_TRUE(form->state.PC_IP.isEmpty());
    EXPECT_TRUE(form->btnConnect->isHidden());
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("통신연결"));
    EXPECT_FALSE(form->IdUDPServer1.isBound());
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->HistoryWatchdog->isActive());
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_EQ(form->state.HistoryActive, 0);
    EXPECT_TRUE(form->Memo2->toPlainText().isEmpty()) << "a frame was sent";
    EXPECT_TRUE(traces.isEmpty()) << traces.join('|').toStdString();
    for (QPushButton* button : form->functionButtons())
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    logIn();
    EXPECT_TRUE(form->IP_Read->isEnabled());
    EXPECT_TRUE(form->btnConnect->isEnabled());
    EXPECT_TRUE(form->CBoxLAdressen->isEnabled());
    form->IP_ReadClick();
    EXPECT_GT(form->CBoxLAdressen->count(), 0);
    EXPECT_FALSE(form->btnConnect->isHidden());
}

// A disconnect empties PC_IP; connecting again without reading the PC's addresses binds to
// every local address, and polling goes on with the controller's replies counted.
TEST_F(UdpMainFormTest, ReconnectsWithoutReadingThePcAddressAgain) {
    LoopbackController controller(QStringLiteral("127.0.0.160"));
    ASSERT_TRUE(controller.bound);
    // The second binding takes the port on every address: it must be free on all of them.
    makeForm(QStringLiteral("0.0.0.0"), controller.socket.localPort());
    logIn();
    form->edtHostIP->setText(QStringLiteral("127.0.0.160"));
    connectFrom(QStringLiteral("127.0.0.161"));
    ASSERT_TRUE(form->IdUDPServer1.isBound());
    form->btnConnectClick();
    ASSERT_FALSE(form->IdUDPServer1.isBound());
    ASSERT_TRUE(form->state.PC_IP.isEmpty());

    form->btnConnectClick();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(' ').toStdString();
    EXPECT_TRUE(form->IdUDPServer1.isBound());
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("통신해제"));
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Lime);
    EXPECT_EQ(form->Label_PC_IP->text(),
              QStringLiteral("PC IP :    UDP Port : %1").arg(form->state.LocalPort));

    form->scheduler.tick();
    const QByteArray request = controller.next();
    EXPECT_TRUE(request.startsWith(StatusRequestStart)) << request.toHex().toStdString();
    const QByteArray reply = QByteArray::fromHex("CCCCAAAA00421226");
    controller.socket.writeDatagram(reply, QHostAddress(QHostAddress::LocalHost),
                                    quint16(form->state.LocalPort));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->state.RecvData == reply; }, WaitMs))
        << form->memo1->toPlainText().toStdString();
}

// Sending and the source check read the controller's address alike: "010" is ten, so the
// request goes to 127.0.0.10 and its reply from there is taken, not dropped.
TEST_F(UdpMainFormTest, SendAndSourceCheckReadLeadingZerosAlike) {
    LoopbackController controller(QStringLiteral("127.0.0.10"));
    ASSERT_TRUE(controller.bound);
    makeForm(QStringLiteral("127.0.0.162"), controller.socket.localPort());
    logIn();
    form->edtHostIP->setText(QStringLiteral("127.0.0.010"));
    connectFrom(QStringLiteral("127.000.000.162"));
    ASSERT_TRUE(form->IdUDPServer1.isBound());

    form->scheduler.tick();
    const QByteArray request = controller.next();
    EXPECT_TRUE(request.startsWith(StatusRequestStart)) << request.toHex().toStdString();
    const QByteArray reply = QByteArray::fromHex("CCCCAAAA00421226");
    controller.socket.writeDatagram(reply, QHostAddress(QStringLiteral("127.0.0.162")),
                                    quint16(form->state.LocalPort));
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->state.RecvData == reply; }, WaitMs))
        << form->memo1->toPlainText().toStdString();
    EXPECT_FALSE(form->memo1->toPlainText().contains(QStringLiteral("dropped")));
}

// The box names no reason; the console line does.
TEST_F(UdpMainFormTest, BindFailureWritesItsReasonOnTheConsole) {
    struct Case {
        const char* what;
        const char* address;
        bool portTaken;
    };
    for (const Case& c :
         {Case{"port taken", "127.0.0.163", true}, Case{"address of another machine", "192.0.2.1", false}}) {
        makeForm(QStringLiteral("127.0.0.163"));
        logIn();
        QUdpSocket holder;
        if (c.portTaken) {
            ASSERT_TRUE(
                holder.bind(QHostAddress(QString::fromLatin1(c.address)), quint16(form->state.LocalPort)));
        }
        boxes.clear();
        traces.clear();
        connectFrom(QString::fromLatin1(c.address));
        EXPECT_EQ(boxes.texts(), QStringList{"Please, Check PC Lan Port Connection!"}) << c.what;
        const QString prefix =
            QStringLiteral("Bind %1:%2 failed: ").arg(c.address).arg(form->state.LocalPort);
        const QStringList lines = traces.filter(prefix);
        ASSERT_EQ(lines.size(), 1) << c.what << ": " << traces.join('|').toStdString();
        EXPECT_GT(lines.first().size(), prefix.size() + 3) << c.what << ": the reason is missing";
    }
}

// Every edit the page names as centred is drawn centred: left alignment must not remain.
TEST_F(UdpMainFormTest, CentredEditsAreAlignedToTheCentre) {
    makeForm(QStringLiteral("127.0.0.164"));
    for (const QLineEdit* edit : form->TabSheet1->centredEdits()) {
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(int(edit->alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter))
            << edit->objectName().toStdString();
    }
}

// Before the login "Log-In" and "종료 " stand where the toolbar stands after it: at the top.
TEST_F(UdpMainFormTest, ToolbarStandsAtTheTopBeforeAndAfterTheLogin) {
    makeForm(QStringLiteral("127.0.0.165"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QCoreApplication::processEvents();
    auto top = [&](const QWidget* widget) { return widget->mapTo(form->centralWidget(), QPoint(0, 0)).y(); };
    constexpr int TopBand = 40;
    EXPECT_LT(top(form->Log_In), TopBand);
    EXPECT_LT(top(form->Exit), TopBand);
    const int exitBefore = top(form->Exit);

    logIn();
    QCoreApplication::processEvents();
    EXPECT_EQ(top(form->Exit), exitBefore);
    EXPECT_EQ(top(form->IP_Read), top(form->Exit));
    EXPECT_GT(form->PageControl1->height(), form->height() / 3) << "the page takes the room once in view";
}

// A stranger floods the console's port with 20,000 small datagrams and a few of 64 KB. They
// are handled a bounded number at a time: a scheduler turn queued from inside a batch runs
// before the batch is through, so the status requests keep reaching the controller, and the
// receive memo stays bounded in characters. The flood goes out in batches the socket's buffer
// holds, so none is lost on the way.
TEST_F(UdpMainFormTest, FloodFromAStrangerLeavesTheSchedulerItsTurns) {
    const QString own = QStringLiteral("127.0.0.166");
    LoopbackController controller(QStringLiteral("127.0.0.167"));
    ASSERT_TRUE(controller.bound);
    makeForm(own, controller.socket.localPort());
    logIn();
    form->edtHostIP->setText(QStringLiteral("127.0.0.167"));
    connectFrom(own);
    ASSERT_TRUE(form->IdUDPServer1.isBound());
    form->Timer1->stop(); // the test queues the scheduler's turns itself
    QUdpSocket flooder;
    ASSERT_TRUE(flooder.bind(QHostAddress(QStringLiteral("127.0.0.168")), 0));

    int handled = 0;
    int batchStart = 0;
    int handledWhenTurnRan = -1;
    bool turnQueued = false;
    QObject::connect(&form->IdUDPServer1, &UdpServer::datagramReceived, form, [&] {
        ++handled;
        if (turnQueued)
            return;
        turnQueued = true;
        QMetaObject::invokeMethod(
            form,
            [&] {
                handledWhenTurnRan = handled - batchStart;
                form->scheduler.tick();
            },
            Qt::QueuedConnection);
    });

    struct Batch {
        int count;
        int size;
    };
    QList<Batch> batches(200, Batch{100, 12}); // 20,000 small ones
    for (int i = 0; i < 4; ++i)
        batches.insert(50 * i + 25, Batch{1, 65000});
    int requests = 0;
    qsizetype largestMemo = 0;
    for (qsizetype b = 0; b < batches.size(); ++b) {
        const Batch batch = batches[b];
        batchStart = handled;
        turnQueued = false;
        handledWhenTurnRan = -1;
        const QByteArray datagram = QByteArray::fromHex("CCCCAAAA00421225").leftJustified(batch.size, '\x55');
        for (int i = 0; i < batch.count; ++i)
            ASSERT_EQ(flooder.writeDatagram(datagram, QHostAddress(own), quint16(form->state.LocalPort)),
                      batch.size);
        // The datagrams are in the socket already: run the event loop without sleeping until
        // they are through; the deadline is only a safety limit.
        const QDeadlineTimer safety(WaitMs);
        while (!(handled - batchStart == batch.count && handledWhenTurnRan >= 0) && !safety.hasExpired())
            QCoreApplication::processEvents();
        ASSERT_TRUE(handled - batchStart == batch.count && handledWhenTurnRan >= 0)
            << "batch " << b << ": " << handled - batchStart << " of " << batch.count;
        if (batch.count > 1) {
            EXPECT_LT(handledWhenTurnRan, batch.count)
                << "batch " << b << ": the turn waited for the whole batch";
        }
        if (controller.next().startsWith(StatusRequestStart))
            ++requests;
        largestMemo = qMax(largestMemo, form->traceCharacters());
        if (batch.size > TraceHeadBytes) {
            EXPECT_TRUE(
                form->memo1->toPlainText().endsWith(QStringLiteral("... (%1 bytes)").arg(batch.size)));
        }
    }
    EXPECT_EQ(requests, batches.size());
    EXPECT_LE(largestMemo, TraceCharacterLimit);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

// A firmware file of a few hundred kilobytes as text lines, not a multiple of the block size.
QByteArray FirmwareText() {
    QByteArray text;
    for (int line = 0; text.size() < 300'000; ++line)
        text += ":10" + QByteArray::number(line * 16 % 0x10000, 16).rightJustified(4, '0').toUpper() + "00" +
                QByteArray::number(quint64(line) * 2654435761u % 0xFFFFFFFFu, 16)
                    .rightJustified(8, '0')
                    .toUpper() +
                "0123456789ABCDEF0123456789ABCDEF\r\n";
    return text + ":00000001FF\r\n";
}

// What the scheduler's next ticks would send: its state, the payloads the dialogs left, and
// every frame traced as sent.
QStringList LeftToSend(TMain_Form& form) {
    const UdpMainState& state = form.state;
    QStringList left{QStringLiteral("mode %1").arg(state.RectMode)};
    for (const QByteArray* data :
         {&state.IPSetData, &state.ACLSetData, &state.AlarmSetData, &state.OperateSetData})
        left << QString::fromLatin1(data->toHex());
    left << form.Memo2->toPlainText();
    return left;
}

// Dialogs opened before a disconnect send nothing afterwards, for every form variable of a
// dialog that sends: a settings dialog closed before it, and the firmware dialog still shown
// when it came (only a screen reader gets to "통신해제" past it), pressed through the
// accessibility interface or with the handler run directly once the link is up again.
TEST_F(UdpMainFormTest, DialogsOpenedBeforeADisconnectSendNothingAfterIt) {
    const QString address = QStringLiteral("127.0.0.188");
    makeSettingsForm(address);
    const auto reconnect = [&] {
        form->btnConnectClick(); // "통신해제"
        connectFrom(address);
        ASSERT_TRUE(form->IdUDPServer1.isBound());
        DisableTimer(*form->Timer1); // the test sends no poll of its own
    };
    connectFrom(address);
    ASSERT_TRUE(form->IdUDPServer1.isBound());

    for (const UdpSettingsCase& c : UdpSettingsDialogs) {
        SCOPED_TRACE(c.what);
        form->state.RectMode = rect_mode::Paused; // as the opener leaves it
        QDialog* dialog = c.made.keep(*form);
        dialog->show();
        c.choose(*dialog);
        dialog->reject();
        reconnect();
        const QStringList before = LeftToSend(*form);
        auto* ok = dialog->findChild<QPushButton*>(QString::fromLatin1(c.ok));
        ASSERT_NE(ok, nullptr);
        c.choose(*dialog);
        EXPECT_FALSE(test::PressAsScreenReader(*ok)) << "pressed through the accessibility interface";
        emit ok->clicked();
        EXPECT_EQ(LeftToSend(*form), before);
    }

    test::PickedFirmware picked(QByteArray(500, ':'), QStringLiteral("/firmware/QVN123.hex"));
    form->firmwareFiles = &picked;
    TfrmDownload* firmware = CreateForm(Forms().frmDownload);
    firmware->show();
    firmware->bbtnFileOpenClick();
    ASSERT_TRUE(firmware->bbtnDownload->isEnabled());
    reconnect();
    EXPECT_TRUE(firmware->isHidden());
    const QStringList before = LeftToSend(*form);
    EXPECT_FALSE(test::PressAsScreenReader(*firmware->bbtnDownload))
        << "pressed through the accessibility interface";
    emit firmware->bbtnDownload->clicked();
    emit firmware->Button1->clicked();
    EXPECT_EQ(LeftToSend(*form), before);
}

// One setting frame on the link at a time, in every settings dialog: an OK while the frame sent
// before awaits its acknowledgement sends nothing and says so, and that acknowledgement's box then
// says whose result it is; once it has come, the next OK goes out. "통신해제" while a frame awaits
// tells the operator that it failed.
TEST_F(UdpMainFormTest, SettingsDialogsSendOneFrameAtATime) {
    const QString address = QStringLiteral("127.0.0.190");
    makeSettingsForm(address);
    const QMap<QString, quint32> acknowledgements{{QStringLiteral("IP"), code::AckIpSet},
                                                  {QStringLiteral("ACL"), code::AckAclSet},
                                                  {QStringLiteral("operating"), code::AckOperateSet},
                                                  {QStringLiteral("alarm masks"), code::AckAlarmSet}};
    using Box = test::RecordingNotifier::Box;
    const Box refused{
        Notifier::Kind::Warning,
        QStringLiteral("The setting made before is still being written: this one was not sent. Set it "
                       "again once that setting's result has shown.")};
    const Box successOfEarlier{Notifier::Kind::Information,
                               QStringLiteral(" Setting Sucess!!\n(the setting made before; the one refused "
                                              "meanwhile was not sent)")};
    const Box failure{Notifier::Kind::Error, QStringLiteral(" Setting Fail!!")};

    for (const UdpSettingsCase& c : UdpSettingsDialogs) {
        SCOPED_TRACE(c.what);
        connectFrom(address);
        ASSERT_TRUE(form->IdUDPServer1.isBound());
        DisableTimer(*form->Timer1); // the test ticks the scheduler itself
        boxes.clear();
        form->state.RectMode = rect_mode::Paused; // as the opener leaves it
        QDialog* dialog = c.made.keep(*form);     // in its form variable: the scheduler sees it open
        dialog->show();
        auto* ok = dialog->findChild<QPushButton*>(QString::fromLatin1(c.ok));
        ASSERT_NE(ok, nullptr);
        const auto setAndSend = [&] {
            c.choose(*dialog);
            ok->click();
            ASSERT_NE(form->state.RectMode, rect_mode::Paused) << "the setting waits for its tick";
            form->scheduler.tick();
            ASSERT_EQ(form->state.RectMode, rect_mode::Paused) << "the setting went out";
        };
        ASSERT_NO_FATAL_FAILURE(setAndSend());

        const QStringList before = LeftToSend(*form);
        c.choose(*dialog);
        ok->click();
        EXPECT_EQ(LeftToSend(*form), before);
        EXPECT_EQ(boxes.boxes(), QList<Box>{refused});
        const QByteArray acknowledgement = LinkMagic() + IntToBytes(int(acknowledgements.value(c.what)), 4);
        form->dispatcher.receive(address, ControllerPort, acknowledgement);
        EXPECT_EQ(boxes.boxes(), (QList<Box>{refused, successOfEarlier}));

        ASSERT_NO_FATAL_FAILURE(setAndSend());
        form->btnConnectClick(); // "통신해제"
        EXPECT_EQ(boxes.boxes(), (QList<Box>{refused, successOfEarlier, failure}));
        form->dispatcher.receive(address, ControllerPort, acknowledgement);
        EXPECT_EQ(boxes.boxes().size(), 3) << "an acknowledgement after the link closed answers nothing";
    }
}

// A closed firmware dialog acts on nothing: pressed through the accessibility interface, its
// "update" starts nothing.
TEST_F(UdpMainFormTest, ClosedFirmwareDialogStartsNoUpdate) {
    const QString address = QStringLiteral("127.0.0.189");
    makeForm(address, FreeUdpPort(QHostAddress(address)));
    logIn();
    form->edtHostIP->setText(address);
    connectFrom(address);
    DisableTimer(*form->Timer1);
    test::PickedFirmware picked(QByteArray(500, ':'), QStringLiteral("/firmware/QVN123.hex"));
    form->firmwareFiles = &picked;
    TfrmDownload* firmware = CreateForm(Forms().frmDownload);
    firmware->show();
    firmware->bbtnFileOpenClick();
    firmware->close();
    const QStringList before = LeftToSend(*form);
    // Its button is still enabled: the press takes, and its click runs from the event loop.
    if (test::PressAsScreenReader(*firmware->bbtnDownload)) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !firmware->bbtnDownload->isDown(); }, WaitMs));
    }
    emit firmware->bbtnDownload->clicked();
    EXPECT_EQ(LeftToSend(*form), before);
}

// Waits until the dialog's update reaches its flash progress (or a refused reply) and runs the
// progress to its end, tick by tick. Whether the progress came.
bool FlashToTheEnd(TMain_Form& form, TfrmDownload& dialog) {
    const bool settled = QTest::qWaitFor(
        [&] { return dialog.Timer1->isActive() || dialog.Memo3->toPlainText().contains("Error"); }, 30'000);
    const bool flashing = settled && dialog.Timer1->isActive();
    for (int tick = 0; tick < 60 && dialog.Timer1->isActive(); ++tick)
        form.firmwareUpdate.Timer1Timer();
    return flashing;
}

// The whole update through the main window against the simulator, the reply to block 3
// dropped on the way: block 3 goes again after a second, the controller keeps the file byte
// for byte, and after the flash progress the log reads "Flash Writing OK!<<---".
TEST_F(UdpMainFormTest, FirmwareUpdateAgainstTheSimulator) {
    const QString address = QStringLiteral("127.0.0.214");
    const quint16 simPort = FreeUdpPort(QHostAddress(address));
    ASSERT_NE(simPort, 0);
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--udp"), QStringLiteral("%1:%2").arg(address).arg(simPort)}, 1));
    QString answer;
    sim.sendControl(QStringLiteral("update-drop 1 3")); // standby, blocks 1 and 2 through
    ASSERT_TRUE(sim.nextOutputLine(&answer));
    ASSERT_EQ(answer, QStringLiteral("ok"));

    makeForm(address, simPort);
    logIn();
    form->edtHostIP->setText(address);
    connectFrom(address);
    ASSERT_TRUE(form->IdUDPServer1.isBound());
    const QByteArray file = FirmwareText();
    test::PickedFirmware picked(file, QStringLiteral("/firmware/QVN123.hex"));
    form->firmwareFiles = &picked;

    QString log;
    int gauge = -1;
    quint8 modeDuringUpdate = 0;
    bool flashing = false;
    QTimer::singleShot(0, [&] {
        TfrmDownload* dialog = Forms().frmDownload;
        QTest::mouseClick(dialog->bbtnFileOpen, Qt::LeftButton);
        QTest::mouseClick(dialog->bbtnDownload, Qt::LeftButton);
        modeDuringUpdate = form->state.RectMode;
        flashing = FlashToTheEnd(*form, *dialog);
        log = dialog->Memo3->toPlainText();
        gauge = dialog->Gauge->value();
        dialog->close();
    });
    form->bbtnDownloadClick();

    EXPECT_TRUE(flashing) << "the update did not reach its flash progress";
    EXPECT_EQ(modeDuringUpdate, rect_mode::Paused);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_TRUE(log.contains(QStringLiteral("Retry : [0] \nUpdate : [3] 200Byte\n")))
        << log.left(2000).toStdString();
    const int lastBlock = FirmwareBlockTotal(file.size());
    EXPECT_TRUE(log.contains(
        QStringLiteral("Update : [%1] %2Byte").arg(lastBlock).arg((file.size() % 200 + 3) / 4 * 4)));
    EXPECT_TRUE(log.contains(QStringLiteral("Copy and Restart OK <<--- ")));
    EXPECT_EQ(log.count(QStringLiteral("Flash Writing OK!<<---")), 1);
    EXPECT_EQ(gauge, 100);

    QTemporaryDir dir;
    const QString imagePath = dir.filePath(QStringLiteral("image.bin"));
    sim.sendControl(QStringLiteral("update-image ") + imagePath);
    ASSERT_TRUE(sim.nextOutputLine(&answer));
    ASSERT_EQ(answer, QStringLiteral("ok"));
    QFile image(imagePath);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    const QByteArray received = image.readAll();
    EXPECT_EQ(received.size(), file.size());
    EXPECT_TRUE(received == file) << "the image differs from the file";
}

// The simulator on a test's own address, holding back its update replies from block 3 on
// (standby, blocks 1 and 2 go through) until released.
class HeldUpdate {
public:
    ::testing::AssertionResult start(const QString& address) {
        const quint16 simPort = FreeUdpPort(QHostAddress(address));
        if (simPort == 0)
            return ::testing::AssertionFailure() << "no free port on " << address.toStdString();
        port = simPort;
        const ::testing::AssertionResult started =
            sim.start({QStringLiteral("--udp"), QStringLiteral("%1:%2").arg(address).arg(simPort)}, 1);
        if (!started)
            return started;
        return control(QStringLiteral("update-drop 1000000 3"));
    }
    // Lets every update reply through again.
    ::testing::AssertionResult release() { return control(QStringLiteral("update-drop 0")); }
    // The image the simulator kept of the last update it finished.
    QByteArray image() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("image.bin"));
        if (!control(QStringLiteral("update-image ") + path))
            return {};
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::SimProcess sim;
    quint16 port = 0;

private:
    ::testing::AssertionResult control(const QString& line) {
        sim.sendControl(line);
        QString answer;
        if (!sim.nextOutputLine(&answer))
            return ::testing::AssertionFailure() << "no answer to " << line.toStdString();
        if (answer != QStringLiteral("ok"))
            return ::testing::AssertionFailure() << line.toStdString() << ": " << answer.toStdString();
        return ::testing::AssertionSuccess();
    }
};

// In the dialog the opener shows: "파일 열기", "update", and once block 3 is out (its reply held
// back) the dialog is closed. Whether block 3 went out.
bool StartUpdateAndCloseAtBlock3(TMain_Form& form, QString* fileText = nullptr) {
    bool atBlock3 = false;
    QTimer::singleShot(0, [&] {
        TfrmDownload* dialog = Forms().frmDownload;
        QTest::mouseClick(dialog->bbtnFileOpen, Qt::LeftButton);
        QTest::mouseClick(dialog->bbtnDownload, Qt::LeftButton);
        if (fileText)
            *fileText = dialog->mmFile->toPlainText();
        atBlock3 = QTest::qWaitFor(
            [&] { return dialog->Memo3->toPlainText().contains(QStringLiteral("Update : [3] 200Byte")); },
            WaitMs);
        dialog->close();
    });
    form.bbtnDownloadClick();
    return atBlock3;
}

// The main window logged in and linked to a simulator that holds back its update replies from
// block 3 on, with FirmwareText() to pick in the firmware dialog.
class UdpMainFormHeldUpdateTest : public UdpMainFormTest {
protected:
    void linkTo(const QString& address) {
        ASSERT_TRUE(controller.start(address));
        makeForm(address, controller.port);
        logIn();
        form->edtHostIP->setText(address);
        connectFrom(address);
        ASSERT_TRUE(form->IdUDPServer1.isBound());
        form->firmwareFiles = &picked;
    }

    HeldUpdate controller;
    const QByteArray file = FirmwareText();
    test::PickedFirmware picked{file, QStringLiteral("/firmware/QVN123.hex")};
    const int blocks = FirmwareBlockTotal(file.size());
};

// The operator closes the firmware dialog while its update runs and opens "FW update" again to
// see how it goes, the simulator holding back its replies from block 3 on: the new dialog shows
// the update running (its file, the log so far, the gauge at block 3, the status) and resends
// block 3 itself; once the replies come again the update goes on in it to "Flash Writing
// OK!<<---", and the controller keeps the file byte for byte. Nothing stops it and no box comes.
TEST_F(UdpMainFormHeldUpdateTest, ReopeningTheFirmwareDialogShowsTheRunningUpdate) {
    ASSERT_NO_FATAL_FAILURE(linkTo(QStringLiteral("127.0.0.215")));

    QString fileText;
    ASSERT_TRUE(StartUpdateAndCloseAtBlock3(*form, &fileText)) << "block 3 did not go out";
    QPointer<TfrmDownload> first = Forms().frmDownload;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->Timer2->isActive()) << "closing leaves the resends running";

    bool flashing = false;
    QString log;
    int gauge = -1;
    QTimer::singleShot(0, [&] {
        TfrmDownload* again = Forms().frmDownload;
        EXPECT_NE(again, first.data());
        EXPECT_EQ(again->mmFile->toPlainText(), fileText);
        EXPECT_TRUE(fileText.startsWith(QStringLiteral(":1000000000000000")));
        EXPECT_EQ(again->lblDataLen->text(), FirmwareLengthLine(file));
        const QString shown = again->Memo3->toPlainText();
        EXPECT_TRUE(shown.startsWith(QStringLiteral("Update Start! <<---"))) << shown.toStdString();
        EXPECT_TRUE(shown.contains(QStringLiteral("Refuse standby ok! --->")));
        EXPECT_TRUE(shown.contains(
            QStringLiteral("Update : [1] 200Byte\nUpdate : [2] 200Byte\nUpdate : [3] 200Byte")));
        EXPECT_EQ(again->Gauge->value(), 3 * 100 / blocks);
        EXPECT_EQ(again->lbDonwST->text(), QStringLiteral("DataFlash Writing....."));
        EXPECT_FALSE(again->bbtnFileOpen->isEnabled());
        EXPECT_FALSE(again->bbtnDownload->isEnabled());
        EXPECT_TRUE(again->Timer2->isActive()) << "it resends block 3";
        if (first) {
            EXPECT_FALSE(first->Timer2->isActive());
        }
        EXPECT_TRUE(controller.release());
        flashing = FlashToTheEnd(*form, *again);
        log = again->Memo3->toPlainText();
        gauge = again->Gauge->value();
        again->close();
    });
    form->bbtnDownloadClick();

    EXPECT_TRUE(flashing) << "the update did not reach its flash progress";
    EXPECT_TRUE(log.contains(QStringLiteral("Retry : [0] \nUpdate : [3] 200Byte\n")))
        << log.left(2000).toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Update : [%1] ").arg(blocks)));
    EXPECT_TRUE(log.contains(QStringLiteral("Copy and Restart OK <<--- ")));
    EXPECT_EQ(log.count(QStringLiteral("Flash Writing OK!<<---")), 1);
    EXPECT_EQ(gauge, 100);
    EXPECT_FALSE(traces.join('|').contains(QStringLiteral("Update stopped")))
        << traces.join('|').toStdString();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    EXPECT_TRUE(controller.image() == file) << "the image differs from the file";
}

// "통신해제" while the update of a closed firmware dialog runs, the simulator holding back its
// replies from block 3 on: the update stops, and the operator is told in a box that it stopped at
// block 3 and must be started again. The next "FW update" starts fresh, and the update started
// again from it reaches the controller whole, its end shown in its dialog alone.
TEST_F(UdpMainFormHeldUpdateTest, ADisconnectTellsOfTheUpdateItStopsOutOfSight) {
    const QString address = QStringLiteral("127.0.0.219");
    ASSERT_NO_FATAL_FAILURE(linkTo(address));

    ASSERT_TRUE(StartUpdateAndCloseAtBlock3(*form)) << "block 3 did not go out";
    QPointer<TfrmDownload> closed = Forms().frmDownload;
    EXPECT_TRUE(boxes.boxes().isEmpty());
    form->btnConnectClick(); // "통신해제"
    EXPECT_FALSE(form->firmwareUpdate.isRunning());
    ASSERT_TRUE(closed);
    EXPECT_FALSE(closed->Timer2->isActive());
    const test::RecordingNotifier::Box told{
        Notifier::Kind::Warning,
        QStringLiteral("Firmware update stopped at block 3 of %1: the link was closed "
                       "or another login began. Start the update again.")
            .arg(blocks)};
    EXPECT_EQ(boxes.boxes(), QList<test::RecordingNotifier::Box>{told});

    boxes.clear();
    connectFrom(address);
    ASSERT_TRUE(form->IdUDPServer1.isBound());
    ASSERT_TRUE(controller.release());
    bool fresh = false;
    bool flashing = false;
    QTimer::singleShot(0, [&] {
        TfrmDownload* next = Forms().frmDownload;
        fresh = next->mmFile->toPlainText().isEmpty() && next->Memo3->toPlainText().isEmpty() &&
                next->Gauge->value() == 0 && next->lbDonwST->text().isEmpty() &&
                next->bbtnFileOpen->isEnabled();
        QTest::mouseClick(next->bbtnFileOpen, Qt::LeftButton);
        QTest::mouseClick(next->bbtnDownload, Qt::LeftButton);
        flashing = FlashToTheEnd(*form, *next);
        next->close();
    });
    form->bbtnDownloadClick();
    EXPECT_TRUE(fresh) << "the next dialog shows something of the stopped update";
    EXPECT_TRUE(flashing) << "the update started again did not reach its flash progress";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "the update ended in view";
    EXPECT_TRUE(controller.image() == file) << "the image differs from the file";
}

// Whether datagram is a firmware update frame: CMD_UPDATE at bytes 4-7.
bool IsUpdateFrame(const QByteArray& datagram) {
    return datagram.mid(4, 4) == UpdateHeader().mid(4, 4);
}

qsizetype StatusRequests(const QList<QByteArray>& datagrams) {
    return std::count_if(datagrams.begin(), datagrams.end(),
                         [](const QByteArray& d) { return d.startsWith(StatusRequestStart); });
}

qsizetype UpdateFrames(const QList<QByteArray>& datagrams) {
    return std::count_if(datagrams.begin(), datagrams.end(), IsUpdateFrame);
}

// An update resending its block to a controller that does not answer it, ended by "통신해제"
// while the dialog shows it, or by a new login after the dialog was closed (the update still
// resending): nothing of the update goes out again, to the controller it ran with or to another
// one the console connects to next, not even on a late reply to its block. Status polls keep
// going meanwhile, and a few of them give every timer of the update its chance to fire. The
// dialog goes out of view with the operator session, so a box tells where the update stopped.
TEST_F(UdpMainFormTest, AnUpdateEndsWithTheOperatorSession) {
    const QString own = QStringLiteral("127.0.0.216");
    const QString first = QStringLiteral("127.0.0.217");
    const QString second = QStringLiteral("127.0.0.218");
    const QString stopped =
        QStringLiteral("Update stopped: the link was closed or another login began. Start the update again.");
    const QByteArray standbyReply = QByteArray::fromHex("121234340040181000000000");
    const QByteArray block1Reply = QByteArray::fromHex("121234340040181000000001");
    for (const bool byLogin : {false, true}) {
        SCOPED_TRACE(byLogin ? "a new login" : "통신해제");
        // Two controllers on the one port the console sends to.
        LoopbackController before(first);
        ASSERT_TRUE(before.bound);
        LoopbackController after(second, before.socket.localPort());
        ASSERT_TRUE(after.bound) << "port " << before.socket.localPort() << " is taken on "
                                 << second.toStdString();
        traces.clear();
        boxes.clear();
        makeForm(own, before.socket.localPort());
        logIn();
        form->edtHostIP->setText(first);
        connectFrom(own);
        ASSERT_TRUE(form->IdUDPServer1.isBound());
        test::PickedFirmware picked(QByteArray(1001, 'x'), QStringLiteral("ABC100.hex"));
        form->firmwareFiles = &picked;
        const auto answer = [&](LoopbackController& controller, const QByteArray& reply) {
            controller.socket.writeDatagram(reply, QHostAddress(own), quint16(form->state.LocalPort));
        };
        const auto block1Sent = [&](qsizetype times) {
            return before.collectUntil([&](const QList<QByteArray>& got) {
                return std::count_if(got.begin(), got.end(), [](const QByteArray& d) {
                           return IsUpdateFrame(d) && d.size() == 212;
                       }) >= times;
            });
        };

        QPointer<TfrmDownload> dialog;
        bool resent = false;
        QTimer::singleShot(0, [&] {
            dialog = Forms().frmDownload;
            dialog->bbtnFileOpenClick();
            dialog->bbtnDownloadClick();
            answer(before, standbyReply);
            resent = block1Sent(2); // block 1, then its resend a second later
            if (byLogin)
                dialog->close();
            else
                form->btnConnectClick(); // "통신해제", the dialog in view
        });
        form->bbtnDownloadClick();
        ASSERT_TRUE(resent) << "block 1 was not resent";
        ASSERT_TRUE(dialog);
        if (byLogin) {
            ASSERT_TRUE(block1Sent(3)) << "the closed dialog's update stopped resending";
            logIn();
        } else {
            EXPECT_TRUE(dialog->isHidden());
            form->edtHostIP->setText(second);
            connectFrom(own); // "PC IP 읽기", "통신연결"
            ASSERT_TRUE(form->IdUDPServer1.isBound());
        }
        EXPECT_FALSE(dialog->Timer2->isActive());
        EXPECT_FALSE(dialog->Timer1->isActive());
        EXPECT_TRUE(dialog->Memo3->toPlainText().contains(stopped));
        EXPECT_EQ(traces.count(stopped), 1) << traces.join('|').toStdString();
        EXPECT_EQ(boxes.texts(),
                  QStringList{QStringLiteral("Firmware update stopped at block 1 of 6: the link "
                                             "was closed or another login began. Start the "
                                             "update again.")});

        // What reached the first controller before the end, however late it is read.
        before.collectUntil([](const QList<QByteArray>&) { return true; });
        LoopbackController& linked = byLogin ? before : after;
        const qsizetype updateFramesBefore = UpdateFrames(before.received);
        const qsizetype pollsBefore = StatusRequests(linked.received);
        answer(linked, block1Reply); // late
        ASSERT_TRUE(linked.collectUntil([&](const QList<QByteArray>& got) {
            return StatusRequests(got) >= pollsBefore + 3;
        })) << "the new link polls no status";
        before.collectUntil([](const QList<QByteArray>&) { return true; });
        EXPECT_EQ(UpdateFrames(before.received), updateFramesBefore);
        EXPECT_EQ(UpdateFrames(after.received), 0);
        DestroyForms();
    }
}

} // namespace
} // namespace qvn::udp
