// The console's gallery: every form its form variables name, filled from a main window that has
// polled controller-sim over the pseudo-terminal, pictured under the build folder (gallery/) so a
// reviewer sees every window as an operator does. One table walks the form variables; a form
// variable with no row fails the test, so a new form is not forgotten.
#include "tests/support/Gallery.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/dialogs/Cell_Infor.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/dialogs/TCP_Set.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/pages/AclPage.h"
#include "console/forms/pages/AlarmTrees.h"
#include "console/forms/pages/DataLogPage.h"
#include "console/forms/pages/StatusPage.h"
#include "console/forms/rectifier/Rectifier.h"
#include "shared/forms/Event_hist.h"
#include "shared/forms/FormKeeper.h"
#include "shared/forms/HistoryWindow.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/uMsg.h"
#include "shared/forms/u_HistList.h"
#include "shared/forms/u_hist.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace qvn {
namespace {

using test::PictureWindow;
using test::WhileModal;

// How long a due turn waits for its reply before the next tick.
constexpr int TurnWaitMs = 500;

class Gallery : public ::testing::Test {
protected:
    Gallery() {
        SetTraceSink([this](const QByteArray& line) {
            if (line.startsWith("RectMode >>"))
                ++dueTurns;
        });
        Forms().Main_Form = &form;
    }
    ~Gallery() override {
        SetTraceSink({});
        Forms().Main_Form = nullptr;
        DestroyKeptForms();
        Forms() = ConsoleForms{};
    }

    // What a reply moves: the request state of the scheduler and the history download.
    auto progress() const {
        const MainState& s = form.state;
        return std::make_tuple(s.RectMode, s.ReadBlockIndex, s.ConfigRecordNo, s.HistoryIndex,
                               s.HistoryActive, s.RectRow);
    }

    // Ticks the scheduler until done; after a due turn it waits for the reply to move the state.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 400) {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            const int turnsBefore = dueTurns;
            const auto before = progress();
            form.Timer1Timer();
            if (dueTurns != turnsBefore)
                (void)test::WaitFor([&] { return progress() != before || done(); }, TurnWaitMs);
        }
        return done();
    }

    // Ticks a history download to its end (one turn every third tick, the reply awaited).
    bool downloadToTheEnd() {
        return tickUntil([&] { return form.state.HistoryActive == 0; }, 4000);
    }

    // The menu item's dialog, pictured once it is up.
    void pictureMenuDialog(void (TMain_Form::*opener)(), const QString& name) {
        WhileModal([&] { (form.*opener)(); },
                   [&](QWidget* dialog) {
                       ASSERT_NE(dialog, nullptr) << name.toStdString() << " did not open";
                       PictureWindow(*dialog, name);
                   });
    }

    QTemporaryDir dir;
    test::SimProcess sim;
    test::RecordingNotifier boxes;
    TMain_Form form;
    int dueTurns = 0;
};

// One row per form variable: how the operator brings the form up, pictured while it is up.
struct FormRow {
    const char* variable;
    std::function<void()> picture;
};

