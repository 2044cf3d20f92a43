#pragma once

#include <QLabel>

// A label (a text or a picture) that opens something when pressed, like a button: by a click,
// or from the keyboard once Tab has brought the focus to it, with Enter, Return or Space. It
// shows the focus with the style's focus frame. A disabled or hidden label is passed over by Tab
// and pressed by nothing.
namespace qvn {

class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(const QString& text = {}, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed = false; // the left button went down on the label
};

} // namespace qvn
