// Writes the seed corpora of the UDP console's targets: conversations with the simulator's UDP
// responder and firmware receiver, played on the fuzz targets' own rig, so that every reply
// answers a request the console really sent in the state the set-up bytes chose. Run from the
// fuzz build:
//   fuzz_make_udp_seeds <corpus folder>     (writes <folder>/fuzz_udp_path and fuzz_firmware)
#include "fuzz/support/FirmwareRig.h"
#include "fuzz/support/FuzzMain.h"
#include "fuzz/support/SeedFile.h"
#include "fuzz/support/UdpRig.h"
#include "tools/controller-sim/AlarmLog.h"
#include "tools/controller-sim/FirmwareReceiver.h"
#include "tools/controller-sim/RunningPlant.h"
#include "tools/controller-sim/UdpResponder.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UpdateFrames.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>

#include <cstdio>
#include <functional>
#include <optional>

using namespace qvn;

namespace {

// The UDP rig's set-up bytes (fuzz/support/UdpRig.cpp).
struct UdpSetUp {
    quint8 mode = 0;         // bits 0-2 RectMode (0 poll, 1-4 a setting waits, 5 paused), 3 a dialog open
    quint8 settingsSent = 0; // bit n: a frame of setting n went out earlier
    quint8 download = 0;     // 1 begun, 2 its count came, 4 fell back to polling, 8 count x 257
    quint8 records = 0;
    quint8 update = 0;   // bits 0-1: 1 file loaded, 2 started, 3 standby came; 2-3 action; 4-7 size
    quint8 counters = 0; // bits 4-7 FrameSeq / 0x11111, 0-3 trace counters / 67

    QByteArray bytes() const {
        return QByteArray{reinterpret_cast<const char*>(this), int(sizeof(UdpSetUp))};
    }
};
static_assert(sizeof(UdpSetUp) == 6);

const QByteArray Tick(1, '\0');
const QByteArray Watchdog(1, char(0xff));
const QByteArray Resend(1, char(0xfe));
const QByteArray Flash(1, char(0xfd));

QByteArray Operator(int action) {
    return QByteArray(1, char(0xfc)) + char(action);
}

QByteArray Repeat(const QByteArray& step, int times) {
    return step.repeated(times);
}

// Plays steps on rig one by one, each followed by its input bytes and then by whatever
// afterEach plays.
template <class Rig>
void PlaySteps(Rig& rig, QByteArray& input, const QByteArray& steps, const std::function<void()>& afterEach) {
    fuzz::FuzzInput bytes(reinterpret_cast<const uint8_t*>(steps.constData()), size_t(steps.size()));
    while (!bytes.atEnd()) {
        const size_t start = bytes.position();
        rig.step(bytes);
        input += steps.mid(qsizetype(start), qsizetype(bytes.position() - start));
        if (afterEach)
            afterEach();
    }
}

struct UdpSeed {
    const char* name;
    UdpSetUp setUp;
    QList<QByteArray> steps;
    bool answered = true; // the simulator answers every frame the console sends
};

// The controller: its UDP responder and its firmware receiver.
class Controller {
public:
    Controller() : responder(plant, sim::SampleAlarmLog(), [] { return Now; }) {}

    std::optional<QByteArray> answer(const QByteArray& frame) {
        if (sim::IsUpdateFrame(frame))
            return firmware.answer(frame);
        return responder.answer(frame);
    }

