#pragma once

// What the tests of both operating dialogs share: a main window on fake links with a status read
// in InputRegs, the operator's actions on a dialog, and the writes as they reach the wire.
#include "console/core/ModbusFrame.h"
#include "console/core/WriteHold.h"
#include "console/forms/main/Main.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "shared/forms/WriteBatch.h"
#include "shared/platform/Timers.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/support/ClosingWays.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace qvn {

inline void PrintTo(const RegisterWrite& pair, std::ostream* os) {
    *os << '(' << pair.reg << ", " << pair.word << ')';
}

namespace test {

// A status read as a controller in service reports it.
inline InputRegisterImage ServiceRegisters() {
    InputRegisterImage regs{};
    const std::pair<int, int> values[] = {
        {48, 1},   {49, 540}, {50, 560}, {51, 20},   {52, 5},    {53, 12},   {54, 30},     {55, 10},
        {56, 1},   {57, 30},  {58, 24},  {59, 5480}, {60, 5400}, {61, 5320}, {62, 0xFFF6}, {63, 0xFFFB},
        {64, 35},  {65, 45},  {67, 1},   {68, 3},    {69, 3},    {71, 430},  {72, 0},      {73, 480},
        {74, 30},  {75, 3},   {76, 1},   {77, 15},   {78, 10},   {79, 1},    {80, 264},    {81, 176},
        {82, 580}, {83, 480}, {84, 460}, {85, 45},   {86, 50},   {87, 60},   {88, 590},    {89, 100},
        {90, 1},   {91, 20},  {92, 0},   {95, 24},
    };
    for (const auto& [reg, value] : values)
        regs[size_t(reg)] = value;
    return regs;
}

class OperatingDialogFixture : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    explicit OperatingDialogFixture(quint8 link) {
        serial->opened = true;
        tcp->connectedNow = true;
        logIn();
        form->state.ConnMode = link;
        form->state.OperatorLevel = 2;
        form->state.InputRegs = ServiceRegisters();
        // As the opener leaves it: the serial dialog holds the link, the TCP one lets polling run.
        openingMode = link == ConnSerial ? rect_mode::DialogOwnsLink : rect_mode::Poll;
        form->state.RectMode = openingMode;
        DisableTimer(*form->Timer1);
    }

