#pragma once

#include <QPlainTextEdit>
#include <QStringList>

// A read-only memo that takes lines faster than anybody reads them (a trace line at every frame).
// Added lines wait and go in together at the window's flush tick: one edit, one repaint, in the
// order they came. Reading or emptying the memo through this class takes the waiting lines into
// account, so a reader never finds the text behind what was added.
// A memo left at its last line follows the lines that come, whatever scroll bars come and go;
// one the operator scrolled up stays where it is until scrolled to the end again.
namespace qvn {

class FlushTick;

class BatchedMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    // tick is the window's; it outlives the memo or goes with the window.
    explicit BatchedMemo(FlushTick& tick, QWidget* parent = nullptr);

    // line goes in at the next tick, after every line added before it; the text then reads as
    // if each line had been appended (appendPlainText) when it was added.
    void addLine(const QString& line);
    // The waiting lines go in now, in one edit.
    void flush();
    qsizetype waitingLines() const { return waiting.size(); }

    // These hide QPlainTextEdit's own so that a reader through this class sees the waiting
    // lines: toPlainText() and blockCount() bring the window up to date first; clear() drops
    // them with the text.
    QString toPlainText() const;
    int blockCount() const;
    void clear();
    // The document's characterCount() as it will be once the waiting lines are in, without
    // putting them in.
    qsizetype characterCount() const;

private:
    FlushTick& tick;
    int endOfRange = 0; // the vertical bar's maximum as last seen
    QStringList waiting;
    qsizetype waitingCharacters = 0; // each waiting line with its line break
};

} // namespace qvn