    static inline const QDateTime Now{QDate(2026, 3, 14), QTime(9, 26, 53)};

private:
    sim::PlantImage plant = sim::MakeRunningPlant();
    sim::UdpResponder responder;
    sim::FirmwareReceiver firmware;
};

// Plays seed on a rig, answering each frame the console sends with the controller's reply as
// the next step, until nothing is left unanswered.
QByteArray UdpInput(const UdpSeed& seed) {
    Controller controller;
    fuzz::UdpFuzzRig rig;
    QByteArray input = seed.setUp.bytes();
    fuzz::FuzzInput setUp(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    rig.setUp(setUp);
    // The frames the set-up sent are answered too.
    qsizetype answered = seed.answered ? 0 : rig.sentFrames().size();
    const auto answerAll = [&] {
        while (seed.answered && answered < rig.sentFrames().size()) {
            if (const std::optional<QByteArray> reply = controller.answer(rig.sentFrames()[answered++]))
                PlaySteps(rig, input, fuzz::UdpFuzzRig::datagramStep(0, *reply), {});
        }
    };
    answerAll();
    for (const QByteArray& steps : seed.steps)
        PlaySteps(rig, input, steps, answerAll);
    return input;
}

QList<UdpSeed> UdpSeeds() {
    QList<UdpSeed> seeds;
    seeds.append({"polling", {}, {Tick, Tick}});
    for (quint8 kind = 0; kind < 4; ++kind)
        seeds.append(
            {"setting sent and acknowledged", {quint8((kind + 1) | 0x08)}, {Tick, Tick, Operator(5), Tick}});
    seeds.append({"settings sent earlier", {0, 0x0f}, {Tick}});
    seeds.append(
        {"operator's OK",
         {},
         {Operator(4), Operator(0), Tick, Operator(5), Tick, Operator(4), Operator(3), Operator(5), Tick}});
    seeds.append({"alarm log", {0, 0, 1}, {Repeat(Tick, 8), Operator(7), Tick}});
    seeds.append({"alarm log, count came", {0, 0, 2, 3}, {Tick, Tick, Operator(6), Tick}});
    seeds.append({"alarm log fell back to polling",
                  {0, 0, 6, 5},
                  {Watchdog, Tick, Tick, Operator(7), Operator(8), Tick, Tick}});
    seeds.append({"update, copy and restart", {5, 0, 0, 0, 0x32}, {Repeat(Flash, 51), Operator(9), Tick}});
    seeds.append({"update, copy", {5, 0, 0, 0, 0xf6}, {}});
    seeds.append({"update, discard", {5, 0, 0, 0, 0x0a}, {}});
    seeds.append({"trace limit and sequence wrap", {0, 0, 0, 0, 0, 0xff}, {Tick, Tick, Tick}});

    // Unanswered: the update's resends, and every kind of reply from elsewhere.
    const QByteArray updateOk = QByteArray::fromHex("1212343400401810") + udp::IntToBytes(0, 2);
    seeds.append({"update resends",
                  {5, 0, 0, 0, 0x53},
                  {Resend, Resend, fuzz::UdpFuzzRig::datagramStep(0, updateOk + udp::IntToBytes(1, 2)),
                   Resend, fuzz::UdpFuzzRig::datagramStep(0, updateOk + udp::IntToBytes(1, 2))},
                  false});
    {
        Controller controller;
        const std::optional<QByteArray> status = controller.answer(udp::StatusRequestFrame(0));
        const std::optional<QByteArray> count =
            controller.answer(udp::LogRequestFrame(0, udp::LogSubCount, 0));
        const std::optional<QByteArray> record =
            controller.answer(udp::LogRequestFrame(1, udp::LogSubRecord, 2));
        const std::optional<QByteArray> ack = controller.answer(
            udp::SettingFrame(udp::code::CmdIpSet, QByteArray::fromHex("c0a81e46ffffff00c0a81e01")));
        UdpSeed strangers{"strangers", {0, 0x01, 1, 0, 0x03}, {}, false};
        int sender = 2;
        for (const std::optional<QByteArray>& reply :
             {status, count, record, ack, std::optional(updateOk + updateOk)})
            strangers.steps.append(fuzz::UdpFuzzRig::datagramStep(sender++, reply.value()));
        strangers.steps.append(fuzz::UdpFuzzRig::datagramStep(1, ack.value()));
        seeds.append(strangers);
    }
    return seeds;
}

// The firmware rig's file bytes (fuzz/support/FirmwareRig.h), its steps, and whether the
// controller answers every frame.
struct FirmwareSeed {
    const char* name;
    QByteArray file;
    QList<QByteArray> steps;
    bool answered = true;
};

const QByteArray UpdateClick(1, char(2));
const QByteArray Closed(1, char(3));
const QByteArray ResendTick(1, char(0));
const QByteArray FlashTick(1, char(1));

// A well-named image of 1 + 5 * sizeByte bytes.
QByteArray SmallImage(int actionIndex, int sizeByte) {
    return QByteArray(1, char(3)) + char(actionIndex) + char(sizeByte);
}

// A file under name, of bytes, read with status 0 (ok), 2 (failed) or 3 (too large).
QByteArray GivenFile(const QByteArray& name, const QByteArray& bytes, int status = 0) {
    return QByteArray(1, char(1 | status << 2)) + char(0) + char(0) + char(name.size()) + name +
           udp::IntToBytes(int(bytes.size()), 2) + bytes;
}

QByteArray FirmwareInput(const FirmwareSeed& seed) {
    sim::FirmwareReceiver controller;
    fuzz::FirmwareRig rig;
    QByteArray input = seed.file;
    fuzz::FuzzInput file(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    rig.load(file);
    qsizetype answered = 0;
    const auto answerAll = [&] {
        while (seed.answered && answered < rig.sentFrames().size()) {
            if (const std::optional<QByteArray> reply = controller.answer(rig.sentFrames()[answered++]))
                PlaySteps(rig, input, fuzz::FirmwareRig::replyStep(reply->mid(8)), {});
        }
    };
    for (const QByteArray& steps : seed.steps)
        PlaySteps(rig, input, steps, answerAll);
    return input;
}

QList<FirmwareSeed> FirmwareSeeds() {
    const auto fields = [](int result, int value) {
        return udp::IntToBytes(result, 2) + udp::IntToBytes(value, 2);
    };
    // An image as the programmer writes it: Intel HEX records, as text.
    QByteArray hexText;
    for (int line = 0; line < 12; ++line)
        hexText += ":10" + udp::IntToBytes(line * 16, 2).toHex().toUpper() + "00" +
                   QByteArray(16, char('0' + line % 10)).toHex().toUpper() + "5A\r\n";
    hexText += ":00000001FF\r\n";

    QList<FirmwareSeed> seeds;
    // Whole updates of images of 1, 151, 201 and 996 bytes, each action once.
    seeds.append({"one byte, copy and restart", SmallImage(0, 0), {UpdateClick, Repeat(FlashTick, 51)}});
    seeds.append({"one and a partial block, copy", SmallImage(1, 30), {UpdateClick}});
    seeds.append({"two blocks, discard", SmallImage(2, 40), {UpdateClick}});
    seeds.append({"five blocks", SmallImage(0, 199), {UpdateClick, FlashTick, FlashTick, Closed, FlashTick}});
    seeds.append({"Intel HEX text", GivenFile("WBX123.hex", hexText), {UpdateClick}});
    seeds.append({"upper-case name", GivenFile("/tmp/x.hex/QVN201.HEX", hexText.left(200)), {UpdateClick}});
    // Refused, cancelled or empty: the button says there is nothing to send.
    seeds.append({"name without its version", GivenFile("ABC12X.hex", hexText), {UpdateClick}});
    seeds.append(
        {"folder named like firmware", GivenFile("/tmp/WBX100.hex/notes.txt", hexText), {UpdateClick}});
    seeds.append({"read fails", GivenFile("WBX100.hex", hexText, 2), {UpdateClick}});
    seeds.append({"too large", GivenFile("WBX100.hex", hexText, 3), {UpdateClick}});
    seeds.append({"empty file", GivenFile("WBX100.hex", {}), {UpdateClick}});
    seeds.append({"cancelled", QByteArray(3, '\0'), {UpdateClick}});
    // Unanswered: the controller already updating, resends, late and repeated replies, errors.
    seeds.append(
        {"busy, resends, late replies",
         SmallImage(0, 80),
         {UpdateClick, fuzz::FirmwareRig::replyStep(fields(1, 0)), fuzz::FirmwareRig::replyStep(fields(0, 0)),
          ResendTick, ResendTick, fuzz::FirmwareRig::replyStep(fields(0, 1)),
          fuzz::FirmwareRig::replyStep(fields(0, 1)), fuzz::FirmwareRig::replyStep(fields(2, 2)),
          fuzz::FirmwareRig::replyStep(fields(0, 2)), fuzz::FirmwareRig::replyStep(fields(0, 3)),
          fuzz::FirmwareRig::replyStep(fields(0, 3)), fuzz::FirmwareRig::replyStep(fields(0, 2)), FlashTick},
         false});
    seeds.append({"closed mid-update",
                  SmallImage(1, 80),
                  {UpdateClick, fuzz::FirmwareRig::replyStep(fields(0, 0)), Closed,
                   fuzz::FirmwareRig::replyStep(fields(0, 1)), ResendTick},
                  false});
    return seeds;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    fuzz::QuietTraces();

    const QList<UdpSeed> udpSeeds = UdpSeeds();
    for (const UdpSeed& seed : udpSeeds)
        fuzz::WriteSeed(corpus + QStringLiteral("/fuzz_udp_path"), UdpInput(seed));
    std::printf("%lld seeds for fuzz_udp_path\n", static_cast<long long>(udpSeeds.size()));
    const QList<FirmwareSeed> firmwareSeeds = FirmwareSeeds();
    for (const FirmwareSeed& seed : firmwareSeeds)
        fuzz::WriteSeed(corpus + QStringLiteral("/fuzz_firmware"), FirmwareInput(seed));
    std::printf("%lld seeds for fuzz_firmware\n", static_cast<long long>(firmwareSeeds.size()));
    return 0;
}
