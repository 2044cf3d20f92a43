// The history window of the alarm and data logs.
#include "u_hist.h"

#include "shared/forms/PlainButton.h"
#include "shared/history/HistoryRecords.h"

#include <QLayout>

namespace qvn {

namespace {
// Columns past the grid's last are exported empty, as the sheet always had 15.
constexpr int ExportColumns = 15;
} // namespace

TfrmHistory::TfrmHistory(QWidget* parent)
    : HistoryWindow("frmHistory", HistoryGridColumns,
                    {QStringLiteral(" Alarm Log Data"), QStringLiteral(" Alarm Log("), ExportColumns},
                    parent) {
    BitBtn2 = PlainButton("BitBtn2", QStringLiteral("약어 풀이 "), strip());
    BitBtn2->setToolTip(QStringLiteral("Close"));
    // After the Close button, before the stop button.
    if (auto* row = qobject_cast<QBoxLayout*>(strip()->layout()))
        row->insertWidget(row->indexOf(bbtReqStop), BitBtn2);
    orderTabs();
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmHistory::BitBtn2Click);
}

void TfrmHistory::BitBtn2Click() {
    emit legendRequested();
}

} // namespace qvn