TEST_F(Gallery, EveryFormFilledFromTheSimulator) {
    const QString tty = dir.filePath(QStringLiteral("ttyGallery131"));
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), tty}, 1));
    // The rectifier window shows unit 1 in fault and unit 2 taken out of use (as the polled
    // block 0 reports it); the operating dialogs show the widest compensation values, a corner
    // of -10 C and 100.0 mV a cell.
    for (const char* line : {"rect 1 fault", "rect 2 unused", "set 63 65526", "set 57 1000"}) {
        sim.sendControl(QString::fromLatin1(line));
        QString answer;
        ASSERT_TRUE(sim.nextOutputLine(&answer));
        ASSERT_EQ(answer, QStringLiteral("ok"));
    }
    CreateStartupDialogs();

    // The login dialog as it opens, then the login itself.
    PictureWindow(*Forms().frmRecControl, QStringLiteral("login"));
    Forms().frmRecControl->hide();
    ASSERT_TRUE(form.loginCheck()(QStringLiteral("super"), QStringLiteral("860472315")));
    form.show();
    // Connected as the operator connects, so the main window shows the TX/RX lamps and the port:
    // "연결하기 ", "Serial Port", the simulator's port, "접속 ".
    qputenv("QVN_SERIAL_PORTS", tty.toLocal8Bit());
    WhileModal([&] { form.mConnectClick(); },
               [&](QWidget* dialog) {
                   auto* connection = qobject_cast<TfrmComPort*>(dialog);
                   ASSERT_NE(connection, nullptr);
                   connection->Serial->click();
                   const int port = connection->PortSelect->findText(tty);
                   ASSERT_GE(port, 0);
                   connection->PortSelect->setCurrentIndex(port);
                   emit connection->PortSelect->activated(port);
                   connection->BitBtn1->click();
               });
    qunsetenv("QVN_SERIAL_PORTS");
    ASSERT_TRUE(form.ComPort11->isOpen()) << form.ComPort11->errorString().toStdString();
    ASSERT_EQ(form.ComSetting->panelText(2), tty);
    // The test ticks the scheduler itself, a turn at a time.
    form.Timer1->stop();

    // The connect sequence, then polls until both blocks are decoded and the used-alarm tree is
    // built; a Timer3 tick builds the active one and a few Timer4 ticks move the flow arrows.
    ASSERT_TRUE(tickUntil([&] {
        return form.alarmTrees->treeState() == AlarmTrees::UsedTreeBuilt && form.state.NetRegs[1] != 0;
    }));
    form.Timer3->stop();
    QMetaObject::invokeMethod(form.Timer3, "timeout", Qt::DirectConnection);
    for (int i = 0; i < 4; ++i)
        QMetaObject::invokeMethod(form.Timer4, "timeout", Qt::DirectConnection);
    // A few lines of the data log.
    QTest::mouseClick(form.TabSheet2->btnLogo, Qt::LeftButton);
    for (int i = 0; i < 3; ++i)
        form.TabSheet2->Timer5Timer();
    form.TabSheet2->btnLogoClick();

    StatusPage& page = *form.TabSheet1;
    EXPECT_FALSE(form.PageControl1->isHidden());
    EXPECT_EQ(page.Label_AC3R->text(), QStringLiteral("AC전압 : 220 V"));
    EXPECT_EQ(page.Lable_DCV->text(), QStringLiteral("DC전압 : 54.0 V"));
    EXPECT_TRUE(page.Label_ChMode->text().startsWith(QStringLiteral("충전모드 : ")));
    EXPECT_EQ(page.Lable_Contact[0]->text(), QStringLiteral("ENV ALARM"));
    EXPECT_TRUE(form.ComSetting->panelText(3).startsWith(QStringLiteral(" Link Up : Full-Duplex 100M")));
    EXPECT_GT(form.alarmTrees->TreeViewM->topLevelItemCount(), 0);
    EXPECT_GT(form.alarmTrees->TreeViewM1->topLevelItemCount(), 0);
    EXPECT_EQ(form.TabSheet3->edtDeviceID->text(), QStringLiteral("9753102486"));

    auto historyWindow = [&](void (TMain_Form::*opener)(), const QString& name, HistoryWindow* (*window)(),
                             const std::function<void()>& alsoWhileOpen) {
        WhileModal([&] { (form.*opener)(); },
                   [&](QWidget* dialog) {
                       ASSERT_NE(dialog, nullptr) << name.toStdString() << " did not open";
                       ASSERT_EQ(dialog, window());
                       ASSERT_TRUE(downloadToTheEnd()) << name.toStdString() << ": the download did not end";
                       EXPECT_GT(window()->recordsShown(), 200) << name.toStdString();
                       PictureWindow(*dialog, name);
                       if (alsoWhileOpen)
                           alsoWhileOpen();
                   });
    };

    const FormRow rows[] = {
        {"Main_Form", [&] { PictureWindow(form, QStringLiteral("main")); }},
        {"frmRecControl", [] {}}, // pictured above, before the login
        {"frmSiteSet",
         [&] { pictureMenuDialog(&TMain_Form::mSiteManagerClick, QStringLiteral("controller-info")); }},
        {"frmPoint_Setting",
         [&] { pictureMenuDialog(&TMain_Form::mSystemOperationClick, QStringLiteral("operating")); }},
        {"frmTCP_Alarm_Point",
         // Its opener is the same menu item on the TCP link; the plant polled is the same.
         [&] {
             PictureWindow(*CreateForm(Forms().frmTCP_Alarm_Point, form), QStringLiteral("operating-tcp"));
         }},
        {"frmSetting",
         [&] { pictureMenuDialog(&TMain_Form::mMeasurementSetClick, QStringLiteral("calibration")); }},
        {"frmSetTime",
         [&] { pictureMenuDialog(&TMain_Form::mDataTimeSetClick, QStringLiteral("date-time")); }},
        {"frmIPSetting", [&] { pictureMenuDialog(&TMain_Form::mIPSetClick, QStringLiteral("ip")); }},
        {"frmACLSetting", [&] { pictureMenuDialog(&TMain_Form::mACLSetClick, QStringLiteral("acl")); }},
        {"frmControl",
         [&] { pictureMenuDialog(&TMain_Form::mControllerResetClick, QStringLiteral("reset")); }},
        {"Factory_Initial",
         [&] { pictureMenuDialog(&TMain_Form::mFactoryInitialClick, QStringLiteral("factory-reset")); }},
        {"frmAlarmTest",
         [&] { pictureMenuDialog(&TMain_Form::mAlarmTestClick, QStringLiteral("alarm-test")); }},
        {"frmAlarmDefine",
         [&] { pictureMenuDialog(&TMain_Form::mAlarmManagerClick, QStringLiteral("alarm-settings")); }},
        {"frmDefine",
         [&] {
             // Opened from the alarm settings by a contact's "Mapping #1".
             WhileModal([&] { form.mAlarmManagerClick(); },
                        [&](QWidget*) {
                            WhileModal([&] { Forms().frmAlarmDefine->LabelClick(1); },
                                       [&](QWidget* mapping) {
                                           ASSERT_NE(mapping, nullptr);
                                           PictureWindow(*mapping, QStringLiteral("contact-mapping"));
                                       });
                        });
         }},
        {"Form1",
         [&] {
             WhileModal([&] { form.Lable_ContactClick(0); },
                        [&](QWidget* dialog) {
                            ASSERT_NE(dialog, nullptr);
                            PictureWindow(*dialog, QStringLiteral("contact-status"));
                        });
         }},
        {"frmAC_Count",
         [&] {
             WhileModal([&] { form.Label_AcCntClick(); },
                        [&](QWidget* dialog) {
                            ASSERT_NE(dialog, nullptr);
                            PictureWindow(*dialog, QStringLiteral("bql-count-ac"));
                        });
         }},
        {"frmBatt_Count",
         [&] {
             WhileModal([&] { form.Label_OpCntClick(); },
                        [&](QWidget* dialog) {
                            ASSERT_NE(dialog, nullptr);
                            PictureWindow(*dialog, QStringLiteral("bql-count-battery"));
                        });
         }},
        {"frmRect",
         [&] {
             WhileModal([&] { form.mRectMansgerClick(); },
                        [&](QWidget* dialog) {
                            ASSERT_NE(dialog, nullptr);
                            TfrmRect& rectifiers = *Forms().frmRect;
                            ASSERT_TRUE(tickUntil(
                                [&] {
                                    return rectifiers.StringGridRect->item(1, 5)->text() ==
                                           QLatin1String("FF ");
                                },
                                40));
                            PictureWindow(*dialog, QStringLiteral("rectifiers"));
                        });
         }},
        {"frmHistory",
         [&] {
             historyWindow(&TMain_Form::mDataLogClick, QStringLiteral("history-data"),
                           [] { return static_cast<HistoryWindow*>(Forms().frmHistory.data()); }, {});
             historyWindow(
                 &TMain_Form::mAlarmLogClick, QStringLiteral("history-alarm"),
                 [] { return static_cast<HistoryWindow*>(Forms().frmHistory.data()); },
                 [&] {
                     // The legend, over the window its button was pressed in.
                     QTest::mouseClick(Forms().frmHistory->BitBtn2, Qt::LeftButton);
                     ASSERT_TRUE(Forms().frmHistList);
                     PictureWindow(*Forms().frmHistList, QStringLiteral("history-legend"));
                 });
         }},
        {"frmHistList", [] {}}, // pictured over the alarm log's window
        {"frmEventHistory",
         [&] {
             historyWindow(&TMain_Form::mEventLogClick, QStringLiteral("history-event"),
                           [] { return static_cast<HistoryWindow*>(Forms().frmEventHistory.data()); }, {});
         }},
        {"frmInitial",
         [&] { pictureMenuDialog(&TMain_Form::mInitialLogClick, QStringLiteral("history-clear")); }},
        // Opening the connection dialog gives up the link in use: after the windows that need it.
        {"frmComPort", [&] { pictureMenuDialog(&TMain_Form::mConnectClick, QStringLiteral("connection")); }},
        {"OutMessage",
         [&] {
             pictureMenuDialog(&TMain_Form::mDisconnectClick, QStringLiteral("disconnect-confirmation"));
         }},
        {"frmMsg",
         [&] {
             // As the exit shows it while a TCP connection closes.
             Forms().frmMsg->start();
             Forms().frmMsg->Timer1Timer();
             Forms().frmMsg->Timer1->stop();
             PictureWindow(*Forms().frmMsg, QStringLiteral("closing"));
             Forms().frmMsg->hide();
         }},
        // Nothing opens these yet: their frames as they stand.
        {"Cell_Form", [] { PictureWindow(*Forms().Cell_Form, QStringLiteral("battery-wiring")); }},
        {"frmTCP_Set", [] { PictureWindow(*Forms().frmTCP_Set, QStringLiteral("tcp-remote-settings")); }},
    };

    std::set<std::string> variables;
    for (const FormRow& row : rows) {
        SCOPED_TRACE(row.variable);
        variables.insert(row.variable);
        row.picture();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &form && window->isVisible())
                window->hide();
    }
    // Every form variable is a QPointer of the same size: the table has a row for each.
    EXPECT_EQ(variables.size(), sizeof(ConsoleForms) / sizeof(QPointer<QObject>))
        << "a form variable has no row in the gallery";
    EXPECT_EQ(boxes.texts().filter(QStringLiteral("저장됨")).size(), 3)
        << boxes.texts().join(" | ").toStdString();
}

} // namespace
} // namespace qvn
