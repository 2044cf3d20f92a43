/*
 * Routes each request PDU for this unit by function code to a handler that builds the reply PDU,
 * or an exception reply with the function's high bit set. Standard register reads and writes go
 * through the plant image, but registers 1 to 6 are read from the clock passed in. The
 * controller's own functions carry length-prefixed data and are answered in the same frame. The
 * optional helpers given through the setters are raw pointers checked for null on each use, so any
 * of them may be absent.
 */
#include "ModbusResponder.h"

#include "ControllerInfoWrite.h"
#include "CommandRegisters.h"
#include "DryContactWrites.h"
#include "ControllerCommands.h"
#include "HistoryFunction.h"
#include "IpSettingsWrite.h"
#include "WordAt.h"

#include "console/core/ModbusFrame.h"

namespace sim {

namespace {

constexpr int ClockFirstRegister = 1; // year, month, day, hour, minute, second

// The controller's own functions carry sub-operations in their data: a group byte, then the
// operation.
constexpr quint8 ConfigGroup = 0x01;
constexpr quint8 ConfigReadInfo = 0x01;
constexpr quint8 ConfigWriteInfo = 0x02;
constexpr quint8 ConfigReadDryContact = 0x06;
constexpr quint8 ConfigWriteDryContact = 0x07;
constexpr quint8 NetworkReadIpSettings = 0x01;
constexpr quint8 RectReadTable = 0x01;

// Every reply begins with the unit address and a function code; exceptions pass in the changed
// code.
QByteArray Head(quint8 function) {
    QByteArray head;
    head.append(char(qvn::UnitAddress)).append(char(function));
    return head;
}

// Sets bit 7 of the request's function code, so a rejected 0x44 request gets unit, 0xC4, code.
QByteArray Exception(const QByteArray& pdu, quint8 code) {
    QByteArray reply = Head(quint8(pdu[1]) | 0x80);
    reply.append(char(code));
    return reply;
}

// The own functions' frame: unit, function, 16-bit length of the data, data.
QByteArray OwnFunctionReply(quint8 function, const QByteArray& data) {
    // The length counts only the data, not the unit, function or length bytes.
    return Head(function) + qvn::IntToBytes(int(data.size())) + data;
}

// The data of an own-function request when its length field matches its size, else nothing.
std::optional<QByteArray> OwnFunctionData(const QByteArray& pdu) {
    // Four header bytes come before the data, so 01 44 00 01 01 (size 5, length 1) gives data 01;
    // a length field that disagrees with the bytes received rejects the request.
    if (pdu.size() < 4 || WordAt(pdu, 2) != pdu.size() - 4)
        return std::nullopt;
    return pdu.mid(4);
}

// index 0..5 follows the register order year, month, day, hour, minute, second; the year is the
// full year, not two digits.
int ClockField(const QDateTime& now, int index) {
    const QDate date = now.date();
    const QTime time = now.time();
    const int fields[] = {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
    return fields[index];
}

} // namespace

ModbusResponder::ModbusResponder(PlantImage& plant, Clock clock)
    : m_plant(plant), m_clock(std::move(clock)) {}

std::optional<QByteArray> ModbusResponder::answer(const QByteArray& pdu) {
    // Requests that are too short or addressed to another unit get no reply at all.
    if (pdu.size() < 2 || quint8(pdu[0]) != qvn::UnitAddress)
        return std::nullopt;
    // Commands are told of every request for this unit before dispatch, including ones later
    // answered with an exception.
    if (m_commands)
        m_commands->contact();
    switch (quint8(pdu[1])) {
    case qvn::FC_READ_INPUT:
        return readInputRegisters(pdu);
    case qvn::FC_WRITE_SINGLE:
        return writeSingleRegister(pdu);
    case qvn::FC_CONFIG:
        return configuration(pdu);
    case qvn::FC_NETWORK:
        return network(pdu);
    case qvn::FC_LOG:
        return history(pdu);
    case qvn::FC_RECT:
        return rectifierTable(pdu);
    default:
        return Exception(pdu, IllegalFunction);
    }
}

quint16 ModbusResponder::registerValue(int reg, const QDateTime& now) const {
    const int clockIndex = reg - ClockFirstRegister;
    // Registers 1..6 always come from the clock, whatever the plant image holds for them.
    if (clockIndex >= 0 && clockIndex < 6)
        return quint16(ClockField(now, clockIndex));
    return m_plant.value(reg);
}

QByteArray ModbusResponder::readInputRegisters(const QByteArray& pdu) const {
    if (pdu.size() != 6)
        return Exception(pdu, IllegalValue);
    const int first = WordAt(pdu, 2);
    const int count = WordAt(pdu, 4);
    // The count is checked before the address range, so zero registers or more than 127 is a value
    // error.
    if (count < 1 || count > MaxReadCount)
        return Exception(pdu, IllegalValue);
    // The whole range must lie inside one block of the image.
    if (!PlantImage::containsRange(first, count))
        return Exception(pdu, IllegalAddress);

    // One clock reading for the whole reply, so that its six fields agree.
    const QDateTime now = m_clock();
    QByteArray reply = Head(qvn::FC_READ_INPUT);
    // The byte count for 127 registers is 254, which still fits the one-byte field.
    reply.append(char(count * 2));
    for (int reg = first; reg < first + count; ++reg)
        reply += qvn::IntToBytes(registerValue(reg, now));
    return reply;
}

QByteArray ModbusResponder::writeSingleRegister(const QByteArray& pdu) {
    if (pdu.size() != 6)
        return Exception(pdu, IllegalValue);
    const int reg = WordAt(pdu, 2);
    const int value = WordAt(pdu, 4);
    // The plant image is written first; the clock and command side effects follow only when the
    // address was accepted.
    if (!WriteRegister(m_plant, reg, quint16(value)))
        return Exception(pdu, IllegalAddress);
    // Writing register 3 gives clockIndex 2, so the controller clock's day is set as well.
    const int clockIndex = reg - ClockFirstRegister;
    if (m_controllerClock && clockIndex >= 0 && clockIndex < 6)
        m_controllerClock->setField(clockIndex, value);
    if (m_commands)
        m_commands->written(reg, quint16(value));
    // A successful write echoes the request unchanged.
    return pdu;
}

QByteArray ModbusResponder::configuration(const QByteArray& pdu) {
    const std::optional<QByteArray> data = OwnFunctionData(pdu);
    // Every sub-operation needs at least the group and operation bytes.
    if (!data || data->size() < 2)
        return Exception(pdu, IllegalValue);
    const quint8 group = quint8(data->at(0));
    const quint8 operation = quint8(data->at(1));
    // Any group other than 01 is an address error, like an unknown operation.
    if (group != ConfigGroup)
        return Exception(pdu, IllegalAddress);

    if (operation == ConfigReadInfo) {
        if (data->size() != 2)
            return Exception(pdu, IllegalValue);
        // The reply echoes the group and operation bytes, then the stored record.
        return OwnFunctionReply(qvn::FC_CONFIG, data->left(2) + m_plant.controllerInfoRecord());
    }
    // The rest of the data is taken as the record, and the reply carries the single result byte
    // from StoreControllerInfo; the length is not checked here.
    if (operation == ConfigWriteInfo)
        return OwnFunctionReply(qvn::FC_CONFIG,
                                data->left(2) + char(StoreControllerInfo(m_plant, data->mid(2))));
    if (operation == ConfigReadDryContact) {
        if (data->size() != 3)
            return Exception(pdu, IllegalValue);
        const int number = quint8(data->at(2));
        if (number < 1 || number > PlantImage::DryContactCount)
            return Exception(pdu, IllegalAddress);
        return OwnFunctionReply(qvn::FC_CONFIG, data->left(2) + m_plant.dryContactRecord(number));
    }
    // Without a dry-contact writer this falls through to the address error below.
    if (operation == ConfigWriteDryContact && m_dryContactWrites) {
        const DryContactWrites::Answer answer = m_dryContactWrites->answer(*data);
        if (const quint8* code = std::get_if<quint8>(&answer))
            return Exception(pdu, *code);
        return OwnFunctionReply(qvn::FC_CONFIG, std::get<QByteArray>(answer));
    }
    return Exception(pdu, IllegalAddress);
}

QByteArray ModbusResponder::network(const QByteArray& pdu) {
    const std::optional<QByteArray> data = OwnFunctionData(pdu);
    if (!data || data->isEmpty())
        return Exception(pdu, IllegalValue);
    // The write is tried only when a writer is attached; otherwise sub-operation 2 reaches the
    // check below and is an address error.
    if (m_ipSettingsWrite && quint8(data->at(0)) == IpSettingsWrite::SubOperation) {
        const IpSettingsWrite::Answer answer = m_ipSettingsWrite->answer(*data);
        if (const quint8* code = std::get_if<quint8>(&answer))
            return Exception(pdu, *code);
        return OwnFunctionReply(qvn::FC_NETWORK, std::get<QByteArray>(answer));
    }
    if (quint8(data->at(0)) != NetworkReadIpSettings)
        return Exception(pdu, IllegalAddress);
    if (data->size() != 1)
        return Exception(pdu, IllegalValue);
    // Echoes sub-operation 01, then the stored settings record.
    return OwnFunctionReply(qvn::FC_NETWORK, data->left(1) + m_plant.ipSettingsRecord());
}

// Function 0x44: 01 44 00 01 01 asks for the table; the reply repeats the 01 and carries the two
// unit records.
QByteArray ModbusResponder::rectifierTable(const QByteArray& pdu) const {
    const std::optional<QByteArray> data = OwnFunctionData(pdu);
    // The data must be exactly the single byte 01.
    if (!data || *data != QByteArray(1, char(RectReadTable)))
        return Exception(pdu, IllegalValue);
    return OwnFunctionReply(qvn::FC_RECT, *data + m_plant.rectifiers().tableRecord());
}

QByteArray ModbusResponder::history(const QByteArray& pdu) {
    // With no history attached, the function is answered as unknown.
    if (!m_history)
        return Exception(pdu, IllegalFunction);
    const std::optional<QByteArray> data = OwnFunctionData(pdu);
    if (!data)
        return Exception(pdu, IllegalValue);
    const HistoryFunction::Answer answer = m_history->answer(*data);
    if (const quint8* code = std::get_if<quint8>(&answer))
        return Exception(pdu, *code);
    return OwnFunctionReply(qvn::FC_LOG, std::get<QByteArray>(answer));
}

} // namespace sim
