// Every window of the UDP console fits a 1366 x 768 screen with room for its title bar, before
// and after the login shows the status page.
#include "shared/forms/FormKeeper.h"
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

// "92%" in the middle of every bar, readable on the bar's colour.
TEST(UdpWindowSize, EveryGaugeCentresItsReadablePerCent) {
    CreateStartupForms();
    for (QWidget* window : KeptForms())
        test::ExpectGaugesCentredAndReadable(*window);
    DestroyForms();
}

} // namespace
} // namespace qvn::udp
