#include "PanelStatusBar.h"

#include <QEvent>
#include <QLabel>

namespace qvn {

PanelStatusBar::PanelStatusBar(const char* name, const std::vector<int>& panelWidths, QWidget* parent)
    : QStatusBar(parent) {
    setObjectName(QString::fromLatin1(name));
    setSizeGripEnabled(false);
    for (size_t i = 0; i < panelWidths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("%1Panel%2").arg(objectName()).arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setMinimumWidth(panelWidths[i]);
        // The last panel takes what room is left.
        addPermanentWidget(panel, i + 1 == panelWidths.size() ? 1 : 0);
        panels.push_back(panel);
    }
}

void PanelStatusBar::setPanelText(int panel, const QString& text) {
    if (panel >= 0 && panel < panelCount())
        panels[size_t(panel)]->setText(text);
}

QString PanelStatusBar::panelText(int panel) const {
    return panel >= 0 && panel < panelCount() ? panels[size_t(panel)]->text() : QString();
}

bool PanelStatusBar::event(QEvent* event) {
    // A label asks its parent for a new layout whenever its text changes, and QStatusBar answers
    // every such request by repainting itself whole, every panel and the window beneath with
    // it: the clock panel alone repainted the whole bar with every status reply. The layout has
    // run before this handler; while no panel is shown, hidden or wants another size, nothing
    // has moved and the panel whose text changed repaints itself.
    if (event->type() == QEvent::LayoutRequest) {
        std::vector<PanelHints> hints = panelHints();
        if (hints == laidOutHints)
            return QWidget::event(event);
        laidOutHints = std::move(hints);
    }
    return QStatusBar::event(event);
}

std::vector<PanelStatusBar::PanelHints> PanelStatusBar::panelHints() const {
    std::vector<PanelHints> hints;
    for (const QLabel* panel : panels)
        hints.push_back({panel->isHidden(), panel->sizeHint(), panel->minimumSizeHint()});
    return hints;
}

} // namespace qvn
