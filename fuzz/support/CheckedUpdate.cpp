/*
 * The session's frames and replies feed a small model of the controller. loaded fixes the image,
 * its action and its block count. replyReceived turns acknowledgements into the started, standby
 * and per-block flags. frameSent checks each outgoing frame against those flags, choosing the
 * check by the frame's operation word. The log, status and flash-timer calls check two things:
 * each success report matches a final frame that was sent, and flash progress appears only after a
 * copy-and-restart report.
 */
#include "CheckedUpdate.h"

#include "FuzzInput.h"
#include "shared/platform/ConsoleTrace.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UpdateFrames.h"

#include <array>

namespace qvn::fuzz {

namespace {

// Offsets 8 and 10 hold the operation or result word and its value word, so shorter frames carry
// neither.
constexpr int FrameHead = 12; // header, operation word, its word
// The dialog's action list, item by item: copy and restart, copy, discard.
constexpr std::array<int, 3> ActionsByItem = {2, 4, 8};

int WordAt(const QByteArray& bytes, int at) {
    return udp::BytesToInt(bytes.mid(at), 2);
}

// The report of the final frame's acknowledgement for each action.
struct Report {
    int action;
    const char* line;
};
constexpr std::array<Report, 3> Reports = {{
    {2, "Copy and Restart OK"},
    {4, "Copy OK"},
    {8, "Data Erase OK"},
}};

} // namespace

void CheckedUpdate::loaded(const QByteArray& bytes, int actionIndex) {
    image = bytes;
    // An out-of-range index is clamped to the list, so 5 picks discard (8) and -1 picks copy and
    // restart (2).
    action = ActionsByItem[size_t(qBound(0, actionIndex, int(ActionsByItem.size()) - 1))];
    // Rounds up: with a block size B, an image of B + 1 bytes needs two blocks.
    blockTotal = int((image.size() + udp::FirmwareBlockSize - 1) / udp::FirmwareBlockSize);
}

void CheckedUpdate::replyReceived(const QByteArray& reply) {
    TraceLine("Update reply: " + reply.toHex());
    // A reply too short to hold both words changes nothing in the model.
    if (reply.size() < FrameHead)
        return;
    const int result = WordAt(reply, 8);
    const int value = WordAt(reply, 10);
    // A result-0 reply after the start and before any block is taken as the standby reply.
    if (started && lastBlock == 0 && result == 0)
        standby = true;
    // A result of 0 or 1 naming the last block sent acknowledges it, but only result 0 for the
    // image's final block allows the final frame.
    if (lastBlock > 0 && value == lastBlock && (result == 0 || result == 1)) {
        lastBlockAcked = true;
        if (lastBlock == blockTotal && result == 0)
            lastBlockOk = true;
    }
}

void CheckedUpdate::frameSent(const QByteArray& frame) {
    TraceLine("Update frame: " + frame.left(32).toHex());
    ++frames;
    // Every frame needs a loaded image, an open dialog and the update header followed by both
    // words.
    QVN_FUZZ_REQUIRE(!image.isEmpty());
    QVN_FUZZ_REQUIRE(!dialogClosed);
    QVN_FUZZ_REQUIRE(frame.size() >= FrameHead && frame.startsWith(udp::UpdateHeader()));
    // Any operation word other than start or block is treated as a final frame, whose word must
    // then equal the chosen action.
    switch (WordAt(frame, 8)) {
    case udp::update_op::Start:
        startSent(frame);
        break;
    case udp::update_op::Block:
        blockSent(frame);
        break;
    default:
        finalSent(frame);
        break;
    }
}

void CheckedUpdate::startSent(const QByteArray& frame) {
    QVN_FUZZ_REQUIRE(!started);
    QVN_FUZZ_REQUIRE(frame.size() == FrameHead);
    // The start counts full blocks only: with block size B, an image of 2B + 5 bytes announces 2.
    QVN_FUZZ_REQUIRE(WordAt(frame, 10) == image.size() / udp::FirmwareBlockSize);
    started = true;
}

void CheckedUpdate::blockSent(const QByteArray& frame) {
    QVN_FUZZ_REQUIRE(started && standby);
    QVN_FUZZ_REQUIRE(finalsSent == 0);
    const int number = WordAt(frame, 10);
    // Sending lastBlock again is a resend. A new number must be the next one, and after the first
    // block it may come only once the previous block was acknowledged.
    if (number != lastBlock) {
        QVN_FUZZ_REQUIRE(number == lastBlock + 1);
        QVN_FUZZ_REQUIRE(lastBlock == 0 || lastBlockAcked);
        lastBlock = number;
        lastBlockAcked = false;
    }
    // Block numbers start at 1, so block n begins at byte (n - 1) * B. A block 0 gives a negative
    // offset and fails the check below.
    const qsizetype offset = qsizetype(number - 1) * udp::FirmwareBlockSize;
    QVN_FUZZ_REQUIRE(offset >= 0 && offset < image.size());
    const QByteArray data = frame.mid(FrameHead);
    const QByteArray own = image.mid(offset, udp::FirmwareBlockSize);
    QVN_FUZZ_REQUIRE(data.size() <= udp::FirmwareBlockSize);
    QVN_FUZZ_REQUIRE(data.left(own.size()) == own);
    const QByteArray padding = data.mid(own.size());
    // Only a block shorter than B, which can only be the image's last, may be padded, and then
    // with at most three zero bytes.
    QVN_FUZZ_REQUIRE(padding.size() < 4 && padding == QByteArray(padding.size(), '\0'));
}

void CheckedUpdate::finalSent(const QByteArray& frame) {
    QVN_FUZZ_REQUIRE(lastBlockOk);
    QVN_FUZZ_REQUIRE(frame.size() == FrameHead);
    QVN_FUZZ_REQUIRE(WordAt(frame, 8) == action);
    // The final frame carries the length of the partial last block, which is 0 when the image
    // fills whole blocks.
    QVN_FUZZ_REQUIRE(WordAt(frame, 10) == image.size() % udp::FirmwareBlockSize);
    ++finalsSent;
}

void CheckedUpdate::addLogLine(const QString& line) {
    TraceLine("Update log: " + line.toUtf8());
    for (const Report& report : Reports) {
        if (!line.startsWith(QLatin1String(report.line)))
            continue;
        // Each success report needs a final frame not yet reported, and it must name the action
        // that was sent.
        QVN_FUZZ_REQUIRE(reportsShown < finalsSent);
        QVN_FUZZ_REQUIRE(report.action == action);
        ++reportsShown;
        // Only a copy-and-restart report allows the flash progress line, the status text and the
        // flash timer checked below.
        restartReported = restartReported || report.action == udp::update_action::CopyAndRestart;
        return;
    }
    if (line.startsWith(QLatin1String("Flash Writing OK!")))
        QVN_FUZZ_REQUIRE(restartReported);
}

void CheckedUpdate::setGauge(int percent) {
    QVN_FUZZ_REQUIRE(percent >= 0 && percent <= 100);
}

void CheckedUpdate::setStatusText(const QString& text) {
    if (text == QLatin1String("Flash WRITING..."))
        QVN_FUZZ_REQUIRE(restartReported);
}

void CheckedUpdate::setFlashTimer(bool running) {
    if (running)
        QVN_FUZZ_REQUIRE(restartReported);
    flashTimer = running;
}

} // namespace qvn::fuzz
