// The alarm settings against the simulator over a real pseudo-terminal and a real loopback
// socket: an operator renames dry contact 3 in Korean, changes its mode and mapping and an
// alarm-use mask; a console connecting afresh reads them back and shows the new name on its
// status page. A refused write changes nothing.
#include "console/core/DryContacts.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/mapping/Define.h"
#include "console/forms/pages/StatusPage.h"
#include "shared/forms/AlarmCheckLists.h"
#include "shared/forms/Cp949Edit.h"
#include "shared/forms/SpeedButton.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/Cp949.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qvn {
namespace {

enum class Link { Serial, Tcp };

constexpr int ReplyWaitMs = 3000;

class AlarmSettingsEndToEnd : public ::testing::TestWithParam<Link> {
protected:
    AlarmSettingsEndToEnd() {
        SetTraceSink([](const QByteArray&) {});
    }
    ~AlarmSettingsEndToEnd() override {
        DestroyKeptForms();
        Forms() = ConsoleForms{};
        SetTraceSink({});
    }

    void startSim(int host) {
        if (GetParam() == Link::Serial) {
            ttyPath = dir.filePath(QStringLiteral("ttyAlarms%1").arg(host));
            ASSERT_TRUE(sim.start(QStringList{"--rtu", ttyPath}, 1));
        } else {
            address = QHostAddress(QStringLiteral("127.0.0.%1").arg(host));
            port = test::FreePort(address);
            ASSERT_NE(port, 0);
            ASSERT_TRUE(sim.start(
                QStringList{"--tcp", QStringLiteral("%1:%2").arg(address.toString()).arg(port)}, 1));
        }
    }

    // A console connected to the simulator, through its connect sequence into polling.
    void connect(TMain_Form& form) {
        form.state.LoggedIn = 1; // the operator the dialogs write for
        if (GetParam() == Link::Serial) {
            ASSERT_TRUE(form.ComPort11->setDeviceName(ttyPath));
            ASSERT_TRUE(form.ComPort11->open());
            form.state.ConnMode = ConnSerial;
            form.state.SerialActive = 1;
        } else {
            form.IdTCPClient1->setHost(address.toString());
            form.IdTCPClient1->setPort(port);
            form.state.ConnMode = ConnTcp;
            ASSERT_TRUE(form.IdTCPClient1->connectToHost());
        }
        ASSERT_TRUE(tickUntil(form, [&] { return form.state.RectMode == rect_mode::Poll; }));
        ASSERT_TRUE(tickUntil(
            form, [&] { return form.state.InputRegs[7] != 0; }, 20))
            << "a status read";
    }

    // Scheduler ticks, each followed by a short wait for the reply.
    static bool tickUntil(TMain_Form& form, const std::function<bool()>& done, int maxTicks = 200) {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            form.Timer1Timer();
            (void)QTest::qWaitFor(done, 20);
        }
        return done();
    }

    bool boxesShown(int count) {
        return QTest::qWaitFor([&] { return boxes.boxes().size() >= count; }, ReplyWaitMs);
    }

    static void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    QTemporaryDir dir;
    QString ttyPath;
    QHostAddress address;
    quint16 port = 0;
    test::SimProcess sim;
    test::RecordingNotifier boxes;
};

