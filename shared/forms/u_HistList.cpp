// The legend of the history columns' abbreviations.
#include "u_HistList.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qvn {

namespace {

// Joined with newlines into the read-only memo; the empty QString after the title gives a blank
// line.
const QStringList LegendLines{
    QStringLiteral("  ( 계측 List )"),          QString(),
    QStringLiteral(" ACR(V) : AC R 입력전압"),  QStringLiteral(" ACS(V) : AC S 입력전압 "),
    QStringLiteral(" ACT(V) : AC T 입력전압"),  QStringLiteral(" DC(V) : DC 출력전압"),
    QStringLiteral(" LC(A)  : DC 부하전류"),    QStringLiteral(" BC(A)  : Battery 전류"),
    QStringLiteral(" BT1(C)  : Battery 온도1"), QStringLiteral(" BT2(C)  : Battery 온도2"),
    QStringLiteral(" RT(C)  : Rack 온도"),
};

} // namespace

TfrmHistList::TfrmHistList(QWidget* parent) : NamedDialog("frmHistList", QStringLiteral("LIST"), parent) {
    auto* column = new QVBoxLayout(this);
    // No margins: the memo fills the whole dialog.
    column->setContentsMargins(0, 0, 0, 0);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(LegendLines.join(QLatin1Char('\n')));
    // Sky blue, as the legend always was.
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #A6CAF0; }"));
    column->addWidget(Memo1);
    resize(300, 280);
}

// Reparents only when the window it opens over changes, keeping the Qt::Dialog flag so the legend
// stays a separate window; raise and activateWindow then bring a legend that is already open to
// the front instead of leaving it behind.
void ShowHistoryLegend(TfrmHistList& legend, QWidget& over) {
    if (legend.parentWidget() != &over)
        legend.setParent(&over, Qt::Dialog);
    legend.show();
    legend.raise();
    legend.activateWindow();
}

} // namespace qvn
