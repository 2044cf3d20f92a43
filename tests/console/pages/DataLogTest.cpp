/*
 * Tests the data-log text format, the file saving built on it, and the page that drives both from
 * a timer. The format tests pin the thirteen header lines, one sample line and the file name built
 * from the clock. The file tests pin CR LF endings in code page 949, the default folder, the
 * numbered suffix for saves in one second, and failure on an unwritable folder. The page tests
 * build a DataLogPage over a stopped QTimer and a sample source that counts its calls. They drive
 * the page by clicking its buttons and calling Timer5Timer directly, then check the memo, the
 * timer state, the saved files and the notifier's boxes.
 */
#include "console/core/DataLog.h"
#include "console/forms/pages/DataLogPage.h"
#include "shared/platform/Clock.h"
#include "shared/platform/OutputFolder.h"
#include "shared/text/Cp949.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace qvn {
namespace {

using test::RecordingNotifier;

// Every test that saves holds the clock at this moment through ScopedClock, so each expected file
// name carries 20250616093005.
const QDateTime SampleMoment(QDate(2025, 6, 16), QTime(9, 30, 5));

// Thirteen value texts, one for each column after Date/Time in the header's column line and in
// that order: five measurements, three temperatures, then the five alarm words.
const LogValueTexts SampleValues{"220 V", "53.5 V", "53.4 V", "12 A",   "-3 A",   "+25 C", "+26 C",
                                 "+31 C", "0x0000", "0x0002", "0x0000", "0x0008", "0x0001"};

// Returns an empty array when the file cannot be opened, so a missing file only fails the
// comparison that follows.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The saved lines, after checking that every one ends with CR LF.
QByteArrayList savedLines(const QString& path) {
    const QByteArray bytes = readFile(path);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Splitting on LF leaves an empty last element after the final CR LF, which removeLast drops;
    // each remaining line then loses its CR.
    QByteArrayList lines = bytes.split('\n');
    lines.removeLast();
    for (QByteArray& line : lines) {
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
        line.chop(1);
    }
    return lines;
}

// A folder that cannot be created, also for root: its parent is a regular file.
QString impossibleFolder(const QTemporaryDir& dir) {
    QFile plain(dir.filePath(QStringLiteral("plain")));
    // The file must exist before the path is returned; the expectation flags a temporary directory
    // that could not be written at all.
    EXPECT_TRUE(plain.open(QIODevice::WriteOnly));
    return dir.filePath(QStringLiteral("plain/logs"));
}

TEST(DataLogFormat, HeaderIsTheLegendAndColumnLine) {
    const QByteArrayList expected{
        "---------------------Alarm1-------------------------------------------------------------------------"
        "-----",
        "Alarm1 //0x0001 : AC_OV,    0x0002 : AC_UV,   0x0004 : AC_NFB_OFF ",
        "---------------------Alarm2-------------------------------------------------------------------------"
        "-----",
        "Alarm2 //0x0001 : DC_OV,    0x0002 : DC_UV,   0x0004 : DC_OC,   0x0008 : DC_OVP ",
        "           //0x0010 : LOAD_NFB1_OFF, 0x0020 : LOAD_NFB2_OFF ",
        "---------------------Alarm3-------------------------------------------------------------------------"
        "-----",
        "Alarm3 //0x0001 : BATT_LOW_VOLT, 0x0002 : BLVD_OPEN, 0x0004 : BATT_NFB_OFF, 0x0008 : "
        "BATT_QUALITY_LOW ",
        "---------------------Alarm4-------------------------------------------------------------------------"
        "-----",
        "Alarm4 //0x0001 : BATT1_OT, 0x0002 : BATT2_OT,  0x0004 : BATT1_SENSOR, 0x0008 : BATT2_SENSOR ",
        "---------------------Alarm5-------------------------------------------------------------------------"
        "-----",
        "Alarm5 //0x0001 : RECT1_F,  0x0002 : RECT2_F ",
        "----------------------------------------------------------------------------------------------------"
        "------",
        "    Date/Time;  ACV;  DC Volt;  Batt Volt;  DC Amp;  Batt Amp;  BTemp1;  BTemp2;  RTemp;  Alarm1;  "
        "Alarm2;  Alarm3;  Alarm4;  Alarm5; ",
    };
    // Thirteen lines: a titled rule and a legend for each of the five alarms, one extra legend
    // line for Alarm2, a closing rule and the column line.
    const QByteArrayList& header = DataLogHeader();
    ASSERT_EQ(header.size(), 13);
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(header[i], expected[i]) << "line " << i + 1;
    // The titled rules sit at indices 0, 2, 5, 7 and 9 and are 105 bytes each; the closing rule at
    // index 11 is one byte longer.
    for (int rule : {0, 2, 5, 7, 9})
        EXPECT_EQ(header[rule].size(), 105) << "line " << rule + 1;
    EXPECT_EQ(header[11].size(), 106);
}

TEST(DataLogFormat, SampleLineHasTheClockAndEveryValue) {
    // Date and time sit in brackets, joined by two spaces, and each field after them is followed
    // by " ; ", so the line ends with a separator.
    EXPECT_EQ(SampleLine("2025-06-16", "09:30:05", SampleValues),
              QByteArray("[2025-06-16  09:30:05] ; 220 V ; 53.5 V ; 53.4 V ; 12 A ; -3 A ; +25 C ; +26 C ; "
                         "+31 C ; 0x0000 ; 0x0002 ; 0x0000 ; 0x0008 ; 0x0001 ; "));
    // Before the first decoded block every text is empty; the separators stay.
    EXPECT_EQ(SampleLine({}, {}, {}), QByteArray("[  ] ; ") + QByteArray(" ; ").repeated(13));
}

TEST(DataLogFormat, FileNameIsTheLocalTimeWithTwentyFourHourClock) {
    struct Case {
        QDateTime at;
        QString name;
    };
    // A 23 o'clock case shows the 24-hour clock, and the early-morning case shows that month, day,
    // hour, minute and second are each padded to two digits.
    const Case cases[] = {
        {SampleMoment, QStringLiteral("QVN-7180_20250616093005.txt")},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58)), QStringLiteral("QVN-7180_20241231235958.txt")},
        {QDateTime(QDate(2025, 1, 2), QTime(0, 4, 7)), QStringLiteral("QVN-7180_20250102000407.txt")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataLogFileName(c.at), c.name);
}

