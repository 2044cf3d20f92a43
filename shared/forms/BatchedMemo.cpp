#include "BatchedMemo.h"

#include "FlushTick.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>

namespace qvn {

namespace {

// appendPlainText() of an empty line into an empty document adds nothing: the document stays
// empty and the next line starts it. Lines waiting for an empty document go the same way.
qsizetype EmptyLinesAddingNothing(const QTextDocument& document, const QStringList& lines) {
    if (!document.isEmpty())
        return 0;
    qsizetype count = 0;
    while (count < lines.size() && lines[count].isEmpty())
        ++count;
    return count;
}

} // namespace

BatchedMemo::BatchedMemo(FlushTick& tick, QWidget* parent) : QPlainTextEdit(parent), tick(tick) {
    // Trace lines are hex digits and plain Latin words: they need no shaping, which is most of
    // what laying out and drawing a long line costs. Text of a script that needs shaping (the
    // Hangul of a local date) is still shaped.
    QFont plain = font();
    plain.setStyleStrategy(QFont::PreferNoShaping);
    setFont(plain);
    // Nobody undoes a trace; the document would otherwise keep every line a second time.
    setUndoRedoEnabled(false);
    // Every batch moves the scroll bars. They paint every pixel of their own, so the frame and
    // the group box behind them need no repaint each time.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        bar->setAttribute(Qt::WA_OpaquePaintEvent);
    // Following is the operator's choice, kept by the bar's position: at the end it follows,
    // anywhere else it stays. The range also changes without new lines: a line wider than the
    // memo brings the horizontal bar, which takes a line's height from the view. Judged after
    // that, "at the end" would be false and the memo would stop following for good; so a bar that
    // was at the end of its range before a change goes to the end of the new one.
    QScrollBar* vertical = verticalScrollBar();
    endOfRange = vertical->maximum();
    connect(vertical, &QScrollBar::rangeChanged, this, [this, vertical](int, int maximum) {
        const bool atEnd = vertical->value() >= endOfRange;
        endOfRange = maximum;
        if (atEnd)
            vertical->setValue(maximum);
    });
    tick.add([memo = QPointer<BatchedMemo>(this)] {
        if (memo)
            memo->flush();
    });
}

void BatchedMemo::addLine(const QString& line) {
    waiting.append(line);
    waitingCharacters += line.size() + 1;
    tick.request();
}

void BatchedMemo::flush() {
    if (waiting.isEmpty())
        return;
    waiting.remove(0, EmptyLinesAddingNothing(*document(), waiting));
    // One append of the lines joined: the memo lays out and repaints once, and the text is the
    // same as line by line. An editable memo would scroll to its cursor at the end: the line the
    // operator scrolled to stays in view.
    if (!waiting.isEmpty()) {
        QScrollBar* vertical = verticalScrollBar();
        const int reading = vertical->value();
        const bool follows = reading >= vertical->maximum();
        appendPlainText(waiting.join(QLatin1Char('\n')));
        if (!follows)
            vertical->setValue(reading);
    }
    waiting.clear();
    waitingCharacters = 0;
}

QString BatchedMemo::toPlainText() const {
    // Reading brings the window up to date early, which only costs an earlier repaint.
    tick.tick();
    return QPlainTextEdit::toPlainText();
}

int BatchedMemo::blockCount() const {
    tick.tick();
    return QPlainTextEdit::blockCount();
}

void BatchedMemo::clear() {
    waiting.clear();
    waitingCharacters = 0;
    QPlainTextEdit::clear();
}

qsizetype BatchedMemo::characterCount() const {
    const qsizetype held = document()->characterCount();
    if (waiting.isEmpty() || !document()->isEmpty())
        return held + waitingCharacters;
    // Into an empty document the first line that adds something goes without a line break.
    const qsizetype nothing = EmptyLinesAddingNothing(*document(), waiting);
    if (nothing == waiting.size())
        return held;
    return held + waitingCharacters - nothing - 1;
}

} // namespace qvn
