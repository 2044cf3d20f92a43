// The BQL counter dialog of the count in normal operation.
#include "Batt_Count.h"

namespace qvn {

namespace {
const BqlCounterDef NormalOperationCounter{"frmBatt_Count",
                                           "BQL 카운트 히든 변경 ",
                                           reg::BqlBattCurrentCountHigh,
                                           reg::BqlBattCurrentCountLow,
                                           "ckbBatt_Cnt",
                                           "BQL Battery Count  변경 ",
                                           "mskBatt_Cnt"};
} // namespace

TfrmBatt_Count::TfrmBatt_Count(TMain_Form& main, QWidget* parent)
    : BqlCountDialog(main, NormalOperationCounter, parent) {}

} // namespace qvn
