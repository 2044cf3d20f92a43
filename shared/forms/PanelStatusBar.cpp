#include "PanelStatusBar.h"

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

} // namespace qvn
