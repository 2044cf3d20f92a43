// Every window of the console fits a 1366 x 768 screen with room for its title bar, at the size
// it opens with and at the smallest size its layout allows.
#include "FakeLinkedForm.h"
#include "console/forms/dialogs/IP_Set.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/main/FormVariables.h"
#include "shared/forms/FormKeeper.h"
#include "shared/forms/PanelStatusBar.h"
#include "tests/support/GaugeCheck.h"
#include "tests/support/WindowFit.h"

#include <QGroupBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qvn {
namespace {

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
    for (QWidget* window : KeptForms())
        test::ExpectFitsTheScreen(*window);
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
