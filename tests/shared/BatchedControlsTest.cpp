// The batched memo and gauge and their window's flush tick: what waits, what a reader sees, and
// that a batch is one edit and one repaint.
#include "shared/forms/BatchedGauge.h"
#include "shared/forms/BatchedMemo.h"
#include "shared/forms/FlushTick.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

constexpr int WaitMs = 5000;
// A tick interval no test lasts: the tests tick by hand.
constexpr int Never = 3'600'000;

// A window with a batched memo and gauge, whose tick comes only when a test calls it.
class BatchedControlsTest : public ::testing::Test {
protected:
    BatchedControlsTest() {
        auto* column = new QVBoxLayout(&window);
        column->addWidget(memo);
        column->addWidget(gauge);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        gauge->setRange(0, 100);
        gauge->setValue(0);
    }

    // What the memo's document holds now, without bringing anything up to date.
    QString shownText() const { return memo->document()->toPlainText(); }

    QWidget window;
    FlushTick flushTick{Never};
    BatchedMemo* memo = new BatchedMemo(flushTick);
    BatchedGauge* gauge = new BatchedGauge(flushTick);
};

TEST_F(BatchedControlsTest, LinesWaitForTheTickAndGoInTogether) {
    memo->addLine(QStringLiteral("first"));
    EXPECT_TRUE(flushTick.isDue());
    memo->addLine(QStringLiteral("second"));
    EXPECT_TRUE(shownText().isEmpty());
    EXPECT_EQ(memo->waitingLines(), 2);

    int edits = 0;
    QObject::connect(memo->document(), &QTextDocument::contentsChange, [&] { ++edits; });
    flushTick.tick();
    EXPECT_FALSE(flushTick.isDue());
    EXPECT_EQ(shownText(), QStringLiteral("first\nsecond"));
    EXPECT_EQ(edits, 1) << "the batch goes in as one edit";
    EXPECT_EQ(memo->waitingLines(), 0);
}

// The text, the block count and the character count come out as if every line had been
// appended on its own, wherever the ticks fall; the character count is right before the tick.
TEST_F(BatchedControlsTest, TextReadsAsAppendedLineByLine) {
    struct Case {
        const char* what;
        QStringList lines;
    };
    const Case cases[] = {
        {"trace lines", {"<0> CCCCAAAA0042125300000000", "<1> CCCCAAAA0042125300010000"}},
        {"empty lines first", {"", "", "a", "", "b"}},
        {"only empty lines", {"", ""}},
        {"a line with a break", {"a\nb", "c"}},
        {"one line", {"Update Start! <<---2026-12-14 18:04:41"}},
    };
    for (const Case& c : cases) {
        for (qsizetype tickEvery = 1; tickEvery <= c.lines.size(); ++tickEvery) {
            SCOPED_TRACE(testing::Message() << c.what << ", a tick every " << tickEvery << " lines");
            QPlainTextEdit plain;
            memo->clear();
            qsizetype added = 0;
            for (const QString& line : c.lines) {
                plain.appendPlainText(line);
                memo->addLine(line);
                EXPECT_EQ(memo->characterCount(), plain.document()->characterCount());
                if (++added % tickEvery == 0)
                    flushTick.tick();
            }
            EXPECT_EQ(memo->characterCount(), plain.document()->characterCount());
            EXPECT_EQ(memo->toPlainText(), plain.toPlainText());
            EXPECT_EQ(memo->blockCount(), plain.blockCount());
        }
    }
}

// A reader through the memo's or the gauge's own class never finds the window behind: reading
// either brings both up to date.
TEST_F(BatchedControlsTest, ReadingBringsTheWindowUpToDate) {
    memo->addLine(QStringLiteral("line"));
    gauge->setValueAtTick(40);
    EXPECT_EQ(gauge->QProgressBar::value(), 0) << "shown only at the tick";
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("line"));
    EXPECT_EQ(gauge->QProgressBar::value(), 40);
    EXPECT_FALSE(flushTick.isDue());

    memo->addLine(QStringLiteral("next"));
    gauge->setValueAtTick(60);
    EXPECT_EQ(gauge->value(), 60);
    EXPECT_EQ(shownText(), QStringLiteral("line\nnext"));
    memo->addLine(QStringLiteral("last"));
    EXPECT_EQ(memo->blockCount(), 3);
}

TEST_F(BatchedControlsTest, ClearDropsTheWaitingLines) {
    memo->addLine(QStringLiteral("shown"));
    flushTick.tick();
    memo->addLine(QStringLiteral("waiting"));
    memo->clear();
    EXPECT_EQ(memo->characterCount(), 1);
    flushTick.tick();
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    memo->addLine(QStringLiteral("after"));
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("after"));
}

// The gauge takes the newest of the values given between two ticks.
TEST_F(BatchedControlsTest, GaugeShowsTheNewestValueAtTheTick) {
    for (int percent : {10, 20, 30})
        gauge->setValueAtTick(percent);
    EXPECT_EQ(gauge->QProgressBar::value(), 0);
    flushTick.tick();
    EXPECT_EQ(gauge->QProgressBar::value(), 30);
    flushTick.tick();
    EXPECT_EQ(gauge->QProgressBar::value(), 30) << "a tick with nothing waiting changes nothing";
}