    template <class T> static T* child(QWidget& dialog, const char* name) {
        T* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    static void tick(QWidget& dialog, const char* box) { child<QCheckBox>(dialog, box)->setChecked(true); }
    static bool ticked(QWidget& dialog, const char* box) {
        return child<QCheckBox>(dialog, box)->isChecked();
    }
    static void type(QWidget& dialog, const char* field, const QString& text) {
        child<QLineEdit>(dialog, field)->setText(text);
    }
    // The operator's choice of an entry: change events follow, as they do for a click.
    static void choose(QWidget& dialog, const char* list, const QString& entry) {
        auto* box = child<QComboBox>(dialog, list);
        const int index = box->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static void click(QWidget& dialog, const char* button) { child<SpeedButton>(dialog, button)->click(); }

    // What a control shows: a field's text, a list's chosen entry ("" for none), a label.
    static QString shown(QWidget& dialog, const char* name) {
        QWidget* widget = child<QWidget>(dialog, name);
        if (auto* list = qobject_cast<QComboBox*>(widget))
            return list->currentIndex() < 0 ? QString() : list->currentText();
        if (auto* label = qobject_cast<QLabel*>(widget))
            return label->text();
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            return field->text();
        return QStringLiteral("<not a control>");
    }

    // The pairs of the batch an OK has just started, in queue order: entries 1 up to the one
    // StartWrites sent first.
    QList<RegisterWrite> startedBatch() const {
        const RegisterWriteQueue& queue = form->state.RegWriteQueue;
        QList<RegisterWrite> pairs;
        for (int i = 1; i <= queue.count + 1; ++i)
            pairs.append({queue.registers[size_t(i)], queue.values[size_t(i)]});
        return pairs;
    }

    // The single-register writes that reached the wire since the last call, on either link.
    QList<RegisterWrite> takeWrites() {
        QList<QByteArray> pdus;
        for (const QByteArray& frame : serial->written)
            pdus << frame.left(frame.size() - 2);
        for (const QByteArray& frame : tcp->written)
            pdus << frame.mid(6);
        serial->written.clear();
        tcp->written.clear();
        QList<RegisterWrite> writes;
        for (const QByteArray& pdu : pdus) {
            EXPECT_EQ(quint8(pdu.at(1)), FC_WRITE_SINGLE) << pdu.toHex().toStdString();
            writes.append(
                {quint8(pdu.at(2)) * 256 + quint8(pdu.at(3)), quint8(pdu.at(4)) * 256 + quint8(pdu.at(5))});
        }
        return writes;
    }

    // Echoes every write until the batch stops sending; the writes in wire order.
    QList<RegisterWrite> runBatch() {
        QList<RegisterWrite> wire = takeWrites();
        for (int echoes = 0; echoes < RegisterWriteQueue::Capacity; ++echoes) {
            echo();
            const QList<RegisterWrite> next = takeWrites();
            if (next.isEmpty())
                break;
            wire += next;
        }
        return wire;
    }

    static void ok(QWidget& dialog) { click(dialog, "BitBtnOK"); }

    // Every way out while a batch runs (a capacity and a voltage, so with its closing write): the
    // dialog closes, the batch writes the rest of its registers on the echoes and its closing
    // write after them, shows its box, and only then gives the link back to polling.
    template <class Dialog> void expectEveryWayOfClosingLetsTheBatchEnd() {
        for (const ClosingWay& way : WaysOfClosing("BitBtnCancel")) {
            SCOPED_TRACE(way.what);
            boxes.clear();
            form->state.RectMode = openingMode;
            Dialog dialog(*form);
            dialog.show();
            tick(dialog, "ckbFLV");
            tick(dialog, "ckbB_CAPA");
            ok(dialog);
            ASSERT_TRUE(form->WritesPending());
            EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{68, 3}}));
            form->state.SendNow = 0;

            way.close(dialog);
            EXPECT_TRUE(dialog.isHidden());
            EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "the batch keeps the link";
            EXPECT_EQ(form->state.SendNow, 0);
            EXPECT_TRUE(form->Timer1->isActive()) << "an echo that never comes still ends the batch";

            echo();
            EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{49, 540}}));
            echo();
            EXPECT_TRUE(form->Timer6->isActive());
            form->Timer6Timer();
            EXPECT_EQ(takeWrites(), (QList<RegisterWrite>{{55, 10}}));
            EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
            EXPECT_TRUE(boxes.boxes().isEmpty());
            echo();
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
            EXPECT_EQ(form->state.SendNow, 1);
            EXPECT_FALSE(form->WritesPending());
            DisableTimer(*form->Timer1);
        }
    }

    // A batch its dialog left that the link then cuts short: the failure box, and polling again.
    template <class Dialog> void expectALeftBatchCutShortGivesTheLinkBack() {
        form->state.RectMode = openingMode;
        Dialog dialog(*form);
        dialog.show();
        tick(dialog, "ckbFLV");
        tick(dialog, "ckbEQV");
        ok(dialog);
        takeWrites();
        form->state.SendNow = 0;
        click(dialog, "BitBtnCancel");
        ASSERT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
        for (int i = ticksLeftInTheWait(); i > 0; --i)
            tickTimer1();
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Fail!!")});
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
        EXPECT_FALSE(form->WritesPending());
        // Polling resumes on the tick the batch ended: its poll is the only request since.
        QList<QByteArray> sent = serial->written + tcp->written;
        serial->written.clear();
        tcp->written.clear();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].mid(form->state.ConnMode == ConnSerial ? 0 : 6, 2), QByteArray::fromHex("0104"));
        echo();
        EXPECT_TRUE(takeWrites().isEmpty()) << "nothing resent";
    }

    RecordingNotifier boxes;
    quint8 openingMode = rect_mode::Poll;
};

} // namespace test
} // namespace qvn
