/*
 * Builds the main link's request frames from the magic, a 4-byte code and high-byte-first fields,
 * and reads numbers and reply codes back out of datagrams.
 */
#include "UdpFrames.h"

namespace qvn::udp {

namespace {
constexpr int MaxFrameSeq = 0xFFFFF;

QByteArray CodeBytes(quint32 code) {
    return IntToBytes(int(code), 4);
}

QByteArray RequestHead(quint32 command) {
    return LinkMagic() + CodeBytes(command);
}
} // namespace

QByteArray IntToBytes(int value, int width) {
    // A width of zero or less yields an empty array.
    QByteArray bytes(qMax(width, 0), '\0');
    const quint32 bits = quint32(value);
    for (int i = 0; i < width; ++i)
        bytes[i] = char((bits >> (8 * (width - 1 - i))) & 0xFF);
    return bytes;
}

int BytesToInt(const QByteArray& bytes, int width) {
    int value = 0;
    for (int i = 0; i < width; ++i)
        value = value * 256 + (i < bytes.size() ? quint8(bytes.at(i)) : 0);
    return value;
}

QByteArray LinkMagic() {
    return QByteArray("\xCC\xCC\xAA\xAA", 4);
}

int NextFrameSeq(int frameSeq) {
    return frameSeq >= MaxFrameSeq ? 0 : frameSeq + 1;
}

QByteArray StatusRequestFrame(int frameSeq) {
    return RequestHead(code::CmdStatus) + IntToBytes(frameSeq, 2) + IntToBytes(0, 2);
}

QByteArray SettingFrame(quint32 command, const QByteArray& payload) {
    return RequestHead(command) + payload;
}

QByteArray LogRequestFrame(int frameSeq, int sub, int argument) {
    return RequestHead(code::CmdLog) + IntToBytes(frameSeq, 2) + IntToBytes(sub, 1) + IntToBytes(argument, 2);
}

quint32 ReplyCode(const QByteArray& reply) {
    if (reply.size() < reply_length::Code)
        return 0;
    quint32 value = 0;
    // Folds bytes 4 to 7 high byte first; the magic in bytes 0 to 3 is not checked here.
    for (int i = 4; i < reply_length::Code; ++i)
        value = (value << 8) | quint8(reply.at(i));
    return value;
}

} // namespace qvn::udp
