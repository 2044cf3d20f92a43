#pragma once

#include <QByteArray>
#include <QtGlobal>

// The firmware update's frames. They have a magic and a command of their own; the controller's
// reply carries ACK_UPDATE (code::AckUpdate) and arrives through the main link's dispatch. The
// word at bytes 8-9 of a request names the operation; numbers are 16-bit, high byte first.
namespace qvn::udp {

inline constexpr int FirmwareBlockSize = 200;
// Block numbers and the count of full blocks travel as 16-bit words.
inline constexpr int MaxFirmwareBlocks = 65535;
inline constexpr qint64 MaxFirmwareBytes = qint64(MaxFirmwareBlocks) * FirmwareBlockSize;

// Operation words of a request.
namespace update_op {
inline constexpr int Start = 0;
inline constexpr int Block = 1;
} // namespace update_op

// Action words of the final frame.
namespace update_action {
inline constexpr int CopyAndRestart = 2;
inline constexpr int Copy = 4;
inline constexpr int Discard = 8;
} // namespace update_action

// 12 12 34 34, then CMD_UPDATE 00 40 10 10.
QByteArray UpdateHeader();

// Start: the number of full 200-byte blocks (a last partial block is not counted). 12 bytes.
QByteArray UpdateStartFrame(int fullBlocks);
// Block blockNo (from 1) with its bytes. 12 bytes + data.
QByteArray UpdateBlockFrame(int blockNo, const QByteArray& data);
// Final: the action word and the length of the last partial block (0 when none). 12 bytes.
QByteArray UpdateFinalFrame(int action, int restLength);

// The file's length in blocks: full blocks, plus one for a remainder.
int FirmwareBlockTotal(qint64 length);

// The next block taken off the front of pending: 200 bytes while more than 200 remain; else all
// that remain, padded with zero bytes to a multiple of 4, and last is set.
struct CutBlock {
    QByteArray data;
    bool last = false;
};
CutBlock CutNextBlock(QByteArray& pending);

} // namespace qvn::udp
