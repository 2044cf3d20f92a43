// The rectifier window: the unit records of a rectifier table reply, each row's texts, how the
// alarm cell is drawn for every status bit and for units not in use, a reply cut short, the
// requests while the window is open, and the way back to polling on every way of closing.
#include "console/forms/rectifier/Rectifier.h"
#include "tests/console/FakeLinkedForm.h"
#include "console/core/RectifierView.h"
#include "console/forms/main/FormVariables.h"
#include "shared/platform/Timers.h"
#include "tests/support/Keyboard.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

// Unit 7: 54.5 V, 12.3 A, -10 C, every flag shown, firmware 1.2.3; unit 8: 53.0 V, 0.5 A, +25 C,
// standby, firmware 10.0.255.
const QByteArray Records = QByteArray::fromHex("07 0221 007B FFF6 00F6 010203"
                                               "08 0212 0005 0019 0002 0A00FF");
const RectUnitTable Decoded{RectUnitRecord{7, 545, 123, 0xFFF6, 0x00F6, {1, 2, 3}},
                            RectUnitRecord{8, 530, 5, 25, 0x0002, {10, 0, 255}}};

RectUnitRecord Unit(int status, int temperature = 25) {
    return RectUnitRecord{1, 545, 123, temperature, status, {1, 2, 3}};
}

TEST(DecodeRectTable, BothRecordsOrNothing) {
    RectUnitTable table{};
    ASSERT_TRUE(DecodeRectTable(Records, table));
    EXPECT_EQ(table, Decoded);

    RectUnitTable kept = Decoded;
    EXPECT_FALSE(DecodeRectTable(Records.left(23), kept)) << "one byte short";
    EXPECT_EQ(kept, Decoded);
    EXPECT_FALSE(DecodeRectTable(QByteArray(), kept));
    EXPECT_EQ(kept, Decoded);
}

