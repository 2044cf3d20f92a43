// The power-flow picture: the frame counters driven tick by tick through the plant's cases,
// and the widget that shows one frame per strip and swaps the battery pictures.
#include "console/core/PowerFlow.h"
#include "console/core/RegisterMap.h"
#include "console/forms/pages/PowerFlowPicture.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace qvn {

void PrintTo(const FlowFrames& f, std::ostream* os) {
    *os << "{ac " << f.ac << ", rect " << f.rect << ", sys " << f.sys << ", batt " << f.batt << '}';
}

namespace {

// Registers 7, 12 and 13 held for a number of ticks.
struct Phase {
    int acVoltage;
    int loadCurrent;
    int battWord;
    int ticks;
};

// The frame numbers each strip showed, one entry per tick.
struct Shown {
    std::vector<int> ac, rect, sys, batt;
};

Shown run(PowerFlow& flow, const std::vector<Phase>& phases) {
    Shown shown;
    for (const Phase& phase : phases) {
        for (int t = 0; t < phase.ticks; ++t) {
            const FlowFrames f = flow.frames();
            shown.ac.push_back(f.ac);
            shown.rect.push_back(f.rect);
            shown.sys.push_back(f.sys);
            shown.batt.push_back(f.batt);
            flow.step(phase.acVoltage, phase.loadCurrent, phase.battWord);
        }
    }
    return shown;
}

std::vector<int> repeat(int frame, int ticks) {
    return std::vector<int>(size_t(ticks), frame);
}

struct TickCase {
    std::string name;
    std::vector<Phase> phases;
    Shown expected;
};

class PowerFlowTicks : public ::testing::TestWithParam<TickCase> {};

TEST_P(PowerFlowTicks, ShowsTheseFramesTickByTick) {
    PowerFlow flow;
    const Shown shown = run(flow, GetParam().phases);
    EXPECT_EQ(shown.ac, GetParam().expected.ac);
    EXPECT_EQ(shown.rect, GetParam().expected.rect);
    EXPECT_EQ(shown.sys, GetParam().expected.sys);
    EXPECT_EQ(shown.batt, GetParam().expected.batt);
}

const std::vector<int> Cycle13{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2};

INSTANTIATE_TEST_SUITE_P(
    PowerFlow, PowerFlowTicks,
    ::testing::Values(
        // At 50 V the AC counts as absent: only the load strip moves, fed by the battery.
        TickCase{"AcAt50", {{50, 0, 0, 13}}, {repeat(1, 13), repeat(1, 13), Cycle13, repeat(1, 13)}},
        // AC without load or charge: nothing flows through the rectifier yet.
        TickCase{"AcAt51Alone", {{51, 0, 0, 13}}, {Cycle13, repeat(1, 13), repeat(1, 13), repeat(1, 13)}},
        // The load strip runs with the AC strip; the rectifier starts a tick after the load is seen.
        TickCase{"AcWithLoad",
                 {{51, 5, 0, 13}},
                 {Cycle13, {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1}, Cycle13, repeat(1, 13)}},
        // A load that appears later: the load strip jumps onto the AC strip's frame one tick on.
        TickCase{
            "LoadJoinsLater",
            {{51, 0, 0, 4}, {51, 5, 0, 4}},
            {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 2, 3}, {1, 1, 1, 1, 1, 6, 7, 8}, repeat(1, 8)}},
        TickCase{"Discharging",
                 {{0, 0, 0xFFFF, 5}},
                 {repeat(1, 5), repeat(1, 5), {1, 2, 3, 4, 5}, {1, 11, 10, 9, 8}}},
        TickCase{"Charging", {{0, 0, 5, 13}}, {repeat(1, 13), repeat(1, 13), Cycle13, Cycle13}},
        // The charge bit outlives the charge while discharging; only an idle battery clears it,
        // and the rectifier strip then falls back to its first frame and stays there.
        TickCase{"ChargeThenDischargeThenIdle",
                 {{51, 0, 5, 3}, {51, 0, 0xFFFF, 3}, {51, 0, 0, 4}},
                 {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                  {1, 1, 2, 3, 4, 5, 6, 7, 1, 1},
                  repeat(1, 10),
                  {1, 2, 3, 4, 3, 2, 1, 1, 1, 1}}}),
    [](const auto& info) { return info.param.name; });

// One step of the battery from BattStep 5, AC absent so only the battery touches the flags.
struct BatteryCase {
    int word;
    int flagsBefore;
    BattPicture pictureBefore;
    int battStep;
    int flagsAfter;
    BattPicture pictureAfter;
};

