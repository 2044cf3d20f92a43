// Every window of the UDP console fits a 1366 x 768 screen with room for its title bar, before
// and after the login shows the status page.
#include "shared/forms/FormKeeper.h"
#include "tests/support/WindowFit.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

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

} // namespace
} // namespace qvn::udp
