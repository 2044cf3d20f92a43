// Renders the main window after the connect sequence and a few polls against the simulator,
// every tab, to PNG files under the build folder (gallery/), so a reviewer can look at the
// page as an operator sees it. Also checks that the page is filled from the polls.
#include "console/forms/ACL_Set.h"
#include "console/forms/AC_Count.h"
#include "console/forms/AD_Setting.h"
#include "console/forms/AclPage.h"
#include "console/forms/AlarmTrees.h"
#include "console/forms/Alarm_Define.h"
#include "console/forms/Alarm_Point.h"
#include "console/forms/Alarm_Test.h"
#include "console/forms/Control.h"
#include "console/forms/Control_Infor.h"
#include "console/forms/Define.h"
#include "console/forms/FactoryInitial.h"
#include "console/forms/FormVariables.h"
#include "console/forms/IP_Set.h"
#include "console/forms/Main.h"
#include "console/forms/Port.h"
#include "console/forms/Rectifier.h"
#include "console/forms/SetTime.h"
#include "console/forms/StatusPage.h"
#include "console/forms/TCP_Alarm_Point.h"
#include "console/forms/Unit1.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SimProcess.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qvn {
namespace {

QString galleryFolder() {
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/gallery");
    QDir().mkpath(folder);
    return folder;
}

class Gallery : public ::testing::Test {
protected:
    Gallery() {
        SetTraceSink([](const QByteArray&) {});
    }
    ~Gallery() override { SetTraceSink({}); }

    // Ticks the scheduler until done, waiting briefly for each reply.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 200) {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            form.Timer1Timer();
            (void)QTest::qWaitFor(done, 20);
        }
        return done();
    }

    test::SimProcess sim;
    TMain_Form form;
};

TEST_F(Gallery, StatusPageAfterTheConnectSequenceAndPolls) {
    const QHostAddress address(QStringLiteral("127.0.0.130"));
    const quint16 port = test::FreePort(address);
    ASSERT_NE(port, 0);
    ASSERT_TRUE(
        sim.start({QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(address.toString()).arg(port)}, 1));

    ASSERT_TRUE(form.loginCheck()(QStringLiteral("super"), QStringLiteral("860472315")));
    form.IdTCPClient1->setHost(address.toString());
    form.IdTCPClient1->setPort(port);
    form.state.ConnMode = ConnTcp;
    ASSERT_TRUE(form.IdTCPClient1->connectToHost());
    form.resize(1180, 720);
    form.show();

    // Two decoded blocks build the used-alarm tree; a Timer3 tick the active one.
    ASSERT_TRUE(tickUntil([&] {
        return form.alarmTrees->treeState() == AlarmTrees::UsedTreeBuilt && form.state.NetRegs[1] != 0;
    }));
    form.Timer3->stop();
    QMetaObject::invokeMethod(form.Timer3, "timeout", Qt::DirectConnection);
    for (int i = 0; i < 4; ++i)
        QMetaObject::invokeMethod(form.Timer4, "timeout", Qt::DirectConnection);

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
    EXPECT_FALSE(form.menu.mACLSet->isEnabled()) << "block 1 on TCP leaves the ACL item alone";

    const QString folder = galleryFolder();
    for (int tab = 0; tab < form.PageControl1->count(); ++tab) {
        form.PageControl1->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        const QString file = QStringLiteral("%1/main-tab%2.png").arg(folder).arg(tab);
        ASSERT_TRUE(form.grab().save(file)) << file.toStdString();
        EXPECT_GT(QFileInfo(file).size(), 1000);
    }

    // The dialogs filled from the same plant.
    const std::pair<const char*, std::function<QWidget*()>> dialogs[] = {
        {"dialog-operating", [&] { return new TfrmPoint_Setting(form); }},
        {"dialog-operating-tcp", [&] { return new TfrmTCP_Alarm_Point(form); }},
        {"dialog-date-time", [&] { return new TfrmSetTime(form); }},
        {"dialog-connect", [&] { return new TfrmComPort(form); }},
        {"dialog-controller-info", [&] { return new TfrmSiteSet(form); }},
        {"dialog-ip", [&] { return new TfrmIPSetting(form); }},
        {"dialog-acl", [&] { return new TfrmACLSetting(form); }},
        {"dialog-alarm-settings", [&] { return new TfrmAlarmDefine(form); }},
        {"dialog-contact-mapping", [&] { return new TfrmDefine(form); }},
        {"dialog-contact-status", [&] { return new TForm1(form); }},
        {"dialog-reset", [&] { return new TfrmControl(form); }},
        {"dialog-factory-reset", [&] { return new TFactory_Initial(form); }},
        {"dialog-bql-count", [&] { return new TfrmAC_Count(form); }},
        {"dialog-alarm-test", [&] { return new TfrmAlarmTest(form); }},
        {"dialog-calibration", [&] { return new TfrmSetting(form); }},
    };
    for (const auto& [name, make] : dialogs) {
        std::unique_ptr<QWidget> dialog(make());
        dialog->show();
        QCoreApplication::processEvents();
        const QString file = QStringLiteral("%1/%2.png").arg(folder, QString::fromLatin1(name));
        EXPECT_TRUE(dialog->grab().save(file)) << file.toStdString();
        dialog->hide();
    }

    // The rectifier window: unit 1 in fault, unit 2 taken out of use (the status block read before
    // the window opened already shows it so).
    sim.sendControl(QStringLiteral("rect 1 fault"));
    sim.sendControl(QStringLiteral("rect 2 unused"));
    form.state.InputRegs[34] = 1;
    form.state.RectMode = rect_mode::RectifierTable;
    form.state.ReadBlockIndex = 2;
    form.state.SendNow = 1;
    auto rectifiers = std::make_unique<TfrmRect>(form);
    Forms().frmRect = rectifiers.get();
    rectifiers->show();
    ASSERT_TRUE(
        tickUntil([&] { return rectifiers->StringGridRect->item(1, 5)->text() == QLatin1String("FF "); }));
    QCoreApplication::processEvents();
    const QString file = QStringLiteral("%1/dialog-rectifiers.png").arg(folder);
    EXPECT_TRUE(rectifiers->grab().save(file)) << file.toStdString();
    rectifiers->hide();
}

} // namespace
} // namespace qvn
