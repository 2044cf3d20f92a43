/*
 * Builds the firmware update's start, block and final frames on one fixed header followed by
 * 16-bit words, and cuts the file into 200-byte blocks, padding only the last one to a multiple of
 * four.
 */
#include "UpdateFrames.h"

#include "UdpFrames.h"

namespace qvn::udp {

QByteArray UpdateHeader() {
    return QByteArray::fromHex("1212343400401010");
}

QByteArray UpdateStartFrame(int fullBlocks) {
    return UpdateHeader() + IntToBytes(update_op::Start, 2) + IntToBytes(fullBlocks, 2);
}

QByteArray UpdateBlockFrame(int blockNo, const QByteArray& data) {
    return UpdateHeader() + IntToBytes(update_op::Block, 2) + IntToBytes(blockNo, 2) + data;
}

QByteArray UpdateFinalFrame(int action, int restLength) {
    return UpdateHeader() + IntToBytes(action, 2) + IntToBytes(restLength, 2);
}

int FirmwareBlockTotal(qint64 length) {
    // Rounds up: 401 bytes give 2 full blocks plus 1 for the remaining byte, so 3.
    return int(length / FirmwareBlockSize + (length % FirmwareBlockSize != 0 ? 1 : 0));
}

CutBlock CutNextBlock(QByteArray& pending) {
    CutBlock block;
    // Exactly 200 remaining bytes take the last-block branch below, so that block gets last set.
    if (pending.size() > FirmwareBlockSize) {
        block.data = pending.left(FirmwareBlockSize);
        pending.remove(0, FirmwareBlockSize);
        return block;
    }
    block.data = pending;
    pending.clear();
    // A full last block stays unpadded: 200 is already a multiple of 4.
    while (block.data.size() % 4 != 0)
        block.data.append('\0');
    block.last = true;
    return block;
}

} // namespace qvn::udp