TEST(DataLogFile, LinesEndWithCrLfInCodePage949) {
    QTemporaryDir dir;
    ScopedClock clock(SampleMoment);

    // The third, empty line still gets its own CR LF, so the file ends with two terminators in a
    // row.
    const DataLogSaveResult result =
        SaveDataLog(dir.path(), {QStringLiteral("abc"), QStringLiteral("한글 메모"), {}});

    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    EXPECT_EQ(result.path, dir.filePath(QStringLiteral("QVN-7180_20250616093005.txt")));
    // The second line is expected as code-page-949 bytes, not UTF-8, and the space between its two
    // words stays one ASCII byte.
    EXPECT_EQ(readFile(result.path), QByteArray("abc\r\n\xC7\xD1\xB1\xDB \xB8\xDE\xB8\xF0\r\n\r\n"));
}

// Not the current directory, which the program does not control: the consoles' output folder.
TEST(DataLogFile, NoFolderMeansTheOutputFolder) {
    QTemporaryDir dir;
    ScopedClock clock(SampleMoment);
    const QString before = QDir::currentPath();
    // The current directory moves into the temporary directory and is restored before any check,
    // so a failing expectation cannot leave it changed.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));

    // An empty folder argument picks the output folder.
    const QString path = NewDataLogPath({});
    QDir::setCurrent(before);

    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(OutputFolder()).absolutePath());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/QVN-7180_20250616093005.txt"))) << path.toStdString();
}

TEST(DataLogFile, SavesInOneSecondNeverOverwriteEachOther) {
    QTemporaryDir dir;
    ScopedClock clock(SampleMoment);

    const QStringList contents[] = {
        {QStringLiteral("first")}, {QStringLiteral("second")}, {QStringLiteral("third")}};
    QStringList paths;
    // Three saves on one frozen second: the first takes the plain name and the later ones add _2
    // and _3 instead of replacing it.
    for (const QStringList& lines : contents)
        paths << SaveDataLog(dir.path(), lines).path;

    EXPECT_EQ(paths, QStringList({dir.filePath(QStringLiteral("QVN-7180_20250616093005.txt")),
                                  dir.filePath(QStringLiteral("QVN-7180_20250616093005_2.txt")),
                                  dir.filePath(QStringLiteral("QVN-7180_20250616093005_3.txt"))}));
    // Each file holds only its own single line, so no save wrote into an earlier one.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readFile(paths[i]), ToCp949(contents[i].first()) + "\r\n");
}

