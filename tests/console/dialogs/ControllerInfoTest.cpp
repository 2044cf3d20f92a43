// The controller information dialog: the texts an identity record gives its fields, the write
// frame built from the fields and the refusals before anything is sent, the acknowledgement that
// updates the main window's record, and the link given back on every way of closing.
#include "console/core/ControllerInfoView.h"
#include "console/forms/dialogs/Control_Infor.h"
#include "shared/forms/EngCalendar.h"
#include "shared/forms/SpinField.h"
#include "shared/platform/Clock.h"
#include "shared/platform/Timers.h"
#include "shared/text/ValueConversion.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/support/CalendarClicks.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace qvn {
namespace {

// Runs the identity-record helpers as plain functions first, then drives TfrmSiteSet through a
// fake main form. SiteInfoTexts turns a record of fifteen entries into field texts,
// SerialNumberText builds the serial, and ControllerInfoFrame builds the write frame or throws
// ConversionError. The fixture fixes the clock at Today, opens the serial link as level 2 and
// opens the dialog on Sample; tests call open() again after changing the form's state so a new
// dialog fills from it. A write leaves its frame in SentFrameCopy with a pending setting, which
// the next FC_CONFIG reply through TakeReply ends, updating ControllerInfo only on result 01.
const QDate Today(2026, 12, 14);

// Firmware 2.2 of 2025-06-16, hardware 3, manufactured 2024-05-28, serial 07 000042.
constexpr ControllerInfoRecord Sample{22, 25, 6, 16, 3, 0, 0, 0, 24, 5, 28, 7, 0x00, 0x00, 0x2A};

// Copies Sample and overwrites only the listed entries by index. For example, With({{8, 5}})
// changes nothing but entry 8, which the cases read as the year 2005.
ControllerInfoRecord With(std::initializer_list<std::pair<int, int>> changes) {
    ControllerInfoRecord record = Sample;
    for (const auto& [entry, value] : changes)
        record[size_t(entry)] = value;
    return record;
}

TEST(SiteInfoTexts, FieldsOfARecord) {
    struct Case {
        const char* what;
        ControllerInfoRecord record;
        const char* firmware;
        const char* hardware;
        const char* year;
        int month;
        int day;
        const char* serial;
    };
    // Only an all-zero manufacture date falls back to today; year 0 with a day still reads 2000
    // with month 0. Entry 0 reads as tenths: 22 gives V2.2 and 100 gives V10.0. Entries 12 to 14
    // form the second serial part, most significant first: 0x05464E is 345678, shown after 12 as
    // 12345678.
    const Case cases[] = {
        {"the sample", Sample, "V2.2 (25-6-16)", "3", "2024", 5, 28, "07000042"},
        {"no manufacture date: today", With({{8, 0}, {9, 0}, {10, 0}}), "V2.2 (25-6-16)", "3", "2026", 12, 14,
         "07000042"},
        {"year 5 reads 2005", With({{8, 5}}), "V2.2 (25-6-16)", "3", "2005", 5, 28, "07000042"},
        {"year 25 reads 2025", With({{8, 25}}), "V2.2 (25-6-16)", "3", "2025", 5, 28, "07000042"},
        {"a date with only its day", With({{8, 0}, {9, 0}, {10, 3}}), "V2.2 (25-6-16)", "3", "2000", 0, 3,
         "07000042"},
        {"three-digit hardware version", With({{4, 255}}), "V2.2 (25-6-16)", "255", "2024", 5, 28,
         "07000042"},
        {"firmware 10.0", With({{0, 100}, {1, 9}, {2, 12}, {3, 1}}), "V10.0 (9-12-1)", "3", "2024", 5, 28,
         "07000042"},
        {"serial 12 345678", With({{11, 12}, {12, 0x05}, {13, 0x46}, {14, 0x4E}}), "V2.2 (25-6-16)", "3",
         "2024", 5, 28, "12345678"},
    };
    for (const Case& c : cases) {
        // Today is passed in rather than read from a clock, so the fallback date is fixed for
        // every case.
        const ControllerInfoTexts texts = SiteInfoTexts(c.record, Today);
        EXPECT_EQ(texts.MVersion, QString::fromLatin1(c.firmware)) << c.what;
        EXPECT_EQ(texts.HVersion, QString::fromLatin1(c.hardware)) << c.what;
        EXPECT_EQ(texts.YearText, QString::fromLatin1(c.year)) << c.what;
        EXPECT_EQ(texts.month, c.month) << c.what;
        EXPECT_EQ(texts.day, c.day) << c.what;
        EXPECT_EQ(texts.SN, QString::fromLatin1(c.serial)) << c.what;
    }
}

// Six characters for the second part while its hundred-thousands place has a digit character;
// beyond that its decimal digits.
TEST(SiteInfoTexts, SerialNumberCharacters) {
    struct Case {
        int first;
        int second;
        const char* shown;
    };
    // 1000000 has 10 in its hundred-thousands place and shows A then 00000; 1234567 has 12 and
    // shows C; 1599999 has 15 and shows F. 1600000 has 16, past the last digit character, so the
    // whole part prints in decimal and the text grows to nine or ten characters.
    for (const Case& c :
         {Case{7, 42, "07000042"}, Case{0, 0, "00000000"}, Case{99, 999999, "99999999"},
          Case{1, 1000000, "01A00000"}, Case{1, 1234567, "01C34567"}, Case{1, 1599999, "01F99999"},
          Case{1, 1600000, "011600000"}, Case{1, 16777215, "0116777215"}}) {
        EXPECT_EQ(SerialNumberText(c.first, c.second), QString::fromLatin1(c.shown)) << c.second;
    }
}

// The sample's fields as the dialog holds them: the month as a two-digit text, the day as a
// number.
ControllerInfoEntry Entry() {
    return {QStringLiteral("3"), QStringLiteral("2024"), QStringLiteral("05"), 28,
            QStringLiteral("07000042")};
}

TEST(ControllerInfoFrame, WholeRecordAtFixedPositions) {
    struct Case {
        const char* what;
        std::function<void(ControllerInfoEntry&)> change;
        const char* frame;
    };
    // After the six leading bytes come the hardware byte, three zero bytes, then year, month and
    // day, the serial's first part and the three bytes of its second part. 2024-05-28 goes out as
    // 18 05 1C and serial 07000042 as 07 00002A. Only the last two digits of the year are written,
    // so 2025 gives 19 and 2105 gives 05.
    const Case cases[] = {
        {"the sample", [](ControllerInfoEntry&) {}, "0164 000D 0102 03 000000 18051C 07 00002A"},
        {"serial 12345678: 12 and 05 46 4E",
         [](ControllerInfoEntry& e) { e.SN = QStringLiteral("12345678"); },
         "0164 000D 0102 03 000000 18051C 0C 05464E"},
        {"hardware 12 whole", [](ControllerInfoEntry& e) { e.HVersion = QStringLiteral("12"); },
         "0164 000D 0102 0C 000000 18051C 07 00002A"},
        {"hardware 255", [](ControllerInfoEntry& e) { e.HVersion = QStringLiteral("255"); },
         "0164 000D 0102 FF 000000 18051C 07 00002A"},
        {"year 2025 is 25", [](ControllerInfoEntry& e) { e.YearText = QStringLiteral("2025"); },
         "0164 000D 0102 03 000000 19051C 07 00002A"},
        {"year 2105 is 5", [](ControllerInfoEntry& e) { e.YearText = QStringLiteral("2105"); },
         "0164 000D 0102 03 000000 05051C 07 00002A"},
    };
    for (const Case& c : cases) {
        ControllerInfoEntry entry = Entry();
        c.change(entry);
        // Spaces in the expected text only group the fields, so they are removed before the hex is
        // decoded.
        EXPECT_EQ(ControllerInfoFrame(entry), QByteArray::fromHex(QByteArray(c.frame).replace(' ', "")))
            << c.what;
    }
}

// A field that cannot give its byte refuses the whole write: no byte is left out or guessed.
TEST(ControllerInfoFrame, RefusesFieldsThatCannotGiveTheirByte) {
    struct Case {
        const char* what;
        std::function<void(ControllerInfoEntry&)> change;
        const char* message;
    };
    // An emptied year gets its own prompt, while other non-numbers get the conversion message. The
    // year must lie in 2001 to 2999. The serial must be exactly eight decimal digits, so neither a
    // letter nor the ten-character text shown for a large number can be written back.
    const Case cases[] = {
        {"empty hardware version", [](ControllerInfoEntry& e) { e.HVersion.clear(); },
         "'' is not a valid integer value"},
        {"hardware version in letters", [](ControllerInfoEntry& e) { e.HVersion = QStringLiteral("A1"); },
         "'A1' is not a valid integer value"},
        {"hardware version 256", [](ControllerInfoEntry& e) { e.HVersion = QStringLiteral("256"); },
         "'256' is out of the range 0 to 255"},
        {"negative hardware version", [](ControllerInfoEntry& e) { e.HVersion = QStringLiteral("-1"); },
         "'-1' is out of the range 0 to 255"},
        {"emptied year", [](ControllerInfoEntry& e) { e.YearText.clear(); },
         "Please, enter the year of manufacture"},
        {"year in letters", [](ControllerInfoEntry& e) { e.YearText = QStringLiteral("20x4"); },
         "'20x4' is not a valid integer value"},
        {"year typed below the range", [](ControllerInfoEntry& e) { e.YearText = QStringLiteral("1999"); },
         "'1999' is out of the range 2001 to 2999"},
        {"no month", [](ControllerInfoEntry& e) { e.MonthText.clear(); },
         "Please, choose the month of manufacture"},
        {"no day", [](ControllerInfoEntry& e) { e.day = 0; }, "Please, choose the day of manufacture"},
        {"seven digits", [](ControllerInfoEntry& e) { e.SN = QStringLiteral("1234567"); },
         "'1234567' is not a serial number of eight digits"},
        {"a letter", [](ControllerInfoEntry& e) { e.SN = QStringLiteral("01A00000"); },
         "'01A00000' is not a serial number of eight digits"},
        {"ten digits as shown for a large number",
         [](ControllerInfoEntry& e) { e.SN = QStringLiteral("0116777215"); },
         "'0116777215' is not a serial number of eight digits"},
    };
    for (const Case& c : cases) {
        ControllerInfoEntry entry = Entry();
        c.change(entry);
        // Reaching the next line means the frame was built, so the case fails. A refusal must
        // arrive as ConversionError carrying the exact message.
        try {
            ControllerInfoFrame(entry);
            ADD_FAILURE() << c.what << ": not refused";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

// Each test starts logged in on an opened serial link at operator level 2, with the dialog holding
// the link and Sample as the main window's record.
class SiteSetTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    // Members are built before this body runs, so the clock already reads Today and message boxes
    // are already recorded when the dialog fills itself.
    SiteSetTest() {
        logIn();
        serial->opened = true;
        form->state.ConnMode = ConnSerial;
        form->state.OperatorLevel = 2;
        form->state.RectMode = rect_mode::DialogOwnsLink; // as the serial opener leaves it
        form->state.ControllerInfo = Sample;
        open();
    }

    // Replaces any earlier dialog; the unique_ptr destroys the old one, so each call fills a fresh
    // dialog from the form's current state.
    void open() {
        dialog = std::make_unique<TfrmSiteSet>(*form);
        dialog->show();
    }

    QLineEdit* edit(const char* name) const {
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(name));
    }
    QComboBox* month() const { return dialog->findChild<QComboBox*>(QStringLiteral("cbMonth")); }
    TEngCalendar* calendar() const {
        return dialog->findChild<TEngCalendar*>(QStringLiteral("EngCalendar1"));
    }
    QPushButton* button(const char* name) const {
        return dialog->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
    // signal is emitted here to run the dialog's month handler.
    void chooseMonth(int index) {
        month()->setCurrentIndex(index);
        emit month()->activated(index);
    }
    // Edits through the keyboard, as an operator would: select all and Delete empty the field,
    // then the new text is typed.
    void replaceText(const char* name, const QString& text) {
        QLineEdit* field = edit(name);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Frames as they went out on the serial link, CRC included.
    QList<QByteArray> written() const { return serial->written; }

    ScopedClock clock{QDateTime(Today, QTime(9, 0))};
    test::RecordingNotifier boxes;
    std::unique_ptr<TfrmSiteSet> dialog;
};

TEST_F(SiteSetTest, ShowsTheRecord) {
    // The trailing space belongs to the title.
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("제어유니트 관리 "));
    EXPECT_EQ(edit("edtMVersion")->text(), QStringLiteral("V2.2 (25-6-16)"));
    EXPECT_EQ(edit("edtHVersion")->text(), QStringLiteral("3"));
    EXPECT_EQ(edit("spinedtYear")->text(), QStringLiteral("2024"));
    EXPECT_EQ(month()->currentText(), QStringLiteral("05"));
    // The calendar keeps its own year, today's; the year field carries the record's.
    EXPECT_EQ(calendar()->selectedDate(), QDate(Today.year(), 5, 28));
    EXPECT_EQ(calendar()->day(), 28);
    EXPECT_EQ(edit("edtSN")->text(), QStringLiteral("07000042"));
}

// A record shown must reach its field whole, or an unchanged write would change it.
TEST_F(SiteSetTest, LongValuesAreShownUncut) {
    // Hardware 255 and a second serial part of 0xFFFFFF, which is 16777215, shown after 01 as ten
    // characters.
    form->state.ControllerInfo = With({{4, 255}, {11, 1}, {12, 0xFF}, {13, 0xFF}, {14, 0xFF}});
    open();
    EXPECT_EQ(edit("edtHVersion")->text(), QStringLiteral("255"));
    EXPECT_EQ(edit("edtSN")->text(), QStringLiteral("0116777215"));
    QTest::mouseClick(button("BitBtnSet"), Qt::LeftButton);
    // The frame accepts only an eight-digit serial, so the unchanged ten-character text refuses
    // the write.
    EXPECT_TRUE(written().isEmpty()) << "such a number cannot be written back";
}

TEST_F(SiteSetTest, NoManufactureDateShowsToday) {
    // An all-zero manufacture date fills the year, month and calendar from the fixed clock.
    form->state.ControllerInfo = With({{8, 0}, {9, 0}, {10, 0}});
    open();
    EXPECT_EQ(edit("spinedtYear")->text(), QStringLiteral("2026"));
    EXPECT_EQ(month()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(calendar()->selectedDate(), Today);
}

TEST_F(SiteSetTest, WriteIsOfferedToTheSuperUserOnTheSerialLinkOnly) {
    // All nine combinations of link and level; the write button shows only for the serial link
    // with level 2.
    for (quint8 link : {ConnSerial, ConnTcp, ConnChoosing}) {
        for (int level : {0, 1, 2}) {
            form->state.ConnMode = link;
            form->state.OperatorLevel = level;
            open();
            EXPECT_EQ(!button("BitBtnSet")->isHidden(), link == ConnSerial && level == 2)
                << "link " << int(link) << " level " << level;
        }
    }
}

// The chosen month cuts the calendar's day to that month's last day, using the year typed in the
// field. January 31 becomes February 29 in 2024 and February 28 in 2025.
TEST_F(SiteSetTest, MonthChoiceCutsTheCalendarDay) {
    replaceText("spinedtYear", QStringLiteral("2024"));
    calendar()->setDate(2024, 1, 31);
    chooseMonth(1);
    EXPECT_EQ(calendar()->selectedDate(), QDate(2024, 2, 29));
    replaceText("spinedtYear", QStringLiteral("2025"));
    chooseMonth(1);
    EXPECT_EQ(calendar()->selectedDate(), QDate(2025, 2, 28));
}

// The month and day written are the ones the operator sees. A stored date the calendar cannot
// show in its year (29 February of a common year, day 0, month 13) leaves no day chosen in the
// month listed, and "설정 " refuses until the operator picks a day; in a leap year the 29th shows
// and is written as it is.
TEST_F(SiteSetTest, WritesOnlyTheMonthAndDayShown) {
    const QString noDay = QStringLiteral("Please, choose the day of manufacture");
    const QString noMonth = QStringLiteral("Please, choose the month of manufacture");
    struct Case {
        const char* what;
        QDate today;
        int month, day; // of the record, manufactured in 2005
        QString monthShown;
        int calendarMonth;
        int dayShown;         // 0: none chosen
        QString refusal;      // of "설정 " as opened, empty when it writes
        int picked;           // the day the operator then picks
        QByteArray dateBytes; // written after the pick
    };
    // In the common-year case the month shows 02 with no day chosen, and after the operator picks
    // 28 the date goes out as 05 02 1C. In the leap-year case the clock is in 2024, so the
    // calendar can show the 29th, and 05 02 1D is written with no pick. Month 13 has no entry in
    // the list, the calendar stays on today's month 12, and the month refusal ends the case.
    const Case cases[] = {
        {"29 February, common year", QDate(2026, 12, 14), 2, 29, "02", 2, 0, noDay, 28, "05021C"},
        {"29 February, leap year", QDate(2024, 6, 16), 2, 29, "02", 2, 29, {}, 0, "05021D"},
        {"day 0", QDate(2026, 12, 14), 5, 0, "05", 5, 0, noDay, 31, "05051F"},
        {"month 13", QDate(2026, 12, 14), 13, 5, "", 12, 0, noMonth, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets its own clock, from which the calendar takes its year.
        const ScopedClock at(QDateTime(c.today, QTime(9, 0)));
        form->state.ControllerInfo = With({{8, 5}, {9, c.month}, {10, c.day}});
        acknowledgeRecord(2); // the last case's record, refused
        open();
        // Opening and the previous case may have left boxes and frames behind, so both are emptied
        // before the click.
        boxes.clear();
        serial->written.clear();
        EXPECT_EQ(edit("spinedtYear")->text(), QStringLiteral("2005"));
        EXPECT_EQ(month()->currentText(), c.monthShown);
        EXPECT_EQ(calendar()->year(), c.today.year());
        EXPECT_EQ(calendar()->month(), c.calendarMonth);
        EXPECT_EQ(calendar()->day(), c.dayShown);

        QTest::mouseClick(button("BitBtnSet"), Qt::LeftButton);
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(written().isEmpty());
            EXPECT_EQ(boxes.texts(), QStringList{c.refusal});
            if (c.picked == 0)
                continue;
            boxes.clear();
            test::ClickCalendarDay(*calendar(), c.picked);
            EXPECT_EQ(calendar()->day(), c.picked);
            QTest::mouseClick(button("BitBtnSet"), Qt::LeftButton);
        }
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join('|').toStdString();
        ASSERT_EQ(written().size(), 1);
        // Bytes 10 to 12 of the kept frame are the year, month and day.
        EXPECT_EQ(form->state.SentFrameCopy.mid(10, 3).toHex().toUpper(), c.dateBytes);
    }
}

// A month chosen while no day is moves the calendar there, still waiting for the day.
TEST_F(SiteSetTest, MonthChoiceWithNoDayChosenKeepsNone) {
    // February 29 cannot show in the common year of the fixture's clock, so the dialog opens with
    // no day chosen.
    form->state.ControllerInfo = With({{8, 5}, {9, 2}, {10, 29}});
    open();
    ASSERT_EQ(calendar()->day(), 0);
    chooseMonth(2);
    // The calendar moves to the year from the year field, 2005, not the clock's year.
    EXPECT_EQ(calendar()->year(), 2005);
    EXPECT_EQ(calendar()->month(), 3);
    EXPECT_EQ(calendar()->day(), 0);
    test::ClickCalendarDay(*calendar(), 31);
    EXPECT_EQ(calendar()->selectedDate(), QDate(2005, 3, 31));
}

// The frame goes out at once with its CRC; it is kept to be parsed back on success.
TEST_F(SiteSetTest, SetSendsTheFrameAndKeepsIt) {
    replaceText("edtHVersion", QStringLiteral("12"));
    replaceText("edtSN", QStringLiteral("12345678"));
    // Cleared first so that the 1 checked below shows the click set it.
    form->state.SendNow = 0;
    QTest::mouseClick(button("BitBtnSet"), Qt::LeftButton);
    // The frame without its CRC; RtuFrame adds the CRC to compare with what reached the wire.
    const QByteArray frame = QByteArray::fromHex("0164000D01020C00000018051C0C05464E");
    EXPECT_EQ(written(), QList<QByteArray>{RtuFrame(frame)});
    EXPECT_EQ(form->state.SentFrameCopy, frame);
    EXPECT_EQ(form->state.PartialUpdate, 1);
    EXPECT_EQ(form->state.RetryCount, 3);
    EXPECT_EQ(form->state.SendNow, 1);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SiteSetTest, RefusedFieldsShowTheErrorAndSendNothing) {
    const std::pair<const char*, std::function<void()>> refusals[] = {
        {"hardware version", [this] { replaceText("edtHVersion", QStringLiteral("x")); }},
        {"year", [this] { replaceText("spinedtYear", QString()); }},
        {"serial number", [this] { replaceText("edtSN", QStringLiteral("123")); }},
    };
    for (const auto& [what, spoil] : refusals) {
        // A fresh dialog for each refusal, so only one field is spoiled at a time.
        open();
        boxes.clear();
        spoil();
        QTest::mouseClick(button("BitBtnSet"), Qt::LeftButton);
        EXPECT_TRUE(written().isEmpty()) << what;
        // A refusal keeps no frame and leaves no setting pending.
        EXPECT_TRUE(form->state.SentFrameCopy.isEmpty()) << what;
        EXPECT_EQ(form->state.PartialUpdate, 0) << what;
        ASSERT_EQ(boxes.boxes().size(), 1) << what;
        EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Error) << what;
    }
}

// The acknowledgement updates the main window's record from the frame sent; a failure changes
// nothing, and ends the setting: the record is sent again for the next acknowledgement.
TEST_F(SiteSetTest, AcknowledgementUpdatesTheRecord) {
    replaceText("edtHVersion", QStringLiteral("12"));
    replaceText("spinedtYear", QStringLiteral("2025"));
    chooseMonth(1);
    replaceText("edtSN", QStringLiteral("12345678"));
    // Called directly; the write runs the same as on a click.
    dialog->BitBtnSetClick();

    // Builds an FC_CONFIG reply whose last byte is the result: 01 succeeds and 02 fails in these
    // tests.
    auto acknowledge = [this](const char* result) {
        form->state.ReplyFunction = FC_CONFIG;
        form->state.RecvData = QByteArray::fromHex(QByteArray("00030102") + result);
        form->TakeReply();
    };
    acknowledge("02");
    EXPECT_EQ(form->state.ControllerInfo, Sample);
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});
    // The failure already ended the setting, so this reply finds nothing pending: the record stays
    // the same and no box appears.
    acknowledge("01");
    EXPECT_EQ(form->state.ControllerInfo, Sample) << "a second acknowledgement of one record";
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});

    dialog->BitBtnSetClick();
    acknowledge("01");
    // Entries 0 to 3 and 5 to 7 stay as in Sample. Hardware becomes 12, the year 25, the month 2
    // from chooseMonth(1), while the day 28 is kept. The serial becomes 12 and 05 46 4E.
    const ControllerInfoRecord written{22, 25, 6, 16, 12, 0, 0, 0, 25, 2, 28, 12, 0x05, 0x46, 0x4E};
    EXPECT_EQ(form->state.ControllerInfo, written);
    EXPECT_EQ(boxes.texts(), (QStringList{" Setting Fail!!", " Setting Sucess!!"}));
    EXPECT_EQ(edit("edtHVersion")->text(), QStringLiteral("12")) << "the open dialog is not refilled";
}

