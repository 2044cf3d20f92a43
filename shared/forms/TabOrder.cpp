#include "TabOrder.h"

#include <QWidget>

namespace qvn {

void ChainTabOrder(const QList<QWidget*>& widgets) {
    // Qt ignores a pair with a widget that takes no focus: such a widget would break the chain.
    QList<QWidget*> stops;
    for (QWidget* widget : widgets)
        if (widget->focusPolicy() != Qt::NoFocus)
            stops << widget;
    if (stops.isEmpty())
        return;
    // Qt reads the chain as a ring that passes over the window, which takes no focus: a pair that
    // is in order only round the end of the ring counts as in order, and the ring keeps starting
    // where it did. The window takes the focus for a moment, so that the first stop can be put
    // right after it.
    QWidget* window = stops.first()->window();
    const Qt::FocusPolicy windowPolicy = window->focusPolicy();
    window->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(window, stops.first());
    window->setFocusPolicy(windowPolicy);
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

} // namespace qvn
