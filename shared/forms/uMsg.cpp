/*
 * Builds the modeless closing window: a message above a gauge, and a 300 ms timer that start()
 * resets and enables, each tick advancing the bar.
 */
#include "uMsg.h"

#include "shared/forms/Gauge.h"
#include "shared/platform/Timers.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn {

TfrmMsg::TfrmMsg(QWidget* parent) : NamedDialog("frmMsg", QStringLiteral("QVN-7180"), parent) {
    lbMsg = new QLabel(QStringLiteral("Now Closing... Plase, wait 5~20 Seconds!!"), this);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    ProgressBar1 = NewGauge("ProgressBar1", this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(lbMsg);
    column->addWidget(ProgressBar1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(300);
    connect(Timer1, &QTimer::timeout, this, &TfrmMsg::Timer1Timer);
}

void TfrmMsg::start() {
    ClosingTicks = 0;
    EnableTimer(*Timer1);
    show();
}

void TfrmMsg::Timer1Timer() {
    ++ClosingTicks;
    // The bar runs 10 ahead of the tick count and is capped at the gauge's maximum: the third tick
    // shows 13.
    ProgressBar1->setValue(qMin(ClosingTicks + 10, ProgressBar1->maximum()));
}

} // namespace qvn
