#include "PathField.h"

#include "FieldWidth.h"

#include <QDir>
#include <QEvent>
#include <QFontMetrics>

namespace qvn {

namespace {

// The folder keeps at least this many of its first characters beside the "…": its root and the
// first letters of the first folder tell which disk or home it is.
constexpr int FolderStartAtLeast = 4;

bool fits(const QFontMetrics& metrics, const QString& text, int room) {
    return TextNeed(metrics, text) <= room;
}

} // namespace

QString ElidedPath(const QFontMetrics& metrics, const QString& path, int room) {
    if (fits(metrics, path, room))
        return path;
    const qsizetype cut = path.lastIndexOf(QDir::separator()) + 1; // the folder with its separator
    const QString folder = path.left(cut);
    const QString name = path.mid(cut);
    // Shorten the folder until folder and name fit; text widths need not add up exactly
    // (kerning), so the whole text is measured each time.
    const int nameWidth = metrics.horizontalAdvance(name);
    for (int folderRoom = room - nameWidth; folderRoom > 0; folderRoom -= metrics.averageCharWidth()) {
        const QString shortFolder = metrics.elidedText(folder, Qt::ElideMiddle, folderRoom);
        const QString shown = shortFolder + name;
        if (shortFolder.size() < FolderStartAtLeast + 1)
            break;
        if (fits(metrics, shown, room))
            return shown;
    }
    return metrics.elidedText(path, Qt::ElideMiddle, room - TextNeed(metrics, QString()));
}

PathField::PathField(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (showing)
            return;
        // Typed, cleared or set by the form: the path no longer stands in the field.
        shownPath.clear();
        setToolTip(QString());
    });
}

void PathField::setPath(const QString& path) {
    shownPath = QDir::toNativeSeparators(path);
    setToolTip(shownPath);
    showPath();
}

void PathField::showPath() {
    if (shownPath.isEmpty())
        return;
    showing = true;
    setText(ElidedPath(fontMetrics(), shownPath, TextRoom(*this)));
    // The text fits: the start of the folder shows, not the end of the path scrolled into view.
    setCursorPosition(0);
    showing = false;
}

void PathField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    showPath();
}

void PathField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        showPath();
}

} // namespace qvn