TEST(DataLogFile, FolderThatCannotBeWrittenGivesAnErrorAndNoFile) {
    QTemporaryDir dir;
    ScopedClock clock(SampleMoment);
    const QString folder = impossibleFolder(dir);

    const DataLogSaveResult result = SaveDataLog(folder, {QStringLiteral("line")});

    // The save fails, the error names the file it tried to create, and that path does not exist
    // afterwards.
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.error.contains(QStringLiteral("QVN-7180_20250616093005.txt")))
        << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(result.path));
}

// The page over the main window's stopped 2 s timer, a sample source that counts its calls
// into the time text, and a temporary folder to save in.
class DataLogPageTest : public ::testing::Test {
protected:
    // The 2 s interval is the one for item 0 of Log Time; the timer is never started here, so only
    // the page can start it.
    DataLogPageTest() {
        timer5.setInterval(2000);
        openPage(dir.path());
    }

    // The unwritable fixture calls this again to rebuild the page over another folder, after this
    // constructor has already built one on the temporary directory.
    void openPage(const QString& folder) {
        page = std::make_unique<DataLogPage>(
            timer5, [this] { return nextSample(); }, folder);
    }

    // The time text is 09:30: followed by the unpadded call count, so the first sample reads
    // 09:30:1 and the 988th reads 09:30:988; each memo line tells which call made it.
    DataLogSample nextSample() {
        ++samples;
        return {"2025-06-16", QByteArray("09:30:") + QByteArray::number(samples), SampleValues};
    }

    // The memo text the n-th sample should produce, widened from Latin-1.
    static QString sampleText(int n) {
        return QString::fromLatin1(
            SampleLine("2025-06-16", QByteArray("09:30:") + QByteArray::number(n), SampleValues));
    }

    // An empty memo gives an empty list instead of one empty string, so a cleared memo compares
    // equal to QStringList().
    QStringList memoLines() const {
        const QString text = page->mmLogo->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    // The header is plain ASCII, so Latin-1 widening gives exactly the text the memo shows.
    static QStringList headerTexts() {
        QStringList lines;
        for (const QByteArray& line : DataLogHeader())
            lines << QString::fromLatin1(line);
        return lines;
    }

    // Only .txt files directly in the temporary directory count, so the unwritable fixture's
    // extensionless plain file is never listed.
    QStringList savedFiles() const {
        return QDir(dir.path()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    }

    // Calls the handler directly, so a test runs any number of ticks without waiting out the
    // interval.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            page->Timer5Timer();
    }

    QTemporaryDir dir;
    ScopedClock clock{SampleMoment};
    // Records the message boxes the page raises, read back through boxes().
    RecordingNotifier notifier;
    QTimer timer5;
    int samples = 0;
    // Declared last, so it is destroyed first, while the timer it was given still exists.
    std::unique_ptr<DataLogPage> page;
};

TEST_F(DataLogPageTest, StartsStoppedWithTheFormsControls) {
    EXPECT_EQ(page->findChild<QPlainTextEdit*>(QStringLiteral("mmLogo")), page->mmLogo);
    EXPECT_FALSE(page->mmLogo->isReadOnly());
    EXPECT_EQ(page->findChild<QGroupBox*>(QStringLiteral("rgLogoTime"))->title(), QStringLiteral("Log Time"));
    QStringList items;
    for (QRadioButton* item : page->rgLogoTime->findChildren<QRadioButton*>())
        items << item->text();
    EXPECT_EQ(items, QStringList({"2sec", "10sec", "1Min", "2Min", "5Min", "10Min", "30Min", "1Hour"}));
    // Item 0 is 2sec, the interval the fixture set.
    EXPECT_EQ(page->itemIndex(), 0);
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("btnLogo"))->text(), QStringLiteral("Log Start"));
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("Button1"))->text(), QStringLiteral("Save"));
    EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("Button2"))->text(), QStringLiteral("Delete"));
    EXPECT_FALSE(timer5.isActive());
}

// Tab and Shift+Tab leave the memo, to "Log Time" and the buttons in the order they read and
// back; neither types into the memo.
TEST_F(DataLogPageTest, TabAndShiftTabLeaveTheMemo) {
    // The page must be shown and active for focus changes and key presses to reach it.
    ASSERT_TRUE(test::ShowActive(*page));
    page->mmLogo->setPlainText(QStringLiteral("typed"));
    page->mmLogo->setFocus();
    const QList<QWidget*> ring{page->mmLogo, page->rgLogoTimeItems[0], page->btnLogo, page->Button1,
                               page->Button2};
    // The memo appears once in the ring, and Log Time contributes only its first radio button.
    const QList<QWidget*> stops = test::TabRing();
    EXPECT_EQ(stops, ring) << test::Names(stops).join(' ').toStdString();
    ASSERT_EQ(test::Focused(), page->mmLogo);
    test::Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(test::Focused(), page->Button2);
    test::Press(Qt::Key_Tab);
    EXPECT_EQ(test::Focused(), page->mmLogo);
    // The text is unchanged, so neither key was typed into the memo as a character.
    EXPECT_EQ(page->mmLogo->toPlainText(), QStringLiteral("typed"));
}

