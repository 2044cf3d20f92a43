#pragma once

#include <QStatusBar>

#include <vector>

class QLabel;

// A status bar of fixed text panels addressed by number, as the main windows use it.
namespace qvn {

class PanelStatusBar : public QStatusBar {
    Q_OBJECT
public:
    PanelStatusBar(const char* name, const std::vector<int>& panelWidths, QWidget* parent = nullptr);

    int panelCount() const { return int(panels.size()); }
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

private:
    std::vector<QLabel*> panels;
};

} // namespace qvn
