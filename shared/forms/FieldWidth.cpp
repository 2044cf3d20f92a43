#include "FieldWidth.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace qvn {

namespace {

// QLineEdit keeps this many pixels free on either side of its text, inside the contents.
constexpr int EditSideMargin = 2;
// A width far beyond any field's, to measure what frame and margins take.
constexpr int ProbeWidth = 1000;

QStyleOptionFrame FrameOption(const QLineEdit& edit, int width) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = QRect(0, 0, width, std::max(edit.height(), edit.QLineEdit::sizeHint().height()));
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    return option;
}

} // namespace

int TextNeed(const QFontMetrics& metrics, const QString& text) {
    // The edit scrolls its text unless advance, cursor and the font's overhangs all fit.
    const int overhang = std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    return metrics.horizontalAdvance(text) + 1 + overhang;
}

int TextRoom(const QLineEdit& edit, int width) {
    const QStyleOptionFrame option = FrameOption(edit, width);
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    return contents.marginsRemoved(edit.textMargins()).width() - 2 * EditSideMargin;
}

int TextRoom(const QLineEdit& edit) {
    return TextRoom(edit, edit.width());
}

int WidthFor(const QLineEdit& edit, const QString& text) {
    const int frameAndMargins = ProbeWidth - TextRoom(edit, ProbeWidth);
    return TextNeed(edit.fontMetrics(), text) + frameAndMargins;
}

void FitWidthTo(QLineEdit& edit, const QString& widest, FieldSize size) {
    const int width = WidthFor(edit, widest);
    if (size == FieldSize::Exactly)
        edit.setFixedWidth(width);
    else
        edit.setMinimumWidth(width);
}

} // namespace qvn
