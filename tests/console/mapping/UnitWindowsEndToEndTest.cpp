// The rectifier window and the controller information dialog against the simulator: a unit that
// fails while the window is open over TCP, and an identity written over the serial link and read
// back. The scheduler is driven tick by tick; the links, the simulator and Timer7's TCP input are
// real.
#include "console/core/ModbusFrame.h"
#include "console/forms/dialogs/Control_Infor.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/rectifier/Rectifier.h"
#include "shared/platform/Clock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

using test::FreePort;
using test::SimProcess;

// How long the controller-information test waits for the result box after Set, since the box only
// appears once the simulator has answered the write.
constexpr int ReplyWaitMs = 3000;
// tickUntil waits a third of this, about 166 ms, after each tick, so 100 ticks give up after
// roughly 17 seconds.
constexpr int TurnWaitMs = 500;

class UnitWindowsEndToEnd : public ::testing::Test {
protected:
    // Destroys the window before the dialog; both go before form, boxes, sim and dir, which are
    // declared earlier and so outlive them.
    ~UnitWindowsEndToEnd() override {
        window.reset();
        dialog.reset();
    }

    void connectTcp(int host) {
        form.state.LoggedIn = 1; // the operator the dialogs write for
        const QHostAddress address(QStringLiteral("127.0.0.%1").arg(host));
        const quint16 port = FreePort(address);
        // FreePort returns 0 when it finds no port, and the simulator must not start on port 0.
        ASSERT_NE(port, 0);
        ASSERT_TRUE(sim.start({"--tcp", QStringLiteral("%1:%2").arg(address.toString()).arg(port)}, 1));
        form.IdTCPClient1->setHost(address.toString());
        form.IdTCPClient1->setPort(port);
        form.state.ConnMode = ConnTcp;
        ASSERT_TRUE(form.IdTCPClient1->connectToHost());
    }

    // The simulator serves RTU on a device path inside the temporary directory, and ComPort11
    // opens that same path.
    void connectSerial(int host) {
        form.state.LoggedIn = 1; // the operator the dialogs write for
        const QString path = dir.filePath(QStringLiteral("ttyUnits%1").arg(host));
        ASSERT_TRUE(sim.start({"--rtu", path}, 1));
        ASSERT_TRUE(form.ComPort11->setDeviceName(path));
        ASSERT_TRUE(form.ComPort11->open());
        form.state.ConnMode = ConnSerial;
        form.state.SerialActive = 1;
    }

    // Ticks the scheduler, each due turn given time for its reply, until done holds.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 100) {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            form.Timer1Timer();
            if (QTest::qWaitFor(done, TurnWaitMs / 3))
                break;
        }
        return done();
    }

    // Connected means the scheduler is back in Poll and a poll reply has put 220 into input
    // register 7.
    bool connected() {
        return tickUntil(
            [&] { return form.state.RectMode == rect_mode::Poll && form.state.InputRegs[7] == 220; });
    }

    // The grid is looked up by its object name on each call, so every read shows the window's
    // current contents; column 5 is the alarm column.
    QString cell(int row, int column) const {
        return window->findChild<QTableWidget*>(QStringLiteral("StringGridRect"))->item(row, column)->text();
    }
    QString alarmCell(int row) const { return cell(row, 5); }

    QTemporaryDir dir;
    SimProcess sim;
    test::RecordingNotifier boxes;
    TMain_Form form;
    std::unique_ptr<TfrmRect> window;
    std::unique_ptr<TfrmSiteSet> dialog;
};

TEST_F(UnitWindowsEndToEnd, RectifierWindowOverTcpShowsAUnitFail) {
    connectTcp(141);
    ASSERT_TRUE(connected());
    // As the opener: the scheduler asks for the rectifier table while the window is open.
    form.state.RectRow = 1;
    form.state.AutoRequest = 1;
    form.state.RectMode = rect_mode::RectifierTable;
    form.state.ReadBlockIndex = 2;
    form.state.SendNow = 1;
    window = std::make_unique<TfrmRect>(form);
    // Registers the window in Forms() so the form's reply handling can reach it.
    Forms().frmRect = window.get();
    window->show();

    ASSERT_TRUE(tickUntil([&] { return !cell(2, 2).isEmpty(); }));
    EXPECT_EQ(cell(1, 2), QStringLiteral("54.0V"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("54.0V"));
    EXPECT_EQ(alarmCell(2), QString());
    EXPECT_EQ(window->StringGridRectDrawCell(2, 5), RectAlarmLook{});

    // A communication failure on unit 2 must turn its alarm cell red with "Comm. Fail" and replace
    // its voltage with "---".
    sim.sendControl(QStringLiteral("rect 2 comm-fail"));
    ASSERT_TRUE(
        tickUntil([&] { return window->StringGridRectDrawCell(2, 5).fill == RectAlarmLook::Fill::Red; }));
    EXPECT_EQ(window->StringGridRectDrawCell(2, 5).text, QByteArray("Comm. Fail"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("---"));

    sim.sendControl(QStringLiteral("rect 1 fault"));
    ASSERT_TRUE(tickUntil([&] { return alarmCell(1) == QLatin1String("FF "); }));
    EXPECT_EQ(window->StringGridRectDrawCell(1, 5), (RectAlarmLook{RectAlarmLook::Fill::Red, "FF "}));

    // Closing must put the scheduler back in Poll from block 0. Register 7 is then cleared, so
    // seeing 220 again proves that a new poll reply has arrived.
    window->close();
    EXPECT_EQ(form.state.RectMode, rect_mode::Poll);
    EXPECT_EQ(form.state.ReadBlockIndex, 0);
    form.state.InputRegs[7] = 0;
    ASSERT_TRUE(tickUntil([&] { return form.state.InputRegs[7] == 220; })) << "polling again";
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(UnitWindowsEndToEnd, ControllerInformationWrittenAndReadBack) {
    // Holds the clock at one instant, so the expected record below does not depend on when the
    // test runs.
    ScopedClock clock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    connectSerial(142);
    ASSERT_TRUE(connected());
    // Value read during the connect sequence, before anything is written.
    EXPECT_EQ(form.state.ControllerInfo[11], 7);

    form.state.OperatorLevel = 2;
    form.state.RectMode = rect_mode::DialogOwnsLink; // the serial opener
    dialog = std::make_unique<TfrmSiteSet>(form);
    dialog->show();
    // Selects all and deletes before typing, so the typed text replaces the field's contents
    // instead of being added to them.
    auto replace = [&](const char* name, const QString& text) {
        auto* field = dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    };
    replace("edtHVersion", QStringLiteral("12"));
    replace("spinedtYear", QStringLiteral("2025"));
    replace("edtSN", QStringLiteral("12345678"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BitBtnSet")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, ReplyWaitMs));
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    const ControllerInfoRecord written{22, 25, 6, 16, 12, 0, 0, 0, 25, 11, 5, 12, 0x05, 0x46, 0x4E};
    EXPECT_EQ(form.state.ControllerInfo, written);
    dialog->close();

    // Read back with the connect sequence's request.
    form.state.ControllerInfo = {};
    form.state.RectMode = rect_mode::ControllerInfo;
    form.state.ReadBlockIndex = 1;
    form.state.SendNow = 1;
    // The scheduler leaves ControllerInfo mode once the reply has been handled.
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode != rect_mode::ControllerInfo; }));
    EXPECT_EQ(form.state.ControllerInfo, written);
}

} // namespace
} // namespace qvn