TEST_F(SiteSetTest, EveryWayOfClosingGivesTheLinkBack) {
    // Cancel button, Esc, the title bar close and reject each must return the link.
    const std::pair<const char*, std::function<void(TfrmSiteSet&)>> ways[] = {
        {"나가기 ", [this](TfrmSiteSet&) { QTest::mouseClick(button("BitBtnCancel"), Qt::LeftButton); }},
        {"Esc", [](TfrmSiteSet& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"title bar", [](TfrmSiteSet& d) { d.close(); }},
        {"reject", [](TfrmSiteSet& d) { d.reject(); }},
    };
    for (quint8 link : {ConnSerial, ConnTcp}) {
        for (const auto& [what, close] : ways) {
            SCOPED_TRACE(::testing::Message() << what << " link " << int(link));
            form->state.ConnMode = link;
            // On serial the dialog holds the link from opening, while on TCP polling runs; either
            // way, closing must leave Poll.
            form->state.RectMode = link == ConnSerial ? rect_mode::DialogOwnsLink : rect_mode::Poll;
            // SendNow is zeroed and the timer stopped first, so the checks after closing show the
            // close restored them.
            form->state.SendNow = 0;
            DisableTimer(*form->Timer1);
            open();
            close(*dialog);
            EXPECT_TRUE(dialog->isHidden());
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
            EXPECT_EQ(form->state.SendNow, 1);
            EXPECT_TRUE(form->Timer1->isActive());
        }
    }
}

// Enter in a field clicks no button.
TEST_F(SiteSetTest, EnterClicksNothing) {
    edit("edtSN")->setFocus();
    QTest::keyClick(edit("edtSN"), Qt::Key_Return);
    EXPECT_TRUE(written().isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    // A click on the write button takes no focus away from the field being edited.
    EXPECT_FALSE(test::TakesFocusOnClick(*button("BitBtnSet")));
}

} // namespace
} // namespace qvn
