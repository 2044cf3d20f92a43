// The date and time dialog against a main window with fake links: the preset from the PC's
// clock, the calendar following month and year, the frames the OK puts on the wire, the
// refusals before anything is sent, and the link given back on every way of closing.
#include "console/forms/dialogs/SetTime.h"
#include "console/core/ModbusFrame.h"
#include "console/forms/main/Main.h"
#include "shared/forms/EngCalendar.h"
#include "shared/forms/SpinField.h"
#include "shared/platform/Clock.h"
#include "shared/platform/Timers.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/console/SettingBoxes.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace qvn {
namespace {

const QDateTime PcClock(QDate(2025, 6, 5), QTime(7, 8, 9));

// The fixed clock's six writes as whole serial frames, in the order they must go out.
const QList<QByteArray> PcClockFrames{
    QByteArray::fromHex("010600050008980d"), // minute 8
    QByteArray::fromHex("01060004000789c9"), // hour 7
    QByteArray::fromHex("010600030005b9c9"), // day 5
    QByteArray::fromHex("010600020006a808"), // month 6
    QByteArray::fromHex("0106000107e91bb4"), // year 2025
    QByteArray::fromHex("010600060009a9cd"), // second 9
};

class SetTimeTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    SetTimeTest() {
        logIn();
        serial->opened = true;
        tcp->connectedNow = true;
        // As the serial opener leaves it.
        form->state.RectMode = rect_mode::DialogOwnsLink;
        setClock(PcClock);
        open();
    }

    void setClock(const QDateTime& now) {
        clock.reset();
        clock.emplace(now);
    }

    // A new instance, made as the opener makes it, and shown.
    void open() {
        dialog = std::make_unique<TfrmSetTime>(*form);
        month()->setEditable(true);
        dialog->show();
    }

    QLineEdit* field(const char* name) const {
        if (QLatin1String(name) == QLatin1String("cbMonth"))
            return month()->lineEdit();
        auto* edit = dialog->findChild<SpinField*>(QString::fromLatin1(name));
        EXPECT_NE(edit, nullptr) << name;
        return edit;
    }
    QComboBox* month() const { return dialog->findChild<QComboBox*>(QStringLiteral("cbMonth")); }
    QDate calendar() const {
        return dialog->findChild<TEngCalendar*>(QStringLiteral("EngCalendar1"))->selectedDate();
    }
    void click(const char* button) {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    // The operator's input: the shown text replaced by typing, or deleted.
    static void type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
    static void leave(QLineEdit* edit) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edit, &out);
    }

    // Year, month, hour, minute and second as shown.
    QStringList shown() const {
        return {field("spinedtYear")->text(), month()->currentText(), field("spinedtHour")->text(),
                field("spinedtMIn")->text(), field("spinedtSec")->text()};
    }

    QList<QByteArray> takeFrames() {
        QList<QByteArray> frames = serial->written;
        serial->written.clear();
        return frames;
    }

    // The frames written so far, then one echo per frame until the batch writes no more.
    QList<QByteArray> echoThrough() {
        QList<QByteArray> frames = takeFrames();
        for (int guard = 0; guard < 10 && !frames.isEmpty(); ++guard) {
            echo();
            const QList<QByteArray> next = takeFrames();
            if (next.isEmpty())
                break;
            frames += next;
        }
        return frames;
    }

    test::RecordingNotifier boxes;
    std::optional<ScopedClock> clock;
    std::unique_ptr<TfrmSetTime> dialog;
};

TEST_F(SetTimeTest, OpeningShowsThePcClock) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("날짜/시간 설정 "));
    EXPECT_EQ(shown(), (QStringList{"2025", "6", "7", "8", "9"}));
    EXPECT_EQ(calendar(), QDate(2025, 6, 5));
}

TEST_F(SetTimeTest, OkWritesMinuteHourDayMonthYearThenSecond) {
    click("bbtOK");
    EXPECT_EQ(echoThrough(), PcClockFrames);
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    EXPECT_FALSE(dialog->isHidden()) << "the dialog stays open";
}

// The button and every activation (after the success box, for one) show the PC's clock again,
// also when the calendar shows a day the PC's month does not have.
TEST_F(SetTimeTest, PresetReplacesWhatTheOperatorChanged) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Button1", [this] { click("Button1"); }},
        {"activation after another window of the console",
         [this] {
             QWidget box;
             box.show();
             QApplication::setActiveWindow(dialog.get());
             QApplication::setActiveWindow(&box);
             QApplication::setActiveWindow(dialog.get());
         }},
    };
    for (const auto& [what, preset] : ways) {
        setClock(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58)));
        click("Button1");
        ASSERT_EQ(calendar(), QDate(2024, 1, 31));
        type(field("spinedtHour"), QStringLiteral("12"));
        setClock(PcClock);
        preset();
        EXPECT_EQ(shown(), (QStringList{"2025", "6", "7", "8", "9"})) << what;
        EXPECT_EQ(calendar(), QDate(2025, 6, 5)) << what;
    }
}

