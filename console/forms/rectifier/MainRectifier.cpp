// The main window's side of the rectifier window: each rectifier table reply decoded into
// RectTable and the rows of the window opened last.
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "Rectifier.h"
#include "console/core/RegisterMap.h"

namespace qvn {

void TMain_Form::ParseRectTable() {
    const QByteArray data = state.RecvData;
    state.RecvData.clear();
    // A reply that does not hold both units' records decodes nothing: the grid keeps what the
    // last whole reply showed.
    if (!DecodeRectTable(data, state.RectTable))
        return;
    const int mask = state.InputRegs[size_t(reg::RectAlarmMask.number)];
    for (int unit = 0; unit < RectUnitCount; ++unit) {
        const RectRowTexts texts =
            RectRowTextsOf(state.RectRow, state.RectTable[size_t(unit)], RectUnitInUse(mask, unit));
        if (TfrmRect* window = Forms().frmRect)
            window->showRow(state.RectRow, texts);
        ++state.RectRow;
    }
}

} // namespace qvn
