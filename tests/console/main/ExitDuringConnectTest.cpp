// Exit while a TCP connect waits, for each wait that runs a local event loop (the connection
// dialog's "접속 ", a dialog's OK that reconnects before its batch, the scheduler's reconnect of a
// dropped link): the connect is abandoned at once, the waiting handler returns, the main window
// is closed and no box follows. The host is a loopback port that never takes the connection.
#include "console/forms/dialogs/Port.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/platform/TcpClient.h"
#include "shared/forms/SpeedButton.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Timers.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/StalledListener.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

// The connect would give up only after this long; the waits below must end long before.
constexpr int ConnectTimeoutMs = 90000;
// Far more than abandoning a connect takes, far less than the connect's own time-out: only a
// wait that runs on catches it.
constexpr int HangMs = ConnectTimeoutMs / 2;

struct Wait {
    const char* what;
    // Starts the connect on form and returns once the handler that started it has returned.
    std::function<void(TMain_Form& form, quint16 port)> run;
};

const Wait Waits[] = {
    {"connection dialog",
     [](TMain_Form& form, quint16 port) {
         TfrmComPort dialog(form);
         dialog.show();
         dialog.TCP->click();
         dialog.edtHostIP->setText(QStringLiteral("127.0.0.187"));
         dialog.tcpPort = port;
         dialog.BitBtn1->click();
         EXPECT_TRUE(dialog.isHidden());
     }},
    {"dialog OK reconnecting",
     [](TMain_Form& form, quint16 port) {
         form.IdTCPClient1->setHost(QStringLiteral("127.0.0.187"));
         form.IdTCPClient1->setPort(port);
         form.state.ConnMode = ConnTcp;
         TfrmTCP_Alarm_Point dialog(form);
         dialog.findChild<QCheckBox*>(QStringLiteral("ckbFLV"))->setChecked(true);
         dialog.findChild<SpeedButton*>(QStringLiteral("BitBtnOK"))->click();
         EXPECT_FALSE(form.WritesPending());
     }},
    {"scheduler reconnecting",
     [](TMain_Form& form, quint16 port) {
         form.IdTCPClient1->setHost(QStringLiteral("127.0.0.187"));
         form.IdTCPClient1->setPort(port);
         form.state.ConnMode = ConnTcp;
         form.state.RectMode = rect_mode::Poll;
         form.state.SendNow = 1;
         form.ReadPara("0001", "007F");
     }},
};

class ExitDuringConnect : public ::testing::TestWithParam<Wait> {
protected:
    ExitDuringConnect() {
        SetTraceSink([](const QByteArray&) {});
    }
    ~ExitDuringConnect() override { SetTraceSink({}); }

    test::RecordingNotifier boxes;
};

TEST_P(ExitDuringConnect, AbandonsTheConnectAndShowsNothing) {
    test::StalledListener host(QHostAddress(QStringLiteral("127.0.0.187")));
    ASSERT_TRUE(host.ready()) << "no loopback port that leaves a connect waiting";

    TMain_Form form;
    auto* tcp = qobject_cast<TcpClient*>(form.IdTCPClient1);
    ASSERT_NE(tcp, nullptr);
    tcp->setConnectTimeout(ConnectTimeoutMs);
    form.state.LoggedIn = 1;
    form.state.OperatorLevel = 2;
    form.show();
    QSignalSpy closed(&form, &TMain_Form::closed);

    // "종료 " as soon as the connect waits; then the application closes every window as it
    // quits, and none may refuse.
    bool exited = false;
    QStringList refusedToClose;
    QTimer exitWhenWaiting;
    QObject::connect(&exitWhenWaiting, &QTimer::timeout, [&] {
        if (exited || !form.IdTCPClient1->isConnecting())
            return;
        exited = true;
        form.mExitClick();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !window->close())
                refusedToClose << window->objectName();
    });
    exitWhenWaiting.start(0);

    QElapsedTimer waited;
    waited.start();
    GetParam().run(form, host.serverPort());
    exitWhenWaiting.stop();

    ASSERT_TRUE(exited) << "the connect never waited";
    EXPECT_LT(waited.elapsed(), HangMs) << "the wait ran on after exit";
    EXPECT_FALSE(form.IdTCPClient1->isConnecting());
    EXPECT_FALSE(form.IdTCPClient1->isConnected());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(refusedToClose.isEmpty()) << refusedToClose.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    EveryConnectWait, ExitDuringConnect, ::testing::ValuesIn(Waits),
    [](const ::testing::TestParamInfo<Wait>& info) {
        return QString::fromLatin1(info.param.what).remove(QLatin1Char(' ')).toStdString();
    });

} // namespace
} // namespace qvn
