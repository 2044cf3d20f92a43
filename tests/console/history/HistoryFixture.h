#pragma once

#include "tests/console/FakeLinkedForm.h"
#include "console/forms/main/FormVariables.h"
#include "shared/forms/HistoryWindow.h"
#include "shared/history/HistoryRecords.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/RecordingNotifier.h"

#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace qvn::test {

// The main window on fake links with a logged-in operator, polling, and what a history download
// needs around it: requests as PDUs, replies framed for the link in use, synthetic records and
// the trace lines written.
class HistoryFixture : public FakeLinkedForm {
protected:
    HistoryFixture() {
        Forms().Main_Form = form.get();
        form->state.LoggedIn = 1;
        serial->opened = true;
        form->state.RectMode = rect_mode::Poll;
        form->state.SendNow = 1;
        form->state.ReadBlockIndex = 0;
        SetTraceSink([this](const QByteArray& line) { traces << QString::fromUtf8(line); });
    }
    ~HistoryFixture() {
        SetTraceSink({});
        DestroyForms();
    }

    void useTcp() {
        form->state.ConnMode = ConnTcp;
        tcp->connectedNow = true;
    }
    bool onTcp() const { return form->state.ConnMode != ConnSerial; }

    // One request as it left, with the transaction id a reply to it carries on TCP.
    struct Sent {
        QByteArray pdu;
        quint16 id = 0;
    };

    // Ticks Timer1 until a request is written (at most twelve ticks, and on TCP the ticks a
    // request's reply may take before it is asked again); an empty PDU when none.
    Sent nextRequest() {
        const int replyWaitTicks = MaxReplyWaitMs / std::max(1, form->Timer1->interval()) + 1;
        for (int tick = 0; tick < 12 + replyWaitTicks; ++tick) {
            tickTimer1();
            QList<QByteArray>& written = onTcp() ? tcp->written : serial->written;
            if (written.isEmpty())
                continue;
            const QByteArray frame = written.takeFirst();
            if (onTcp())
                return {frame.mid(6), quint16(form->state.TransactionId)};
            EXPECT_TRUE(RtuCrcMatches(frame)) << frame.toHex().toStdString();
            return {frame.left(frame.size() - 2), 0};
        }
        return {};
    }

    // The reply pdu to the request sent with id, through the link's receiver.
    void reply(const QByteArray& pdu, quint16 id = 0) {
        if (onTcp())
            form->TcpReceive(TcpFrame(id, pdu));
        else
            form->ComPort11AfterRead(RtuFrame(pdu));
    }
    void reply(const QByteArray& pdu, const Sent& to) { reply(pdu, to.id); }

    static QByteArray countPdu(int kind, int count) {
        return QByteArray::fromHex("01410004") + char(kind) + char(1) + char(count >> 8) + char(count & 0xFF);
    }
    static QByteArray recordPdu(int kind, const QByteArray& record) {
        const int length = int(record.size()) + 2;
        return QByteArray::fromHex("0141") + char(length >> 8) + char(length & 0xFF) + char(kind) + char(2) +
               record;
    }
    static QByteArray recordRequest(int kind, int number) {
        return QByteArray::fromHex("01410004") + char(kind) + char(2) + char(number >> 8) +
               char(number & 0xFF);
    }
    static QByteArray countRequest(int kind) {
        return QByteArray::fromHex("01410002") + char(kind) + char(1);
    }

    // A record of kind with its own number and time stamp, so every record reads differently.
    static QByteArray record(int kind, int number) {
        QByteArray bytes;
        bytes.append(char(number >> 8)).append(char(number & 0xFF));
        for (int field : {25, 6, 16, 9, (number / 60) % 60, number % 60})
            bytes.append(char(field));
        while (bytes.size() < HistoryRecordSize(kind))
            bytes.append(char(bytes.size() == 22 ? 1 : bytes.size() == 24 ? 1 : number & 0x0F));
        return bytes;
    }

    // The cells grid row `row` shows for record `number`.
    QStringList cellsOf(int kind, int row, int number) const {
        return HistoryRowCells(kind, row, record(kind, number), form->AlarmNames).value_or(QStringList{});
    }
    static QStringList rowOf(const HistoryWindow& window, int row, int columns) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells << window.cellText(c, row);
        return cells;
    }

    // Opens a download of kind and answers its count request with count.
    HistoryWindow* openWithCount(int kind, int count) {
        HistoryWindow* window = form->beginHistory(kind);
        const Sent count1 = nextRequest();
        EXPECT_EQ(count1.pdu, countRequest(kind));
        reply(countPdu(kind, count), count1);
        return window;
    }

    QStringList traces;
    RecordingNotifier boxes;
};

} // namespace qvn::test