TEST(PowerFlow, BatteryCurrentIsReadAsSixteenBits) {
    using enum BattPicture;
    const BatteryCase cases[] = {
        {0x0000, 0x05, Charging, 5, 0x04, Discharging},
        {0x0001, 0x04, Discharging, 6, 0x05, Charging},
        {0x7FFF, 0x00, Discharging, 6, 0x01, Charging},
        {0x8000, 0x05, Charging, 4, 0x05, Discharging},
        {0xFFFF, 0x04, Charging, 4, 0x04, Discharging},
        {-1, 0x01, Charging, 4, 0x01, Discharging}, // the same word, already made signed
    };
    for (const BatteryCase& c : cases) {
        SCOPED_TRACE(c.word);
        PowerFlow flow;
        flow.BattStep = 5;
        flow.FlowFlags = c.flagsBefore;
        flow.Battery = c.pictureBefore;
        flow.step(0, 0, c.word);
        EXPECT_EQ(flow.BattStep, c.battStep);
        EXPECT_EQ(flow.FlowFlags, c.flagsAfter);
        EXPECT_EQ(flow.Battery, c.pictureAfter);
    }
}

TEST(PowerFlow, LoadBitFollowsTheLoadOnlyWithAcPresent) {
    struct Case {
        int acVoltage;
        int loadCurrent;
        int flagsBefore;
        int flagsAfter;
    };
    const Case cases[] = {
        {51, 0, 0x15, 0x01}, // the load bit takes bit 4 along
        {51, 1, 0x01, 0x05},
        {50, 0, 0x15, 0x15},
        {50, 9, 0x00, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.acVoltage << " V, " << c.loadCurrent << " A");
        PowerFlow flow;
        flow.FlowFlags = c.flagsBefore;
        flow.step(c.acVoltage, c.loadCurrent, 0xFFFF); // discharging leaves the charge bit alone
        EXPECT_EQ(flow.FlowFlags, c.flagsAfter);
    }
}

class PowerFlowPictureTest : public ::testing::Test {
protected:
    const PowerFlowPicture::Picture* named(const QString& name) const { return picture.picture(name); }

    // The numbers of the frames of a strip that are drawn.
    QList<int> shownFrames(const QString& strip) const {
        QList<int> frames;
        for (int n = 1; n <= PowerFlow::FrameCount; ++n) {
            const PowerFlowPicture::Picture* frame = named(strip + QString::number(n));
            if (frame && frame->shown)
                frames << n;
        }
        return frames;
    }

    void expectFrames(const FlowFrames& f) const {
        EXPECT_EQ(shownFrames(QStringLiteral("Image_AC")), QList<int>{f.ac});
        EXPECT_EQ(shownFrames(QStringLiteral("Image_Rect")), QList<int>{f.rect});
        EXPECT_EQ(shownFrames(QStringLiteral("Image_Sys")), QList<int>{f.sys});
        EXPECT_EQ(shownFrames(QStringLiteral("Image_Batt")), QList<int>{f.batt});
    }

    bool chargingShown() const {
        EXPECT_NE(named(QStringLiteral("Image_BattCh"))->shown,
                  named(QStringLiteral("Image_BattDCh"))->shown);
        return named(QStringLiteral("Image_BattCh"))->shown;
    }

    void tick(int acVoltage, int loadCurrent, int battWord) {
        regs[reg::AcVoltage.number] = acVoltage;
        regs[reg::LoadCurrent.number] = loadCurrent;
        regs[reg::BattCurrent.number] = battWord;
        picture.Timer4Timer(regs);
    }

    PowerFlowPicture picture;
    InputRegisterImage regs{};
};

TEST_F(PowerFlowPictureTest, StartsOnTheFirstFramesWithTheDischargingBattery) {
    expectFrames(FlowFrames{});
    EXPECT_FALSE(chargingShown());
}

TEST_F(PowerFlowPictureTest, EachTickShowsTheCountersAsTheyStoodBeforeIt) {
    const Phase phases[] = {{230, 12, 8, 4}, {230, 12, 0xFFF6, 3}, {40, 0, 0, 3}};
    for (const Phase& phase : phases) {
        for (int t = 0; t < phase.ticks; ++t) {
            const FlowFrames before = picture.flow().frames();
            tick(phase.acVoltage, phase.loadCurrent, phase.battWord);
            ASSERT_NE(picture.flow().frames(), before);
            expectFrames(before);
        }
    }
    // Worked out by hand from the three phases above.
    expectFrames({8, 7, 10, 2});
}