TEST_F(DataLogPageTest, LogButtonTogglesTheTimerAndEveryStartWritesAHeader) {
    page->btnLogo->click();
    EXPECT_EQ(page->btnLogo->text(), QStringLiteral("Log Stop"));
    EXPECT_TRUE(timer5.isActive());
    // Starting writes the thirteen header lines before any sample.
    EXPECT_EQ(memoLines(), headerTexts());

    page->btnLogo->click();
    EXPECT_EQ(page->btnLogo->text(), QStringLiteral("Log Start"));
    EXPECT_FALSE(timer5.isActive());
    EXPECT_EQ(memoLines(), headerTexts()) << "stopping neither saves nor clears";
    EXPECT_TRUE(savedFiles().isEmpty());

    page->btnLogo->click();
    // A second start appends another header after the first one instead of clearing the memo.
    EXPECT_EQ(memoLines(), headerTexts() + headerTexts());
}

TEST_F(DataLogPageTest, ChosenItemSetsTheIntervalAndKeepsTheTimersState) {
    const int intervals[] = {2000, 10000, 60000, 120000, 300000, 600000, 1800000, 3600000};
    // Each pass clicks the items out of order, starting from the last, so each interval is reached
    // from another one; the running pass checks that a click neither starts nor stops the timer.
    for (bool running : {false, true}) {
        if (running)
            page->btnLogo->click();
        for (int item : {7, 3, 0, 1, 2, 4, 5, 6}) {
            page->rgLogoTimeItems[size_t(item)]->click();
            EXPECT_EQ(page->itemIndex(), item);
            EXPECT_EQ(timer5.interval(), intervals[item]) << "item " << item;
            EXPECT_EQ(timer5.isActive(), running) << "item " << item;
        }
    }
}

TEST_F(DataLogPageTest, ItemChosenByTheProgramLeavesTheInterval) {
    // setChecked from code, unlike click, moves the index but leaves the interval at the fixture's
    // 2000.
    page->rgLogoTimeItems[7]->setChecked(true);
    EXPECT_EQ(page->itemIndex(), 7);
    EXPECT_EQ(timer5.interval(), 2000);
}

TEST_F(DataLogPageTest, EachTickAppendsTheSampleOfThatMomentAndReenablesTheTimer) {
    page->btnLogo->click();
    tick();
    // The second tick comes from the timer itself, through the page's own connection.
    QMetaObject::invokeMethod(&timer5, "timeout");
    // Sample 1 comes from the direct tick and sample 2 from the signal; both follow the header.
    EXPECT_EQ(memoLines(), headerTexts() + QStringList({sampleText(1), sampleText(2)}));
    EXPECT_TRUE(timer5.isActive());
}

TEST_F(DataLogPageTest, DeleteWhileLoggingGoesOnWithoutAHeader) {
    page->btnLogo->click();
    tick();
    // Delete empties the memo while the timer keeps running.
    page->Button2->click();
    EXPECT_TRUE(memoLines().isEmpty());

    tick();
    // The next tick adds only sample 2 with no header before it; the sample count went on across
    // the delete.
    EXPECT_EQ(memoLines(), QStringList({sampleText(2)}));
    EXPECT_TRUE(timer5.isActive());
    EXPECT_EQ(page->btnLogo->text(), QStringLiteral("Log Stop"));
}

TEST_F(DataLogPageTest, SaveWritesTheMemoWithWhatTheOperatorTyped) {
    // The typed text ends in a newline, yet the expected file has no empty line between it and the
    // header.
    page->mmLogo->setPlainText(QStringLiteral("메모\n"));
    page->btnLogo->click();
    tick();
    page->Button1->click();

    ASSERT_EQ(savedFiles(), QStringList({"QVN-7180_20250616093005.txt"}));
    // The expected file is the operator's line in code page 949, then the header, then sample 1,
    // each ending in CR LF as savedLines checks.
    QByteArrayList expected{ToCp949(QStringLiteral("메모"))};
    expected += DataLogHeader();
    expected << ToCp949(sampleText(1));
    EXPECT_EQ(savedLines(dir.filePath(savedFiles().first())), expected);
    // No box means the page raised no error for this save.
    EXPECT_TRUE(notifier.boxes().isEmpty());
}

