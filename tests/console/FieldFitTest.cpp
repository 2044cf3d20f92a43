// Every edit and spin field of every console window shows its widest legal value whole in the
// program's font: a temperature of "-10" must not read "10", nor "100.0" read "00.0".
#include "tests/support/FieldFit.h"
#include "FakeLinkedForm.h"
#include "console/forms/dialogs/IP_Set.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/main/FormVariables.h"
#include "shared/forms/FormKeeper.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::KnownWidest;

// Plain edits whose legal texts only their form knows.
const KnownWidest ConsoleFields[] = {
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

class FieldFitTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    FieldFitTest() {
        Forms().Main_Form = form.get();
        CreateStartupDialogs();
        CreateForm(Forms().frmComPort, *form);
        CreateForm(Forms().frmIPSetting, *form);
    }
    ~FieldFitTest() override {
        Forms().Main_Form = nullptr;
        DestroyKeptForms();
        Forms() = ConsoleForms{};
    }
};

// Each window as it opens, every tab of it in turn.
void ExpectWindowFieldsFit(QWidget& window) {
    window.show();
    QCoreApplication::processEvents();
    test::ExpectFieldsFit(window, ConsoleFields);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            test::ExpectFieldsFit(window, ConsoleFields);
        }
    window.hide();
}

TEST_F(FieldFitTest, EveryFieldShowsItsWidestValue) {
    // The pages as the first decoded block shows them.
    form->PageControl1->show();
    form->GroupBox1->show();
    ExpectWindowFieldsFit(*form);
    for (QWidget* window : KeptForms())
        ExpectWindowFieldsFit(*window);
}

} // namespace
} // namespace qvn