TEST_F(PowerFlowPictureTest, BatteryPicturesAndStripFollowTheBatteryCurrent) {
    const PowerFlowPicture::Picture* firstFrame = named(QStringLiteral("Image_Batt1"));
    const QImage dischargeArrows = firstFrame->pixmap.toImage();

    tick(0, 0, 5);
    EXPECT_TRUE(chargingShown());
    const QImage chargeArrows = firstFrame->pixmap.toImage();
    EXPECT_NE(chargeArrows, dischargeArrows);

    tick(0, 0, 0xFFFF);
    EXPECT_FALSE(chargingShown());
    EXPECT_EQ(firstFrame->pixmap.toImage(), dischargeArrows);

    tick(0, 0, 5);
    EXPECT_TRUE(chargingShown());
    tick(0, 0, 0);
    EXPECT_FALSE(chargingShown());
    EXPECT_EQ(firstFrame->pixmap.toImage(), dischargeArrows);
}

// What the window shows, taken from its backing store once the repaints a tick asked for have
// run: each tick must repaint what it moves, not only change what the next full paint draws.
TEST_F(PowerFlowPictureTest, TheWindowShowsEveryTicksFramesAndBattery) {
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    const QColor canvas = picture.palette().color(QPalette::Window);
    // A picture file as the canvas shows it: over the canvas colour.
    auto onCanvas = [&](const PowerFlowPicture::Picture& shown) {
        QImage image(shown.place.size(), QImage::Format_RGB32);
        image.fill(canvas);
        QPainter painter(&image);
        painter.drawPixmap(0, 0, QPixmap(shown.file));
        return image;
    };
    // Charging, then discharging: every strip moves and the battery changes its pictures.
    const Phase phases[] = {{230, 12, 8, 6}, {230, 12, 0xFFF6, 6}};
    int ticks = 0;
    for (const Phase& phase : phases) {
        for (int t = 0; t < phase.ticks; ++t, ++ticks) {
            SCOPED_TRACE(ticks);
            tick(phase.acVoltage, phase.loadCurrent, phase.battWord);
            QCoreApplication::processEvents();
            const QImage screen =
                picture.screen()->grabWindow(picture.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            for (const PowerFlowPicture::Picture& shown : picture.pictures()) {
                if (!shown.shown)
                    continue;
                EXPECT_EQ(screen.copy(shown.place), onCanvas(shown)) << shown.name.toStdString();
            }
        }
    }
}

QStringList allPictureNames() {
    QStringList names{"Image2", "Image6", "Image3", "Image_Bus", "Image_BattCh", "Image_BattDCh"};
    for (const char* strip : {"Image_AC", "Image_Rect", "Image_Sys", "Image_Batt"})
        for (int n = 1; n <= PowerFlow::FrameCount; ++n)
            names << QString::fromLatin1(strip) + QString::number(n);
    return names;
}

TEST_F(PowerFlowPictureTest, EveryPictureIsLoadedAndFillsItsPlace) {
    for (const QString& name : allPictureNames()) {
        SCOPED_TRACE(name.toStdString());
        const PowerFlowPicture::Picture* shown = named(name);
        ASSERT_NE(shown, nullptr);
        const QPixmap file(shown->file);
        ASSERT_FALSE(file.isNull()) << shown->file.toStdString();
        EXPECT_EQ(file.size(), shown->place.size());
        EXPECT_EQ(shown->pixmap.size(), shown->place.size());
    }
}

TEST_F(PowerFlowPictureTest, StripsSitBetweenThePicturesTheyJoin) {
    struct Case {
        const char* strip;
        const char* from;
        const char* to;
        bool vertical;
    };
    const Case cases[] = {
        {"Image_AC", "Image2", "Image6", false},
        {"Image_Rect", "Image6", "Image_Bus", false},
        {"Image_Sys", "Image_Bus", "Image3", false},
        {"Image_Batt", "Image_Bus", "Image_BattDCh", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strip);
        const QString strip = QString::fromLatin1(c.strip);
        const QRect place = named(strip + QStringLiteral("1"))->place;
        for (int n = 2; n <= PowerFlow::FrameCount; ++n)
            EXPECT_EQ(named(strip + QString::number(n))->place, place);
        const QRect from = named(QString::fromLatin1(c.from))->place;
        const QRect to = named(QString::fromLatin1(c.to))->place;
        if (c.vertical) {
            EXPECT_EQ(place.top(), from.bottom() + 1);
            EXPECT_EQ(place.bottom() + 1, to.top());
            EXPECT_EQ(place.center().x(), from.center().x());
        } else {
            EXPECT_EQ(place.left(), from.right() + 1);
            EXPECT_EQ(place.right() + 1, to.left());
            EXPECT_EQ(place.center().y(), from.center().y());
        }
    }
    EXPECT_EQ(named(QStringLiteral("Image_BattCh"))->place, named(QStringLiteral("Image_BattDCh"))->place);
}

} // namespace
} // namespace qvn
