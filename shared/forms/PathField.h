#pragma once

#include <QLineEdit>

class QFontMetrics;

// The field that tells where a file went. A path is longer than any field a window can spare for
// it, and an edit scrolled to its end shows the folder's last letters ("in/QVN-7180 ...xlsx"). This
// field shows the start of the folder and the whole file name, the folder shortened in the
// middle when the two do not fit together, and gives the whole path as its tool tip. What the
// operator types in it is plain text: the path is then gone.
namespace qvn {

class PathField : public QLineEdit {
    Q_OBJECT
public:
    explicit PathField(QWidget* parent = nullptr);

    // Shows path (in the system's own separators) as it fits the field's present width.
    void setPath(const QString& path);
    // The path shown; empty once the text was changed some other way.
    QString path() const { return shownPath; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showPath();

    QString shownPath;
    bool showing = false; // the text is being set from the path
};

// The text that shows path in `room` pixels: the path itself when it fits; else the folder
// shortened in the middle ("/home/op…/Documents/") followed by the whole file name; when not
// even the name fits beside the folder's first letters, the path shortened in the middle.
QString ElidedPath(const QFontMetrics& metrics, const QString& path, int room);

} // namespace qvn
