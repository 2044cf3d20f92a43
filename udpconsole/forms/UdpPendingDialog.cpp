/*
 * Closing a dialog without controls resumes the main window's polling whenever that window exists.
 */
#include "UdpPendingDialog.h"

#include "FormVariables.h"
#include "Main.h"

namespace qvn::udp {

void UdpPendingDialog::done(int result) {
    if (TMain_Form* main = Forms().Main_Form)
        main->resumePolling();
    NamedDialog::done(result);
}

} // namespace qvn::udp
