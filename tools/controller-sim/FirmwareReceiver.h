#pragma once

#include <QByteArray>
#include <QMap>
#include <QtGlobal>
#include <optional>

namespace sim {

// The firmware update as the controller runs it, for the UDP console's update dialog.
//
// Frames (12 12 34 34, 00 40 10 10, an operation word at 8-9, a word at 10-11):
//   start  op 0, full blocks      reply result 0 (standby), or 1 "already in update mode" when a
//                                 control command asked for it; the received blocks are forgotten
//   block  op 1, block number,    stored under its number; reply result 0 and the number
//          4 to 200 bytes, a multiple of 4
//   final  op 2, 4 or 8, the      reply result 0 and the action; 2 and 4 keep the image (the full
//          length of the last     blocks and that many bytes of the next), 8 discards it
//          partial block
// Replies are 12 bytes: 12 12 34 34, 00 40 18 10, result, value. A block or final frame out of
// place (no start, a number past the announced blocks, a final with blocks missing) gets result 2
// and the number or action. A datagram of another magic or code is no update frame.
class FirmwareReceiver {
public:
    // The reply to datagram, nothing when it is no update frame.
    std::optional<QByteArray> answer(const QByteArray& datagram);
    // The next count start frames are answered "already in update mode".
    void answerBusyNext(int count) { m_busyLeft = count; }
    // The image of the last update ended with action 2 or 4.
    const std::optional<QByteArray>& image() const { return m_image; }

private:
    QByteArray startReply(int fullBlocks);
    QByteArray blockReply(int blockNo, const QByteArray& data);
    QByteArray finalReply(int action, int restLength);

    bool m_active = false;
    int m_fullBlocks = 0;
    QMap<int, QByteArray> m_blocks;
    std::optional<QByteArray> m_image;
    int m_busyLeft = 0;
};

// True for a datagram that starts with the update's magic and command.
bool IsUpdateFrame(const QByteArray& datagram);

} // namespace sim