// The memo says where each save went, below what was saved; the line is the memo's like any
// other, so the next save keeps it.
TEST_F(DataLogPageTest, SaveAddsALineNamingTheFile) {
    page->btnLogo->click();
    tick();
    const QStringList before = memoLines();
    page->Button1->click();
    // The memo names the file with native separators, so on a platform with backslashes its text
    // differs from dir.filePath.
    const QString first = dir.filePath(QStringLiteral("QVN-7180_20250616093005.txt"));
    EXPECT_EQ(memoLines(),
              before + QStringList{QStringLiteral("Saved to ") + QDir::toNativeSeparators(first)});
    // Here that is 14 lines: 13 header lines and sample 1.
    EXPECT_EQ(savedLines(first).size(), before.size()) << "the file holds what was saved, not the line";

    tick();
    page->Button1->click();
    const QString second = dir.filePath(QStringLiteral("QVN-7180_20250616093005_2.txt"));
    EXPECT_EQ(memoLines().last(), QStringLiteral("Saved to ") + QDir::toNativeSeparators(second));
    // The second file holds the first save's 14 lines, the Saved to line and sample 2, hence two
    // more.
    EXPECT_EQ(savedLines(second).size(), before.size() + 2);
    EXPECT_TRUE(notifier.boxes().isEmpty());
}

TEST_F(DataLogPageTest, MoreThanAThousandLinesAreSavedAndTheMemoStartsAgain) {
    page->btnLogo->click();
    // 13 header lines and 987 samples make exactly 1000 memo lines.
    tick(1000 - 13);
    EXPECT_EQ(memoLines().size(), 1000);
    EXPECT_TRUE(savedFiles().isEmpty()) << "a thousand lines do not roll over";

    // The 988th sample brings the memo to 1001 lines, which saves all of them on its own and
    // restarts the memo.
    tick();
    ASSERT_EQ(savedFiles(), QStringList({"QVN-7180_20250616093005.txt"}));
    const QByteArrayList saved = savedLines(dir.filePath(savedFiles().first()));
    ASSERT_EQ(saved.size(), 1001);
    EXPECT_EQ(saved.mid(0, 13), DataLogHeader());
    // The last saved line is sample 988, so the line that crossed the limit went into the file,
    // not into the new memo.
    EXPECT_EQ(saved.last(), SampleLine("2025-06-16", "09:30:988", SampleValues));
    // The new memo holds only a fresh header, and logging goes on.
    EXPECT_EQ(memoLines(), headerTexts());
    EXPECT_TRUE(timer5.isActive());

    // A "Save" in the same second as the roll-over keeps both files.
    page->Button1->click();
    EXPECT_EQ(savedFiles().size(), 2);
}

class DataLogPageUnwritableTest : public DataLogPageTest {
protected:
    // Rebuilds the page over the unwritable folder, replacing the one the base constructor built
    // on the temporary directory.
    DataLogPageUnwritableTest() { openPage(impossibleFolder(dir)); }
};

TEST_F(DataLogPageUnwritableTest, FailedSaveShowsTheErrorBox) {
    page->mmLogo->setPlainText(QStringLiteral("memo"));
    // Save with logging stopped still tries to write the memo, and fails.
    page->Button1->click();
    ASSERT_EQ(notifier.boxes().size(), 1);
    EXPECT_EQ(notifier.boxes().first().kind, Notifier::Kind::Error);
    EXPECT_TRUE(notifier.boxes().first().text.contains(QStringLiteral("QVN-7180_20250616093005.txt")));
    EXPECT_EQ(memoLines(), QStringList{QStringLiteral("memo")}) << "no file to name";
}

TEST_F(DataLogPageUnwritableTest, FailedRollOverStopsLoggingAndKeepsTheMemo) {
    page->btnLogo->click();
    // 988 ticks bring the memo to 1001 lines, the count that set off the roll-over in the writable
    // case.
    tick(1001 - 13);

    ASSERT_EQ(notifier.boxes().size(), 1);
    EXPECT_EQ(notifier.boxes().first().kind, Notifier::Kind::Error);
    EXPECT_EQ(memoLines().size(), 1001) << "not cleared, no new header";
    EXPECT_FALSE(timer5.isActive());
    EXPECT_EQ(page->btnLogo->text(), QStringLiteral("Log Start"));

    // Starting again appends a header to the 1001 kept lines.
    page->btnLogo->click();
    EXPECT_TRUE(timer5.isActive());
    EXPECT_EQ(memoLines().size(), 1001 + 13);
}

} // namespace
} // namespace qvn
