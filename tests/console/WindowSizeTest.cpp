// Every window of the console fits a 1366 x 768 screen with room for its title bar, at the size
// it opens with and at the smallest size its layout allows.
#include "FakeLinkedForm.h"
#include "console/forms/FormVariables.h"
#include "console/forms/IP_Set.h"
#include "console/forms/Port.h"
#include "shared/forms/FormKeeper.h"

#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace qvn {
namespace {

constexpr QSize Screen(1366, 768);
constexpr int TitleBar = 32;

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
    QList<QWidget*> windows = KeptForms();
    windows.prepend(form.get());
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->ensurePolished();
        const QSize opening = window->isWindow() && window->testAttribute(Qt::WA_Resized) ? window->size()
                                                                                            : window->sizeHint();
        const QSize smallest = window->minimumSizeHint();
        std::printf("%s opening %dx%d smallest %dx%d\n", qPrintable(window->objectName()), opening.width(),
                    opening.height(), smallest.width(), smallest.height());
        EXPECT_LE(opening.width(), Screen.width());
        EXPECT_LE(opening.height(), Screen.height() - TitleBar);
        EXPECT_LE(smallest.width(), Screen.width());
        EXPECT_LE(smallest.height(), Screen.height() - TitleBar);
    }
}

} // namespace
} // namespace qvn
