#pragma once

#include <QSize>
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

protected:
    bool event(QEvent* event) override;

private:
    struct PanelHints {
        bool hidden;
        QSize size;
        QSize minimum;
        friend bool operator==(const PanelHints&, const PanelHints&) = default;
    };
    std::vector<PanelHints> panelHints() const;

    std::vector<QLabel*> panels;
    std::vector<PanelHints> laidOutHints; // the panels' hints at the last layout that could change them
};

} // namespace qvn
