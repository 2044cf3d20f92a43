/*
 * Gives the link back to the main form's polling before closing with the result.
 */
#include "PendingDialog.h"

#include "FormVariables.h"
#include "Main.h"

namespace qvn {

void PendingDialog::done(int result) {
    if (TMain_Form* main = Forms().Main_Form)
        main->giveLinkBack();
    NamedDialog::done(result);
}

} // namespace qvn
