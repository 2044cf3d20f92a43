// Every edit and spin field of every UDP console window shows its widest legal value whole in
// the program's font, the status page's values included.
#include "shared/forms/FormKeeper.h"
#include "tests/support/FieldFit.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QCoreApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

using test::KnownWidest;

// Plain edits whose legal texts only their form knows: for the status page, the widest text
// its decoder makes of the reply's words.
const KnownWidest UdpFields[] = {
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

void ExpectWindowFieldsFit(QWidget& window) {
    window.show();
    QCoreApplication::processEvents();
    test::ExpectFieldsFit(window, UdpFields);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            test::ExpectFieldsFit(window, UdpFields);
        }
    window.hide();
}

TEST(UdpFieldFit, EveryFieldShowsItsWidestValue) {
    CreateStartupForms();
    // The main window as the login leaves it, with the status page in view.
    Forms().Main_Form->LogIn_Pass();
    for (QWidget* window : KeptForms())
        ExpectWindowFieldsFit(*window);
    DestroyForms();
}

} // namespace
} // namespace qvn::udp