TEST(RectRowTexts, ValuesOfAUnitInUse) {
    struct Case {
        const char* what;
        int row;
        RectUnitRecord unit;
        bool inUse;
        RectRowTexts texts;
    };
    const Case cases[] = {
        {"every flag, negative temperature",
         1,
         Decoded[0],
         true,
         {"01", "07", "54.5V", "12.3A", "-10 C", "SB AF OV OT FF UV ", "01/02/03"}},
        {"standby, positive temperature",
         2,
         Decoded[1],
         true,
         {"02", "08", "53.0V", "00.5A", "+25 C", "SB ", "10/00/255"}},
        {"bits 0 and 3 show nothing",
         1,
         Unit(0x0009),
         true,
         {"01", "01", "54.5V", "12.3A", "+25 C", "", "01/02/03"}},
        {"zero degrees", 1, Unit(0, 0), true, {"01", "01", "54.5V", "12.3A", "+0 C", "", "01/02/03"}},
        {"bit 8: no values", 1, Unit(0x0100), true, {"01", "01", "---", "---", "---", "---", "---"}},
        {"bit 9: no values", 2, Unit(0x0200), true, {"02", "01", "---", "---", "---", "---", "---"}},
        {"not in use", 2, Unit(0x00F6), false, {"02", "01", "---", "---", "---", "Unused ", "---"}},
        {"not in use, no status", 2, Unit(0), false, {"02", "01", "---", "---", "---", "Unused ", "---"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectRowTextsOf(c.row, c.unit, c.inUse), c.texts) << c.what;
}

// A failed unit in use is drawn red; a unit out of use that still reports something yellow.
TEST(RectAlarmLook, EachStatusBit) {
    using Fill = RectAlarmLook::Fill;
    struct Case {
        int status;
        bool inUse;
        RectAlarmLook look;
    };
    const Case cases[] = {
        {0x0000, true, {}},
        {0x0001, true, {}},
        {0x0002, true, {}}, // standby is no fault
        {0x0004, true, {Fill::Red, "AF "}},
        {0x0008, true, {}},
        {0x0010, true, {Fill::Red, "OV "}},
        {0x0020, true, {Fill::Red, "OT "}},
        {0x0040, true, {Fill::Red, "FF "}},
        {0x0080, true, {Fill::Red, "UV "}},
        {0x00F6, true, {Fill::Red, "AF OV OT FF UV "}},
        {0x0100, true, {Fill::Red, "Comm. Fail"}},
        {0x0144, true, {Fill::Red, "Comm. Fail"}},
        {0x0200, true, {}},
        {0x0000, false, {}},
        {0x0100, false, {Fill::Yellow, "Unused"}},
        {0x0040, false, {Fill::Yellow, "Unused"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectAlarmLookOf(Unit(c.status), c.inUse), c.look)
            << std::hex << c.status << (c.inUse ? " in use" : " not in use");
}

class RectWindowTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    RectWindowTest() {
        serial->opened = true;
        tcp->connectedNow = true;
        form->state.InputRegs[34] = 3; // RectAlarmMask: both units in use
        open();
    }

    // As the opener leaves the state, and a new window shown.
    void open() {
        MainState& s = form->state;
        s.HistoryIndex = 1;
        s.RectRow = 1;
        s.AutoRequest = 1;
        s.RectMode = rect_mode::RectifierTable;
        s.ReadBlockIndex = 2;
        s.SendNow = 1;
        window = std::make_unique<TfrmRect>(*form);
        Forms().frmRect = window.get();
        window->show();
    }

    // A function 0x44 reply as the TCP receiver hands it over: length, the skipped byte, data.
    void reply(const QByteArray& records) {
        form->state.ReplyFunction = FC_RECT;
        form->state.RecvData = IntToBytes(int(records.size()) + 1) + QByteArray(1, '\x01') + records;
        form->dispatcher.DispatchReply();
    }

    QTableWidget* grid() const { return window->findChild<QTableWidget*>(QStringLiteral("StringGridRect")); }
    QStringList row(int r) const {
        QStringList texts;
        for (int column = 0; column < grid()->columnCount(); ++column)
            texts << grid()->item(r, column)->text();
        return texts;
    }
    // The colour drawn near the bottom right of a cell, away from any text.
    QColor drawn(int r, int column) const {
        const QImage image = grid()->viewport()->grab().toImage();
        const QRect cell = grid()->visualItemRect(grid()->item(r, column));
        return image.pixelColor(cell.right() - 2, cell.bottom() - 2);
    }

    test::RecordingNotifier boxes;
    std::unique_ptr<TfrmRect> window;
};

TEST_F(RectWindowTest, GridAndHeaderRow) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("정류유니트 관리 "));
    ASSERT_EQ(grid()->rowCount(), 3);
    ASSERT_EQ(grid()->columnCount(), 7);
    EXPECT_EQ(row(0), (QStringList{"Ord", "ID", "DC 전압", "DC 전류", "온도", "Alarm", "F/W Ver"}));
    const int widths[] = {27, 45, 64, 66, 64, 270, 77};
    for (int column = 0; column < 7; ++column)
        EXPECT_EQ(grid()->columnWidth(column), widths[column]) << column;
    EXPECT_EQ(grid()->rowHeight(1), 20);
}

TEST_F(RectWindowTest, ReplyFillsBothRows) {
    reply(Records);
    EXPECT_EQ(form->state.RectTable, Decoded);
    EXPECT_EQ(form->state.RectRow, 3);
    EXPECT_EQ(row(1), (QStringList{"01", "07", "54.5V", "12.3A", "-10 C", "SB AF OV OT FF UV ", "01/02/03"}));
    EXPECT_EQ(row(2), (QStringList{"02", "08", "53.0V", "00.5A", "+25 C", "SB ", "10/00/255"}));
    EXPECT_EQ(window->StringGridRectDrawCell(1, 5).fill, RectAlarmLook::Fill::Red);
    EXPECT_EQ(drawn(1, 5), QColor(Qt::red));
    EXPECT_EQ(window->StringGridRectDrawCell(2, 5), RectAlarmLook{});
    EXPECT_EQ(drawn(2, 5), drawn(2, 4)) << "a unit without fault keeps the plain cell";
}

// RectAlarmMask 1: unit 2 is not in use; reporting a status, its alarm cell is yellow.
TEST_F(RectWindowTest, UnitNotInUse) {
    form->state.InputRegs[34] = 1;
    reply(Records);
    EXPECT_EQ(row(2), (QStringList{"02", "08", "---", "---", "---", "Unused ", "---"}));
    EXPECT_EQ(window->StringGridRectDrawCell(2, 5), (RectAlarmLook{RectAlarmLook::Fill::Yellow, "Unused"}));
    EXPECT_EQ(drawn(2, 5), QColor(Qt::yellow));
    EXPECT_EQ(window->StringGridRectDrawCell(2, 4), RectAlarmLook{}) << "only the alarm cell";
}

// A reply shorter than its two records changes neither the table nor the grid, on either link:
// on the serial link the CRC follows the data and must not complete a record.
TEST_F(RectWindowTest, ShortReplyDecodesNothing) {
    reply(Records);
    const QStringList shown = row(2);
    const QByteArray other = QByteArray::fromHex("01 0200 0100 0020 0000 010101"
                                                 "02 0200 0100 0020 0000 0101");
    reply(other);
    EXPECT_EQ(form->state.RectTable, Decoded);
    EXPECT_EQ(row(2), shown);

    form->state.ReplyFunction = FC_RECT;
    form->state.RecvData = IntToBytes(int(other.size()) + 1) + QByteArray(1, '\x01') + other + "\xAB\xCD";
    form->dispatcher.DispatchReply();
    EXPECT_EQ(form->state.RectTable, Decoded);
    EXPECT_EQ(row(2), shown);
}

// While the window is open the due turns ask for the rectifier table, not the register blocks.
TEST_F(RectWindowTest, DueTurnsAskForTheTable) {
    for (quint8 link : {ConnSerial, ConnTcp}) {
        form->state.ConnMode = link;
        serial->written.clear();
        tcp->written.clear();
        answered(); // the table asked on the link before
        form->state.SendNow = 1;
        tickTimer1();
        const QByteArray pdu = QByteArray::fromHex("0144000101");
        if (link == ConnSerial) {
            EXPECT_EQ(serial->written, QList<QByteArray>{RtuFrame(pdu)});
        } else {
            ASSERT_EQ(tcp->written.size(), 1);
            EXPECT_TRUE(tcp->written[0].endsWith(pdu));
        }
        EXPECT_EQ(form->state.RectMode, rect_mode::RectifierTable);
    }
}

TEST_F(RectWindowTest, EveryWayOfClosingReturnsToPollingFromBlockZero) {
    const std::pair<const char*, std::function<void(TfrmRect&)>> ways[] = {
        {"나가기 ",
         [](TfrmRect& w) {
             QTest::mouseClick(w.findChild<QPushButton*>(QStringLiteral("BitBtnCancel")), Qt::LeftButton);
         }},
        {"Esc", [](TfrmRect& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"title bar", [](TfrmRect& w) { w.close(); }},
        {"reject", [](TfrmRect& w) { w.reject(); }},
    };
    for (quint8 link : {ConnSerial, ConnTcp}) {
        for (const auto& [what, close] : ways) {
            SCOPED_TRACE(::testing::Message() << what << " link " << int(link));
            form->state.ConnMode = link;
            DisableTimer(*form->Timer1);
            open();
            form->state.SendNow = 0;
            close(*window);
            EXPECT_TRUE(window->isHidden());
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
            EXPECT_EQ(form->state.ReadBlockIndex, 0);
            EXPECT_EQ(form->state.AutoRequest, 0);
            EXPECT_EQ(form->state.SendNow, 1);
            EXPECT_TRUE(form->Timer1->isActive());
        }
    }
}

TEST_F(RectWindowTest, EnterClicksNothing) {
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(form->state.RectMode, rect_mode::RectifierTable);
    EXPECT_FALSE(test::TakesFocusOnClick(*window->findChild<QPushButton*>(QStringLiteral("BitBtnCancel"))));
}

} // namespace
} // namespace qvn