// Coming back from another program is no reason to overwrite what the operator typed: the next
// OK would write the PC's time instead.
TEST_F(SetTimeTest, ComingBackFromAnotherProgramKeepsWhatWasTyped) {
    QApplication::setActiveWindow(dialog.get());
    type(field("spinedtHour"), QStringLiteral("12"));
    setClock(QDateTime(QDate(2025, 6, 5), QTime(10, 0, 0)));
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(dialog.get());
    EXPECT_EQ(field("spinedtHour")->text(), QStringLiteral("12"));
}

TEST_F(SetTimeTest, CalendarFollowsMonthAndYearAndCutsTheDay) {
    struct Case {
        const char* what;
        QDate before;
        std::function<void()> change;
        QDate after;
    };
    const Case cases[] = {
        {"February chosen in 2024", {2024, 1, 31}, [this] { month()->setCurrentIndex(1); }, {2024, 2, 29}},
        {"February typed in 2025", {2025, 1, 31}, [this] { type(field("cbMonth"), "02"); }, {2025, 2, 28}},
        {"year stepped from 2024",
         {2024, 2, 29},
         [this] { QTest::mouseClick(dialog->spinedtYear->upButton(), Qt::LeftButton); },
         {2025, 2, 28}},
        {"year typed over 2024",
         {2024, 2, 29},
         [this] { type(field("spinedtYear"), "2025"); },
         {2025, 2, 28}},
        {"a shorter month keeps a day that fits",
         {2025, 1, 15},
         [this] { type(field("cbMonth"), "4"); },
         {2025, 4, 15}},
        {"no month 13", {2025, 1, 31}, [this] { type(field("cbMonth"), "13"); }, {2025, 1, 31}},
    };
    for (const Case& c : cases) {
        setClock(QDateTime(c.before, QTime(7, 8, 9)));
        click("Button1");
        c.change();
        EXPECT_EQ(calendar(), c.after) << c.what;
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(SetTimeTest, EmptiedYearBecomesTheFirstYearAtOnce) {
    type(field("spinedtYear"), QString());
    EXPECT_EQ(field("spinedtYear")->text(), QStringLiteral("2001"));
    EXPECT_EQ(calendar(), QDate(2001, 6, 5));
}

TEST_F(SetTimeTest, LettersInTheMonthShowTheConversionError) {
    type(field("cbMonth"), QStringLiteral("x"));
    EXPECT_EQ(boxes.texts(), QStringList{"'x' is not a valid integer value"});
    EXPECT_EQ(calendar(), QDate(2025, 6, 5));
}

TEST_F(SetTimeTest, LeavingAnEmptiedFieldPutsItsMinimumBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"spinedtYear", "2001"}, {"spinedtHour", "0"}, {"spinedtMIn", "0"}, {"spinedtSec", "0"}};
    for (const auto& [name, refilled] : cases) {
        click("Button1");
        field(name)->clear();
        leave(field(name));
        EXPECT_EQ(field(name)->text(), QString::fromLatin1(refilled)) << name;
    }
    click("bbtOK");
    const QList<QByteArray> frames = echoThrough();
    ASSERT_EQ(frames.size(), 6);
    EXPECT_EQ(frames.last(), QByteArray::fromHex("01060006000069cb")) << "second 0";
}

