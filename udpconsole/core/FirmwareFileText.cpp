#include "FirmwareFileText.h"

#include "shared/text/Cp949.h"

#include <QList>

#include <utility>

namespace qvn::udp {

namespace {

// The longest " ... (N Byte)" a cut line gets, for the character budget.
constexpr qsizetype CutMarkLength = 32;
// A line of up to this many bytes holds more than FirmwareTextLineWidth characters only if
// none of them takes two bytes; a longer one is always cut, and only its head is decoded.
constexpr qsizetype CutLineBytes = 2 * FirmwareTextLineWidth + 2;

// One line of the file: its bytes from begin up to end, without the break after it.
struct Span {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype length() const { return end - begin; }
};

bool IsBreak(char c) {
    return c == '\n' || c == '\r';
}

// A control character draws nothing in the memo yet takes room: a line of zero bytes showed
// blank, with its length mark a whole screen width out of sight.
bool DrawsNothing(char16_t c) {
    return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7F && c <= 0x9F);
}

// Each control character from from on (the line breaks the text is joined by aside) as
// ControlPlaceholder.
void ShowControls(QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i) {
        if (DrawsNothing(text.at(i).unicode()))
            text[i] = ControlPlaceholder;
    }
}

// Where the file's text ends: before the line break it ends in, if any.
qsizetype TextEnd(const QByteArray& bytes) {
    if (bytes.endsWith("\r\n"))
        return bytes.size() - 2;
    if (!bytes.isEmpty() && IsBreak(bytes.back()))
        return bytes.size() - 1;
    return bytes.size();
}

// The lines of the text up to end: one more than its line breaks, CR LF counting as one.
qsizetype CountLines(const QByteArray& bytes, qsizetype end) {
    const char* data = bytes.constData();
    qsizetype lines = 1;
    for (qsizetype i = 0; i < end; ++i) {
        if (data[i] == '\n' || (data[i] == '\r' && !(i + 1 < end && data[i + 1] == '\n')))
            ++lines;
    }
    return lines;
}

// What a line may add to the memo at most: itself, or its head and the cut mark, and a break.
qsizetype ShownCost(const Span& line) {
    return (line.length() <= FirmwareTextLineWidth ? line.length() : FirmwareTextLineWidth + CutMarkLength) +
           1;
}

// Lines and characters still to give.
class Budget {
public:
    Budget(qsizetype lines, qsizetype characters) : lines(lines), characters(characters) {}

    bool take(const Span& line) {
        const qsizetype cost = ShownCost(line);
        if (lines == 0 || characters < cost)
            return false;
        --lines;
        characters -= cost;
        return true;
    }

    qsizetype linesLeft() const { return lines; }
    qsizetype charactersLeft() const { return characters; }

private:
    qsizetype lines;
    qsizetype characters;
};

// The memo's text, line by line. Lines that show whole are decoded together: a converter per
// line would cost more than the lines.
class ShownText {
public:
    explicit ShownText(const QByteArray& bytes) : bytes(bytes) {}

    void addLine(const Span& line) {
        if (line.length() <= FirmwareTextLineWidth) {
            waiting.append(bytes.constData() + line.begin, line.length());
            waiting.append('\n');
            return;
        }
        decodeWaiting();
        QString shown = FromCp949(bytes.mid(line.begin, qMin(line.length(), CutLineBytes)));
        ShowControls(shown, 0);
        const bool cut = line.length() > CutLineBytes || shown.size() > FirmwareTextLineWidth;
        if (shown.size() > FirmwareTextLineWidth) {
            // Not between the two halves of a character outside the basic plane.
            const qsizetype width =
                FirmwareTextLineWidth - (shown.at(FirmwareTextLineWidth - 1).isHighSurrogate() ? 1 : 0);
            shown.truncate(width);
        }
        if (cut)
            shown += QStringLiteral(" ... (%1 Byte)").arg(line.length());
        text += shown;
        text += QLatin1Char('\n');
    }

    void addOwnLine(const QString& line) {
        decodeWaiting();
        text += line;
        text += QLatin1Char('\n');
    }

    QString take() {
        decodeWaiting();
        text.chop(1); // the break after the last line
        return std::move(text);
    }

private:
    void decodeWaiting() {
        const qsizetype from = text.size();
        text += FromCp949(waiting);
        ShowControls(text, from);
        waiting.clear();
    }

    const QByteArray& bytes;
    QByteArray waiting; // lines that show whole, each with its break, not decoded yet
    QString text;
};

} // namespace

QString FirmwareFileText(const QByteArray& bytes) {
    const char* data = bytes.constData();
    const qsizetype end = TextEnd(bytes);

    // The first lines, within half the budget.
    Budget headBudget(FirmwareTextMaxLines / 2, FirmwareTextMaxCharacters / 2);
    QList<Span> head;
    qsizetype next = 0; // where the first line not in head begins
    bool whole = false;
    for (;;) {
        qsizetype stop = next;
        while (stop < end && !IsBreak(data[stop]))
            ++stop;
        const Span line{next, stop};
        if (!headBudget.take(line))
            break;
        head.append(line);
        if (stop == end) {
            whole = true;
            break;
        }
        next = stop + (data[stop] == '\r' && stop + 1 < end && data[stop + 1] == '\n' ? 2 : 1);
    }

    // The last lines, within what the first ones left, back to where they end: a file within
    // the whole budget shows whole.
    Budget tailBudget(headBudget.linesLeft() + FirmwareTextMaxLines / 2,
                      headBudget.charactersLeft() + FirmwareTextMaxCharacters / 2);
    QList<Span> tail;
    qsizetype lineEnd = end;
    while (!whole) {
        qsizetype begin = lineEnd;
        while (begin > next && !IsBreak(data[begin - 1]))
            --begin;
        const Span line{begin, lineEnd};
        if (!tailBudget.take(line))
            break;
        tail.prepend(line);
        if (begin == next)
            whole = true;
        else
            lineEnd =
                begin - (begin - 2 >= next && data[begin - 1] == '\n' && data[begin - 2] == '\r' ? 2 : 1);
    }

    ShownText shown(bytes);
    for (const Span& line : head)
        shown.addLine(line);
    if (!whole) {
        const qsizetype left = CountLines(bytes, end) - head.size() - tail.size();
        shown.addOwnLine(QStringLiteral("... lines not shown: %1 ...").arg(left));
    }
    for (const Span& line : tail)
        shown.addLine(line);
    return shown.take();
}

} // namespace qvn::udp