// Shown: many changes between two ticks cost no repaint; the tick costs one.
TEST_F(BatchedControlsTest, ABatchIsOneRepaint) {
    // A memo already scrolling, as a trace memo is after its first lines.
    for (int i = 0; i < 100; ++i)
        memo->addLine(QStringLiteral("<%1> CCCCAAAA0042125300000000").arg(i));
    flushTick.tick();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    PaintCounter memoPaints(*memo->viewport());
    PaintCounter gaugePaints(*gauge);
    for (int i = 100; i <= 200; ++i) {
        memo->addLine(QStringLiteral("<%1> CCCCAAAA0042125300000000").arg(i));
        gauge->setValueAtTick(i - 100);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(memoPaints.paints, 0);
    EXPECT_EQ(gaugePaints.paints, 0);
    flushTick.tick();
    EXPECT_TRUE(QTest::qWaitFor([&] { return memoPaints.paints > 0 && gaugePaints.paints > 0; }, WaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(memoPaints.paints, 1);
    EXPECT_EQ(gaugePaints.paints, 1);
    EXPECT_TRUE(shownText().endsWith(QStringLiteral("<200> CCCCAAAA0042125300000000")));
    EXPECT_EQ(gauge->QProgressBar::value(), 100);
}

// A memo at its last line follows the lines that come, also past a line wider than itself (its
// horizontal bar appears and the view loses a line's height); one the operator scrolled up
// stays where it is, until scrolled to the end again.
TEST_F(BatchedControlsTest, FollowsItsLastLineUnlessScrolledUp) {
    memo->setFixedSize(320, 140);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QScrollBar* vertical = memo->verticalScrollBar();
    QScrollBar* horizontal = memo->horizontalScrollBar();
    int next = 0;
    // Lines as the trace adds them, in one batch, and whatever the window makes of them.
    const auto add = [&](int lines, const QString& wide = {}) {
        for (int i = 0; i < lines; ++i)
            memo->addLine(QStringLiteral("<%1> CCCCAAAA00421253").arg(next++));
        if (!wide.isEmpty())
            memo->addLine(wide);
        flushTick.tick();
        QCoreApplication::processEvents();
    };
    // The last line lies within the view, top to bottom.
    const auto lastLineInView = [&] {
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        const QRect line = memo->cursorRect(end);
        return line.top() >= 0 && line.bottom() <= memo->viewport()->height();
    };

    // The trace memos are read-only; an editable one keeps its cursor at the end.
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "editable");
        memo->clear();
        memo->setReadOnly(readOnly);
        QCoreApplication::processEvents();
        add(30);
        ASSERT_TRUE(lastLineInView());
        ASSERT_FALSE(horizontal->isVisible());
        add(1, QStringLiteral("<wide> ") + QString(300, QLatin1Char('F'))); // a setting frame
        ASSERT_TRUE(QTest::qWaitFor([&] { return horizontal->isVisible(); }, WaitMs));
        QCoreApplication::processEvents();
        EXPECT_TRUE(lastLineInView()) << "the wide line itself";
        for (int batch = 0; batch < 3; ++batch) {
            add(4);
            EXPECT_TRUE(lastLineInView()) << "batch " << batch;
            EXPECT_EQ(vertical->value(), vertical->maximum()) << "batch " << batch;
        }

        // The operator scrolls up a page to read: new lines, wide ones too, leave the view alone.
        vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
        QCoreApplication::processEvents();
        const int reading = vertical->value();
        ASSERT_LT(reading, vertical->maximum());
        add(4, QStringLiteral("<wide> ") + QString(500, QLatin1Char('E')));
        add(4);
        EXPECT_EQ(vertical->value(), reading);
        EXPECT_FALSE(lastLineInView());

        // Back at the end by hand: it follows again.
        vertical->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        add(4);
        EXPECT_TRUE(lastLineInView());
    }
}

// Nobody reads and nobody ticks by hand: the tick comes by itself and the last change shows.
TEST(FlushTick, TheLastChangeShowsWithoutAReader) {
    QWidget window;
    FlushTick flushTick;
    BatchedMemo memo(flushTick, &window);
    BatchedGauge gauge(flushTick, &window);
    memo.addLine(QStringLiteral("last"));
    gauge.setValueAtTick(100);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return memo.document()->toPlainText() == QStringLiteral("last") &&
                   gauge.QProgressBar::value() == 100;
        },
        WaitMs));
    EXPECT_FALSE(flushTick.isDue());
}

// At the end of an event: a change after a quiet interval shows at once, without a tick of its
// own; one that follows a tick more closely waits for the timer.
TEST(FlushTick, CatchUpShowsAChangeAfterAQuietInterval) {
    FlushTick flushTick(Never);
    int ticks = 0;
    flushTick.add([&] { ++ticks; });
    flushTick.catchUp();
    EXPECT_EQ(ticks, 0) << "nothing waits";
    flushTick.request();
    flushTick.catchUp();
    EXPECT_EQ(ticks, 1) << "the first change since the window was built";
    EXPECT_FALSE(flushTick.isDue());
    flushTick.request();
    flushTick.catchUp();
    EXPECT_EQ(ticks, 1) << "within the interval after a tick";
    EXPECT_TRUE(flushTick.isDue());
}

TEST(FlushTick, TicksTheControlsInTheOrderAdded) {
    FlushTick flushTick;
    QStringList order;
    flushTick.add([&] { order << "memo"; });
    flushTick.add([&] { order << "gauge"; });
    flushTick.request();
    flushTick.request();
    EXPECT_TRUE(flushTick.isDue());
    flushTick.tick();
    EXPECT_EQ(order, (QStringList{"memo", "gauge"}));
    EXPECT_FALSE(flushTick.isDue());
}

} // namespace
} // namespace qvn