// Nothing reaches the controller from an OK with an emptied field, a text that is no number or a
// value its clock cannot hold, and the box says which text was not sent (a field is refilled
// only when the operator leaves it). The sending rows show that the typing itself reaches the OK.
TEST_F(SetTimeTest, OkRefusesWhatTheControllersClockCannotHoldAndSaysWhy) {
    struct Case {
        const char* field;
        const char* text;
        bool sends;
        const char* box;
    };
    const Case cases[] = {
        {"spinedtHour", "23", true, nullptr},
        {"cbMonth", "12", true, nullptr},
        {"spinedtHour", "24", false, "'24' is out of the clock's range 0 to 23"},
        {"spinedtHour", "-5", false, "'-5' is out of the clock's range 0 to 23"},
        {"cbMonth", "13", false, "'13' is out of the clock's range 1 to 12"},
        {"cbMonth", "0", false, "'0' is out of the clock's range 1 to 12"},
        {"cbMonth", "00", false, "'00' is out of the clock's range 1 to 12"},
        {"cbMonth", "", false, "'' is not a valid integer value"},
        {"spinedtMIn", "60", false, "'60' is out of the clock's range 0 to 59"},
        {"spinedtMIn", "", false, "'' is not a valid integer value"},
        {"spinedtSec", "99", false, "'99' is out of the clock's range 0 to 59"},
        {"spinedtSec", "", false, "'' is not a valid integer value"},
        {"spinedtYear", "-100", false, "'-100' is out of the clock's range 0 to 9999"},
        {"spinedtMIn", "-", false, "'-' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        click("Button1");
        type(field(c.field), QString::fromLatin1(c.text));
        boxes.clear();
        click("bbtOK");
        EXPECT_EQ(echoThrough().size(), c.sends ? 6 : 0) << c.field << " " << c.text;
        const QStringList expected = c.sends ? QStringList{" Setting Sucess!!"}
                                     : c.box ? QStringList{QString::fromLatin1(c.box)}
                                             : QStringList{};
        EXPECT_EQ(boxes.texts(), expected) << c.field << " " << c.text;
    }
}

// A second OK would empty the queue under the batch still waiting for its echoes: it is refused,
// and says so.
TEST_F(SetTimeTest, OkIsRefusedWhileTheBatchRuns) {
    click("bbtOK");
    ASSERT_EQ(takeFrames(), PcClockFrames.mid(0, 1));
    click("bbtOK");
    EXPECT_TRUE(takeFrames().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{test::StillBeingWritten});
    echo();
    EXPECT_EQ(echoThrough(), PcClockFrames.mid(1));
}

TEST_F(SetTimeTest, FailedTcpConnectShowsTheErrorAndSendsNothing) {
    form->state.ConnMode = ConnTcp;
    form->state.RectMode = rect_mode::Poll;
    tcp->connectedNow = false;
    tcp->connectSucceeds = false;
    click("bbtOK");
    EXPECT_EQ(boxes.texts(), QStringList{"refused"});
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    EXPECT_TRUE(tcp->written.isEmpty());
    EXPECT_FALSE(dialog->isHidden());
    click("bbtCancel");
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

// On the serial link the dialog holds polling from its opening; on TCP a batch in flight holds
// it. Every way of closing lets a clock batch still running write the whole clock (half a clock
// would leave the controller with the new hour and the old date) and show its box; polling
// resumes when it has ended. Without a batch, polling resumes at once.
TEST_F(SetTimeTest, EveryWayOfClosingLetsTheClockBatchEndThenGivesTheLinkBack) {
    const std::pair<const char*, std::function<void(TfrmSetTime&)>> ways[] = {
        {"닫기", [this](TfrmSetTime&) { click("bbtCancel"); }},
        {"Esc", [](TfrmSetTime& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"title bar", [](TfrmSetTime& d) { d.close(); }},
        {"reject", [](TfrmSetTime& d) { d.reject(); }},
    };
    const auto written = [this] { return serial->written.size() + tcp->written.size(); };
    for (quint8 link : {ConnSerial, ConnTcp}) {
        for (const auto& [what, close] : ways) {
            SCOPED_TRACE(::testing::Message() << what << " link " << int(link));
            boxes.clear();
            form->state.ConnMode = link;
            form->state.RectMode = link == ConnSerial ? rect_mode::DialogOwnsLink : rect_mode::Poll;
            DisableTimer(*form->Timer1);
            open();
            click("bbtOK");
            ASSERT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
            form->state.SendNow = 0;
            const qsizetype firstWrite = written();

            close(*dialog);
            EXPECT_TRUE(dialog->isHidden());
            EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "the batch keeps the link";
            EXPECT_EQ(form->state.SendNow, 0);
            EXPECT_TRUE(form->Timer1->isActive());
            for (int pair = 0; pair < int(PcClockFrames.size()); ++pair)
                echo();
            EXPECT_EQ(written() - firstWrite, PcClockFrames.size() - 1) << "the rest of the clock";
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
            EXPECT_EQ(form->state.SendNow, 1);
            EXPECT_FALSE(form->WritesPending());
        }
    }
    for (const auto& [what, close] : ways) {
        SCOPED_TRACE(::testing::Message() << what << " without a batch");
        form->state.ConnMode = ConnSerial;
        form->state.RectMode = rect_mode::DialogOwnsLink;
        form->state.SendNow = 0;
        DisableTimer(*form->Timer1);
        open();
        close(*dialog);
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
        EXPECT_EQ(form->state.SendNow, 1);
        EXPECT_TRUE(form->Timer1->isActive());
    }
}

// The serial clock batch of the date and time dialog, left after its first echo, on the wire:
// all six registers in their order, then the box.
TEST_F(SetTimeTest, ClockBatchLeftAfterItsFirstEchoWritesEveryRegister) {
    click("bbtOK");
    echo();
    click("bbtCancel");
    EXPECT_EQ(echoThrough(), PcClockFrames);
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

} // namespace
} // namespace qvn
