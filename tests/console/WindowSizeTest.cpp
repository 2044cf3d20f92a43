// Every window of the console fits a 1366 x 768 screen with room for its title bar, at the size
// it opens with and at the smallest size its layout allows; its fields show their widest values
// and its progress bars a readable per cent in the middle.
#include "FakeLinkedForm.h"
#include "console/forms/dialogs/IP_Set.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/pages/StatusPage.h"
#include "shared/forms/FormKeeper.h"
#include "shared/forms/PanelStatusBar.h"
#include "tests/support/FieldFit.h"
#include "tests/support/GaugeCheck.h"
#include "tests/support/WindowFit.h"

#include <QGroupBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Plain edits whose legal texts only their form knows.
const test::KnownWidest ConsoleFields[] = {
    // The network page: what the network block's decoder can show.
    {"edtEthSpeed", QStringLiteral("Auto")},
    {"edtDeviceID", QStringLiteral("DDDDDDDDDD")}, // five bytes as hex digits, typed as ten digits
    {"edtACLEn", QStringLiteral("미사용")},
    {"edtACL_D?IP\\d\\d", QStringLiteral("255.255.255.255")},
    {"edtTcpFlag", QStringLiteral("OFF")},
    {"edtTcpComFailCnt|edtWatchdogCnt", QStringLiteral("65535")},
    // Address octets; the MAC octets are two hex digits.
    {"edt(IP|GW|SM|Snmp\\d_ip)\\d|edtACL\\d_(Start|End)_IP\\d", QStringLiteral("255")},
    {"edtMAC\\d", QStringLiteral("DD")},
    {"edtBCode", QStringLiteral("DDDDDDDDDDDD")}, // the MAC address's barcode
    {"edtHostIP", QStringLiteral("255.255.255.255")},
    // The operator accounts and their passwords, shown as dots.
    {"ID_Input", QStringLiteral("admin")},
    {"PW_Input", QString(12, QChar(0x25CF))},
    // Controller information: firmware version and date bytes, hardware version byte.
    {"edtMVersion", QStringLiteral("V25.5 (255-255-255)")},
    {"edtHVersion", QStringLiteral("255")},
    // The history windows' file: the longest name the console writes.
    {"edtFileName", QStringLiteral("QVN-7180 Event Log(235959)_2.xlsx")},
    // The compensation graph's reported values: 16-bit words.
    {"edtCompV_[HML]", QStringLiteral("65535 V")},
    {"mskTC_L1|mskTC_H2|mskTC", QStringLiteral("-32768 C")},
    // The compensation corners have no range: any signed word.
    {"mskTC_L2|mskTC_H1", QStringLiteral("-32768")},
};

class WindowSizeTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    WindowSizeTest() {
        Forms().Main_Form = form.get();
        CreateStartupDialogs();
        CreateForm(Forms().frmComPort, *form);
        CreateForm(Forms().frmIPSetting, *form);
    }
    ~WindowSizeTest() override {
        Forms().Main_Form = nullptr;
        DestroyKeptForms();
        Forms() = ConsoleForms{};
    }
};

TEST_F(WindowSizeTest, EveryWindowFitsTheScreen) {
    test::ExpectFitsTheScreen(*form);
    // The pages as the first decoded block shows them.
    form->PageControl1->show();
    form->GroupBox1->show();
    form->ComSetting->show();
    test::ExpectFitsTheScreen(*form);
    // With the count group the operator opens, its counters as wide as they get.
    form->TabSheet1->Count_GroupBox->show();
    test::ExpectFitsTheScreen(*form);
    for (QWidget* window : KeptForms())
        test::ExpectFitsTheScreen(*window);
}

// Every edit and spin field shows its widest legal value whole in the program's font: a
// temperature of "-10" must not read "10", nor "100.0" read "00.0".
TEST_F(WindowSizeTest, EveryFieldShowsItsWidestValue) {
    // The pages as the first decoded block shows them.
    form->PageControl1->show();
    form->GroupBox1->show();
    test::ExpectWindowFieldsFit(*form, ConsoleFields);
    for (QWidget* window : KeptForms())
        test::ExpectWindowFieldsFit(*window, ConsoleFields);
}

// "92%" in the middle of every bar, readable on the bar's colour: the history windows' bars as the
// others.
TEST_F(WindowSizeTest, EveryGaugeCentresItsReadablePerCent) {
    test::ExpectGaugesCentredAndReadable(*form);
    for (QWidget* window : KeptForms())
        test::ExpectGaugesCentredAndReadable(*window);
}

} // namespace
} // namespace qvn