TEST_P(AlarmSettingsEndToEnd, RenamedContactAndNewMaskAreReadBackByTheNextConnection) {
    startSim(GetParam() == Link::Serial ? 221 : 222);
    const QString newName = QStringLiteral("펌프3");
    int newEnvMask = -1;
    {
        TMain_Form form;
        Forms().Main_Form = &form;
        connect(form);
        const int envMask = form.state.InputRegs[33];
        if (form.state.ConnMode == ConnSerial)
            form.state.RectMode = rect_mode::DialogOwnsLink; // as the opener leaves it
        TfrmAlarmDefine* dialog = CreateForm(Forms().frmAlarmDefine, form);
        dialog->show();
        ASSERT_EQ(dialog->Dry_Edit[2]->text(), QStringLiteral("DC ALARM"));

        // Contact 3 maps AC VOLT LOW and RECT #2 FAIL instead of its DC alarms (serial only).
        form.state.DryContactIndex = 2;
        {
            TfrmDefine mapping(form);
            for (AlarmGroup group : AlarmGroups)
                mapping.lists->tickMask(group, 0);
            mapping.lists->setTicked(AlarmGroup::AC, 1, true);
            mapping.lists->setTicked(AlarmGroup::RECT, 1, true);
            mapping.BitBtnOK->click();
        }

        // A refused write: a failure box, and the console keeps what it read.
        sim.sendControl(QStringLiteral("refuse-contact 1"));
        QString answer;
        ASSERT_TRUE(sim.nextOutputLine(&answer));
        ASSERT_EQ(answer, QStringLiteral("ok"));
        dialog->CkDry[2]->click();
        dialog->BitBtnOK->click();
        ASSERT_TRUE(boxesShown(1));
        EXPECT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});
        EXPECT_EQ(DryContactName(form.state.DryContacts.table[2]), QByteArray("DC ALARM"));

        type(dialog->Dry_Edit[2], newName);
        dialog->ComboBox[2]->setCurrentIndex(int(ContactMode::NormalOpen));
        dialog->CkDry[2]->click();
        dialog->BitBtnOK->click();
        ASSERT_TRUE(boxesShown(2));
        EXPECT_EQ(boxes.texts().last(), QStringLiteral(" Setting Sucess!!"));
        EXPECT_EQ(DryContactName(form.state.DryContacts.table[2]), ToCp949(newName));

        QTabBar* bar = dialog->PageControl1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        ASSERT_EQ(dialog->PageControl1->currentIndex(), 1);
        ASSERT_EQ(dialog->lists->isTicked(AlarmGroup::ENV, 0), (envMask & 1) != 0);
        dialog->lists->setTicked(AlarmGroup::ENV, 0, (envMask & 1) == 0);
        dialog->BitBtnOK->click();
        ASSERT_TRUE(boxesShown(3));
        EXPECT_EQ(boxes.texts().last(), QStringLiteral(" Setting Sucess!!"));
        dialog->close();
        EXPECT_EQ(form.state.RectMode, rect_mode::Poll);

        ASSERT_TRUE(tickUntil(
            form, [&] { return form.state.InputRegs[33] == (envMask ^ 1); }, 40));
        newEnvMask = envMask ^ 1;
        form.ComPort11->close();
        form.IdTCPClient1->disconnectFromHost();
        Forms().Main_Form = nullptr;
    }

    // A console connecting afresh reads the contact and the mask from the controller.
    TMain_Form again;
    connect(again);
    const MainState& state = again.state;
    EXPECT_EQ(DryContactName(state.DryContacts.table[2]), ToCp949(newName));
    EXPECT_EQ(state.DryContacts.table[2][1], 2) << "normal open";
    // On TCP "저장 " of the mapping window is disabled: the contact goes with the mapping read.
    const QList<int> mapping =
        GetParam() == Link::Serial ? QList<int>{2, 1, 5, 1, 1} : QList<int>{2, 2, 2, 0, 1};
    EXPECT_EQ(QList<int>(state.DryContacts.map[2].begin(), state.DryContacts.map[2].begin() + 5), mapping);
    EXPECT_EQ(state.InputRegs[33], newEnvMask);
    // The status page shows the Korean name as the operator wrote it.
    EXPECT_EQ(again.TabSheet1->Lable_Contact[2]->text(), QStringLiteral("펌프3"));
    EXPECT_EQ(again.TabSheet1->Lable_Contact[1]->text(), QStringLiteral("AC FAIL"));
}

INSTANTIATE_TEST_SUITE_P(Links, AlarmSettingsEndToEnd, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return info.param == Link::Serial ? std::string("Serial") : std::string("Tcp");
                         });

} // namespace
} // namespace qvn
