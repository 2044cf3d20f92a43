// The firmware file as the dialog's memo shows it: a text file line for line, a long line cut
// with its length, a file of too many lines or characters as its first and last lines with the
// count of the lines between.
#include "udpconsole/core/FirmwareFileText.h"
#include "shared/text/Cp949.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace qvn::udp {
namespace {

const QString Ga = QStringLiteral("가"); // B0 A1 in code page 949

// Intel HEX record i of a file: 16 bytes at 16 i.
QByteArray HexRecord(qsizetype i) {
    return ":10" + QByteArray::number(i * 16 % 0x10000, 16).rightJustified(4, '0').toUpper() +
           "000102030405060708090A0B0C0D0E0F" + QByteArray::number(i % 256, 16).rightJustified(2, '0');
}

// An Intel HEX file of records and its end record, CR LF after each.
QByteArray HexRecords(qsizetype records) {
    QByteArray file;
    for (qsizetype i = 0; i < records; ++i)
        file += HexRecord(i) + "\r\n";
    return file + ":00000001FF\r\n";
}

QString Repeated(const QString& text, int times) {
    return text.repeated(times);
}

TEST(FirmwareFileText, ShowsATextFileLineForLine) {
    struct Case {
        const char* what;
        QByteArray file;
        QString shown;
    };
    for (const Case& c : {
             Case{"empty", "", ""},
             Case{"one line", "A", "A"},
             Case{"CR LF at the end", "A\r\n", "A"},
             Case{"CR LF lines", ":10\r\n:00\r\n", ":10\n:00"},
             Case{"LF lines", "A\nB", "A\nB"},
             Case{"CR lines", "A\rB\r", "A\nB"},
             Case{"an empty last line", "A\n\n", "A\n"},
             Case{"CR before CR LF", "A\r\r\n", "A\n"},
             Case{"a break alone", "\n", ""},
             Case{"code page 949", "\xB0\xA1\r\nB", Ga + "\nB"},
             Case{"zero bytes", QByteArray("A\0B", 3), QStringLiteral("A□B")},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirmwareFileText(c.file), c.shown);
    }
}

// A normal firmware file shows as its whole text always did: every line, every character.
TEST(FirmwareFileText, ANormalHexFileShowsWhole) {
    const QByteArray file = HexRecords(6'700); // about 300 KB
    QString whole = FromCp949(file);
    whole.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    whole.chop(1);
    EXPECT_EQ(FirmwareFileText(file), whole);
}

// A line longer than the width shows its head, in characters, and its length in bytes.
TEST(FirmwareFileText, ALongLineShowsItsHeadAndLength) {
    constexpr int Width = FirmwareTextLineWidth;
    const QString as = Repeated(QStringLiteral("A"), Width);
    struct Case {
        const char* what;
        QByteArray file;
        QString shown;
    };
    for (const Case& c : {
             Case{"as wide as the memo", QByteArray(Width, 'A') + "\r\nB", as + "\nB"},
             Case{"one wider", QByteArray(Width + 1, 'A') + "\r\nB", as + " ... (1025 Byte)\nB"},
             Case{"13 MB of one line", QByteArray(13'000'000, 'A'), as + " ... (13000000 Byte)"},
             Case{"13 MB of zero bytes", QByteArray(13'000'000, '\0'),
                  QString(Width, QChar(ControlPlaceholder)) + " ... (13000000 Byte)"},
             // Two bytes a character: the width counts characters.
             Case{"wider in bytes only", QByteArray("\xB0\xA1").repeated(Width / 2 + 100),
                  Repeated(Ga, Width / 2 + 100)},
             Case{"wider in characters", QByteArray("\xB0\xA1").repeated(Width + 1) + "\nB",
                  Repeated(Ga, Width) + " ... (2050 Byte)\nB"},
             Case{"far wider", QByteArray("\xB0\xA1").repeated(5000),
                  Repeated(Ga, Width) + " ... (10000 Byte)"},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirmwareFileText(c.file), c.shown);
    }
}

// The memo draws a control character as nothing (a line of zero bytes showed blank, its length
// mark out of sight): each shows as one placeholder instead, tab and the line breaks aside.
TEST(FirmwareFileText, ControlCharactersShowAsAPlaceholder) {
    const QString box(1, QChar(ControlPlaceholder));
    QByteArray controls;
    for (char c = 0; c < 0x20; ++c)
        if (c != '\t' && c != '\n' && c != '\r')
            controls += c;
    controls += '\x7F';
    struct Case {
        const char* what;
        QByteArray file;
        QString shown;
    };
    for (const Case& c : {
             Case{"every control character", "<" + controls + ">", "<" + box.repeated(30) + ">"},
             Case{"tab stays", "A\tB\r\n\t", "A\tB\n\t"},
             Case{"on lines of their own", QByteArray("\0\r\n\x1B\n\x7F", 6), box + "\n" + box + "\n" + box},
             Case{"a long line of them", QByteArray(3000, '\x01') + "\nB",
                  box.repeated(FirmwareTextLineWidth) + " ... (3000 Byte)\nB"},
             Case{"among code page 949", "\xB0\xA1\x07\xB0\xA1", Ga + box + Ga},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirmwareFileText(c.file), c.shown);
    }
}

// Too many lines, or too many characters: the first lines within half the budget, the last
// within the rest, and between them the count of the lines left out. Up to the budget the file
// shows whole.
TEST(FirmwareFileText, ABigFileShowsItsFirstAndLastLines) {
    constexpr int Half = FirmwareTextMaxLines / 2;
    const qsizetype wideShown = FirmwareTextMaxCharacters / 2 / 1000; // lines of 999 and a break
    struct Case {
        const char* what;
        std::function<QByteArray(qsizetype)> line; // the file's line of that index
        QByteArray lineBreak;
        qsizetype lines;
        qsizetype firstLines; // shown at each end, 0 for all of them
    };
    const auto empty = [](qsizetype) { return QByteArray(); };
    const auto numbered = [](qsizetype i) { return QByteArray::number(i); };
    for (const Case& c : {
             Case{"as many lines as the memo", numbered, "\n", FirmwareTextMaxLines, 0},
             Case{"one more", numbered, "\n", FirmwareTextMaxLines + 1, Half},
             Case{"line breaks alone", empty, "\n", 1'300'000, Half},
             Case{"short lines", numbered, "\r\n", 140'000, Half},
             Case{"as many characters as the memo", [](qsizetype) { return QByteArray(999, 'W'); }, "\r",
                  2 * wideShown, 0},
             // Within the budget, though its first half ends before a line that would not fit
             // in it: what the first lines left goes to the last.
             Case{"a wider line in the middle",
                  [=](qsizetype i) { return QByteArray(i == wideShown - 1 ? 1024 : 999, 'W'); }, "\r",
                  2 * wideShown - 1, 0},
             Case{"wide lines", [](qsizetype i) { return QByteArray::number(i).leftJustified(999, 'W'); },
                  "\r", 2 * wideShown + 1, wideShown},
             Case{"hex records", [](qsizetype i) { return HexRecord(i); }, "\r\n", 30'000, Half},
         }) {
        SCOPED_TRACE(c.what);
        QByteArray file;
        for (qsizetype i = 0; i < c.lines; ++i)
            file += c.line(i) + c.lineBreak;
        auto lines = [&](qsizetype from, qsizetype to) {
            QStringList text;
            for (qsizetype i = from; i < to; ++i)
                text << QString::fromLatin1(c.line(i));
            return text;
        };
        QStringList expected;
        if (c.firstLines == 0) {
            expected = lines(0, c.lines);
        } else {
            expected = lines(0, c.firstLines);
            expected << QStringLiteral("... lines not shown: %1 ...").arg(c.lines - 2 * c.firstLines);
            expected << lines(c.lines - c.firstLines, c.lines);
        }
        const QString shown = FirmwareFileText(file);
        EXPECT_LE(shown.size(), FirmwareTextMaxCharacters + 100);
        EXPECT_EQ(shown, expected.join(QLatin1Char('\n')));
    }
}

} // namespace
} // namespace qvn::udp
