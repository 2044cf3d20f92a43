#pragma once

#include "ClientLink.h"

#include <QSerialPort>

namespace sim::test {

// The serial side: the simulator's pseudo-terminal opened like a real port, 115200 8N1.
class RtuClientLink : public ClientLink {
public:
    explicit RtuClientLink(const QString& portPath);

    ::testing::AssertionResult open() override;
    void close() override { m_port.close(); }
    void sendRequest(const QByteArray& pdu) override;
    void sendRaw(const QByteArray& bytes) override;
    ::testing::AssertionResult unwrap(const QByteArray& frame, QByteArray* pdu) override;

    // An RTU reply's length: exception 5, function 04 by its byte count, 06 8, own functions by
    // their length field.
    static int ReplyLength(const QByteArray& buffered);

protected:
    int frameLength(const QByteArray& buffered) const override { return ReplyLength(buffered); }

private:
    QSerialPort m_port;
};

} // namespace sim::test
