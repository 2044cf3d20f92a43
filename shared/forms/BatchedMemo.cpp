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
    // same as line by line.
    if (!waiting.isEmpty())
        appendPlainText(waiting.join(QLatin1Char('\n')));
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
