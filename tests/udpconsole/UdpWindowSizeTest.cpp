// Every window of the UDP console fits a 1366 x 768 screen with room for its title bar, before
// and after the login shows the status page, which then shows whole; its fields show their
// widest values and its progress bars a readable per cent in the middle.
#include "shared/forms/FormKeeper.h"
#include "tests/support/FieldFit.h"
#include "tests/support/GaugeCheck.h"
#include "tests/support/WindowFit.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"
#include "udpconsole/forms/main/UdpStatusPage.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

// Plain edits whose legal texts only their form knows: for the status page, the widest text
// its decoder makes of the reply's words.
const test::KnownWidest UdpFields[] = {
    {"edtHostIP|edtIP|edtGW|edtSM|edtACL_D?IP\\d\\d", QStringLiteral("255.255.255.255")},
    {"edtDate", QStringLiteral("65535-99-99")},
    {"edtTime", QStringLiteral("99:99:99")},
    {"edtVer", QStringLiteral("V25.5 (99-12-31)")},
    {"edtACV|edtACH|edtACL", QStringLiteral("65535 V")},
    {"edtDCV|edtSetV|edtFLV|edtEQV|edtDCH|edtDCL|edtDCOVP|edtDisVolt|edtUV\\d", QStringLiteral("6553.5 V")},
    {"edtUC\\d", QStringLiteral("6553.5 A")},
    {"edtLCA|edtDCOC", QStringLiteral("65535 A")},
    {"edtBCA", QStringLiteral("-32768 A")},
    {"edtBT\\d", QStringLiteral("-32768 C")},
    {"edtBOT\\d", QStringLiteral("65535 C")},
    {"edtTcpFlag", QStringLiteral("OFF")},
    {"edtTcpComFailCnt|edtWatchdogCnt", QStringLiteral("65535")},
    {"edtBqlAcCnt|edtBqlBaCnt", QStringLiteral("268500991")}, // 65535 x 4096 + 65535
    {"edtTemp|edtACLEn|edtBqlAction", QStringLiteral("미사용")},
    {"edtChMode", QStringLiteral("B_TEST")},
    {"edtB_Capa", QStringLiteral("200AH")},
    {"edtChLimit", QStringLiteral("131070 A")}, // 200 Ah at 655.35 C
    {"edtDisMin", QStringLiteral("65535 분")},
    {"edtCompVolt", QStringLiteral("6553.5 mV")},
    {"edtCompCell", QStringLiteral("65535 Cell")},
    {"edtBqlHour", QStringLiteral("65535 시간")},
    {"edtMAC", QStringLiteral("DD.DD.DD.DD.DD.DD")},
    {"edtDeviceID", QStringLiteral("DDDDDDDDDD")},
    {"edtEthSpeed", QStringLiteral("Auto")},
    {"edtUA\\d", QStringLiteral("AF UV OT FF OV Etc ")}, // every fault flag
    // The dialogs' address octets.
    {"edt(IP|GW|SM)\\d|edtACL\\d_(Start|End)_IP\\d", QStringLiteral("255")},
    {"ID_Input", QStringLiteral("admin")},
    {"PW_Input", QString(12, QChar(0x25CF))},
    {"edtFileName", QStringLiteral("QVN-7180(235959)_2.xlsx")},
    {"edtCompV_[HML]", QStringLiteral("65535 V")},
    {"mskTC_L1|mskTC_H2|mskTC", QStringLiteral("-32768 C")},
    {"mskTC_L2|mskTC_H1", QStringLiteral("-32768")},
};

TEST(UdpWindowSize, EveryWindowFitsTheScreen) {
    CreateStartupForms();
    for (QWidget* window : KeptForms())
        test::ExpectFitsTheScreen(*window);
    Forms().Main_Form->LogIn_Pass();
    test::ExpectFitsTheScreen(*Forms().Main_Form);
    DestroyForms();
}

// An engineer watching the page sees every value and every alarm lamp without scrolling: at the
// size the window opens with, every group of the status page is in view whole.
TEST(UdpWindowSize, StatusPageShowsWholeAtTheOpeningSize) {
    CreateStartupForms();
    TMain_Form& form = *Forms().Main_Form;
    form.LogIn_Pass();
    form.show();
    QCoreApplication::processEvents();
    test::ExpectFitsTheScreen(form);
    const QList<QGroupBox*> groups = form.TabSheet1->findChildren<QGroupBox*>();
    ASSERT_GE(groups.size(), 14);
    for (QGroupBox* group : groups) {
        SCOPED_TRACE(group->title().toStdString());
        EXPECT_EQ(group->visibleRegion(), QRegion(group->rect()))
            << "in view: " << group->visibleRegion().boundingRect().height() << " of " << group->height()
            << " px";
    }
    DestroyForms();
}

// Every edit and spin field shows its widest legal value whole in the program's font, the status
// page's values included.
TEST(UdpWindowSize, EveryFieldShowsItsWidestValue) {
    CreateStartupForms();
    // The main window as the login leaves it, with the status page in view.
    Forms().Main_Form->LogIn_Pass();
    for (QWidget* window : KeptForms())
        test::ExpectWindowFieldsFit(*window, UdpFields);
    DestroyForms();
}

// "92%" in the middle of every bar, readable on the bar's colour.
TEST(UdpWindowSize, EveryGaugeCentresItsReadablePerCent) {
    CreateStartupForms();
    for (QWidget* window : KeptForms())
        test::ExpectGaugesCentredAndReadable(*window);
    DestroyForms();
}

} // namespace
} // namespace qvn::udp
