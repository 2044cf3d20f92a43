/*
 * Drives the firmware dialog from fuzz bytes. load picks a file and read outcome, runs
 * LoadFirmwareFile (which calls back choose and read on this rig) and checks its result before
 * giving the bytes to the session and the checking view. step then plays timer ticks, clicks,
 * closing and update replies; replies go through the dispatcher, which reaches ReFusing here. load
 * runs first, since read checks against chosen and fileRead.
 */
#include "FirmwareRig.h"

#include "udpconsole/core/FirmwareFileText.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UpdateFrames.h"

#include <QFileInfo>

namespace qvn::fuzz {

namespace {

using namespace qvn::udp;

const QString Controller = QStringLiteral("192.168.30.70");
const QString WellNamed = QStringLiteral("/home/operator/firmware/WBX100.hex");
// Step bytes from this value up are replies carrying step - 4 field bytes; replyStep writes the
// inverse, so 6 fields give step byte 10.
constexpr int ReplyStepBase = 4;

// length bytes none of which is zero, so that padding shows.
QByteArray Image(int length) {
    QByteArray bytes(length, '\0');
    // Values cycle 1 to 251, so index 251 gives 1 again and no byte is ever zero.
    for (int i = 0; i < length; ++i)
        bytes[i] = char(1 + i % 251);
    return bytes;
}

} // namespace

FirmwareRig::FirmwareRig() {
    session.attach(view);
}

void FirmwareRig::load(FuzzInput& input) {
    // The choice, action and size bytes are taken whatever the choice, so the later bytes keep
    // their places.
    const int choice = input.byte();
    actionIndex = input.byte() % 3;
    // Ranges from 1 (byte 0) to 1276 (byte 255); only choice 3 uses it.
    const int size = 1 + input.byte() * 5;
    switch (choice & 0x03) {
    case 0:
        break;
    case 1:
        chosen = QString::fromUtf8(input.bytes(input.byte()));
        file.bytes = input.bytes(size_t(input.word()));
        break;
    case 2:
        chosen = WellNamed;
        file.bytes = input.bytes(size_t(input.word()));
        break;
    case 3:
        chosen = WellNamed;
        file.bytes = Image(size);
        break;
    }
    // Values 0 and 1 both read as Ok; choice 0x09, for instance, is case 1 with a failed read.
    const int status = (choice >> 2) & 0x03;
    file.status = status == 2   ? Read::Status::Failed
                  : status == 3 ? Read::Status::TooLarge
                                : Read::Status::Ok;

    // What the dialog's "파일 열기" does with the outcome.
    const FirmwareLoad load = LoadFirmwareFile(*this);
    switch (load.outcome) {
    case FirmwareLoad::Outcome::Cancelled:
        // Choice 0 leaves chosen empty, so the loader must stop before read.
        QVN_FUZZ_REQUIRE(!chosen && !fileRead);
        break;
    case FirmwareLoad::Outcome::Refused:
        QVN_FUZZ_REQUIRE(!load.message.isEmpty());
        QVN_FUZZ_REQUIRE(load.bytes.isEmpty());
        boxes.show(Notifier::Kind::Message, load.message);
        break;
    case FirmwareLoad::Outcome::Loaded: {
        // Only a file read whole, with the firmware's extension on its own name.
        QVN_FUZZ_REQUIRE(fileRead && file.status == Read::Status::Ok && load.bytes == file.bytes);
        const QString name = QFileInfo(*chosen).fileName();
        QVN_FUZZ_REQUIRE(name.contains(QLatin1String(".hex")) || name.contains(QLatin1String(".HEX")));
        session.setFile(load.bytes);
        view.loaded(load.bytes, actionIndex);
        // The memo's text stays bounded whatever the bytes: no line wider than the memo's width
        // and its mark, no more lines or characters than the budget and the line between.
        const QString shown = FirmwareFileText(load.bytes);
        QVN_FUZZ_REQUIRE(shown.size() <= FirmwareTextMaxCharacters + 64);
        QVN_FUZZ_REQUIRE(shown.count(QLatin1Char('\n')) <= FirmwareTextMaxLines);
        for (const QStringView line : QStringView(shown).split(QLatin1Char('\n')))
            QVN_FUZZ_REQUIRE(line.size() <= FirmwareTextLineWidth + 32);
        break;
    }
    }
}

FirmwareFileSource::Read FirmwareRig::read(const QString& path, qint64 maxBytes) {
    // Read only the path choose gave, and only once in a run.
    QVN_FUZZ_REQUIRE(chosen && path == *chosen && !fileRead);
    QVN_FUZZ_REQUIRE(maxBytes == MaxFirmwareBytes);
    fileRead = true;
    return file;
}

void FirmwareRig::step(FuzzInput& input) {
    const int step = input.byte();
    switch (step) {
    case 0:
        // A tick of a stopped timer is dropped, as a stopped timer would not fire.
        if (view.resendRunning())
            session.Timer2Timer();
        break;
    case 1:
        if (view.flashRunning())
            session.Timer1Timer();
        break;
    case 2:
        updateClicked();
        break;
    case 3:
        if (!dialogOpen)
            break;
        // Detaching stops the view seeing the session's frames; later replies still reach the
        // session.
        dialogOpen = false;
        session.detach(view);
        view.closed();
        break;
    default: {
        // A step byte of 10 takes the next 6 bytes as the reply's fields after the header's first
        // 4 bytes and the 4-byte code.
        const QByteArray reply = UpdateHeader().left(4) + IntToBytes(int(code::AckUpdate), 4) +
                                 input.bytes(size_t(step - ReplyStepBase));
        dispatcher.receive(Controller, ControllerPort, reply);
        break;
    }
    }
}

QByteArray FirmwareRig::replyStep(const QByteArray& fields) {
    return char(ReplyStepBase + fields.size()) + fields;
}

void FirmwareRig::updateClicked() {
    // The button is there while the dialog is, and takes one click.
    if (!dialogOpen || !updateEnabled)
        return;
    if (!session.hasFile()) {
        boxes.show(Notifier::Kind::Message, FirmwareNothingLoadedMessage());
        return;
    }
    // Disabled before start so that a second click returns early; start must accept the loaded
    // file.
    updateEnabled = false;
    QVN_FUZZ_REQUIRE(session.start(actionIndex));
}

void FirmwareRig::SendToController(const QByteArray& frame) {
    sent.append(frame);
    view.frameSent(frame);
}

QString FirmwareRig::controllerAddress() const {
    return Controller;
}

void FirmwareRig::ReFusing(const QByteArray& reply) {
    // The view sees each reply before the session acts on it.
    view.replyReceived(reply);
    session.ReFusing(reply);
}

} // namespace qvn::fuzz
