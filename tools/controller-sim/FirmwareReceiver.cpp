/*
 * Runs the controller's side of the UDP firmware update as a small session. A start frame opens a
 * session and forgets earlier blocks, and block frames are stored by number. A final frame checks
 * that each full block is exactly BlockSize bytes and the last block long enough, then joins them
 * into the image and closes the session. Every answer is a 12-byte reply of the fixed magic,
 * acknowledgement code, a result and a value.
 */
#include "FirmwareReceiver.h"

#include "UdpFrames.h"
#include "WordAt.h"

namespace sim {

namespace {

constexpr int FrameHead = 12; // magic, command, two words
constexpr int BlockSize = 200;
constexpr int OpStart = 0;
constexpr int OpBlock = 1;
constexpr int ResultOk = 0;
constexpr int ResultBusy = 1;
constexpr int ResultRefused = 2;
constexpr int ActionCopyAndRestart = 2;
constexpr int ActionCopy = 4;
constexpr int ActionDiscard = 8;

const QByteArray UpdateMagic = QByteArray::fromHex("12123434");
const QByteArray CmdUpdate = QByteArray::fromHex("00401010");
const QByteArray AckUpdate = QByteArray::fromHex("00401810");

QByteArray Reply(int result, int value) {
    QByteArray reply = UpdateMagic + AckUpdate;
    AppendWord(reply, result);
    AppendWord(reply, value);
    return reply;
}

} // namespace

bool IsUpdateFrame(const QByteArray& datagram) {
    return datagram.size() >= FrameHead && datagram.startsWith(UpdateMagic) &&
           datagram.mid(4, 4) == CmdUpdate;
}

std::optional<QByteArray> FirmwareReceiver::answer(const QByteArray& datagram) {
    if (!IsUpdateFrame(datagram))
        return std::nullopt;
    const int op = WordAt(datagram, 8);
    const int word = WordAt(datagram, 10);
    // Only block frames carry data after the head, so start and final frames must be exactly
    // FrameHead bytes; a longer one is refused with its op as value.
    if (op == OpBlock)
        return blockReply(word, datagram.mid(FrameHead));
    if (datagram.size() != FrameHead)
        return Reply(ResultRefused, op);
    if (op == OpStart)
        return startReply(word);
    return finalReply(op, word);
}

QByteArray FirmwareReceiver::startReply(int fullBlocks) {
    // A busy answer leaves any open session and its blocks as they are.
    if (m_busyLeft > 0) {
        --m_busyLeft;
        return Reply(ResultBusy, 0);
    }
    m_active = true;
    m_fullBlocks = fullBlocks;
    m_blocks.clear();
    return Reply(ResultOk, 0);
}

QByteArray FirmwareReceiver::blockReply(int blockNo, const QByteArray& data) {
    const bool fits = !data.isEmpty() && data.size() <= BlockSize && data.size() % 4 == 0;
    // Numbers run 1 to fullBlocks + 1, the extra one holding the partial last block, e.g.
    // fullBlocks 5 allows blocks 1 to 6.
    if (!m_active || !fits || blockNo < 1 || blockNo > m_fullBlocks + 1)
        return Reply(ResultRefused, blockNo);
    m_blocks[blockNo] = data; // a resent block replaces its copy
    return Reply(ResultOk, blockNo);
}

QByteArray FirmwareReceiver::finalReply(int action, int restLength) {
    const bool keeps = action == ActionCopyAndRestart || action == ActionCopy;
    // A refused final keeps the session and its blocks, so missing blocks can still be sent and
    // the final repeated.
    if (!m_active || !(keeps || action == ActionDiscard) || restLength >= BlockSize)
        return Reply(ResultRefused, action);
    QByteArray image;
    for (int k = 1; k <= m_fullBlocks; ++k) {
        // A block never received comes back empty and fails this size check.
        if (m_blocks.value(k).size() != BlockSize)
            return Reply(ResultRefused, action);
        image += m_blocks.value(k);
    }
    if (restLength > 0) {
        const QByteArray last = m_blocks.value(m_fullBlocks + 1);
        if (last.size() < restLength)
            return Reply(ResultRefused, action);
        image += last.left(restLength);
    }
    m_active = false;
    m_blocks.clear();
    // A discarding final also clears an image kept from an earlier update.
    m_image = keeps ? std::optional<QByteArray>(image) : std::nullopt;
    return Reply(ResultOk, action);
}

} // namespace sim
