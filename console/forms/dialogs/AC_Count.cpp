// The BQL counter dialog of the count after AC recovery.
#include "AC_Count.h"

namespace qvn {

namespace {
const BqlCounterDef AcRecoveryCounter{
    "frmAC_Count",         "BQL 카운트 변경 ", reg::BqlAcRecovCountHigh, reg::BqlAcRecovCountLow, "ckbAC_Cnt",
    "BQL AC Count  변경 ", "mskAC_Cnt"};
} // namespace

TfrmAC_Count::TfrmAC_Count(TMain_Form& main, QWidget* parent)
    : BqlCountDialog(main, AcRecoveryCounter, parent) {}

} // namespace qvn
