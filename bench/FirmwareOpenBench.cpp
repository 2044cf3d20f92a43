// What "파일 열기" of the firmware dialog takes: the dialog shown (offscreen unless
// QT_QPA_PLATFORM names another platform), the file handed over as if the operator had picked
// it, and the time until the dialog has painted the file's text. Files of the size limit's order
// (13,000,000 bytes): one line of letters, zero bytes, random bytes, Intel HEX records, line
// breaks alone; and a normal firmware file of 300 KB of records.
//
// Counters of each run:
//   bytes        the file's length
//   memo_chars   characters the memo holds afterwards
#include "tests/support/PickedFirmware.h"
#include "tests/support/SendingUdpHost.h"
#include "udpconsole/core/FirmwareFile.h"
#include "udpconsole/core/FirmwareUpdate.h"
#include "udpconsole/forms/dialogs/FirmwareUpdateDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

namespace qvn::udp {
namespace {

constexpr qsizetype LimitOrder = 13'000'000;

// Records of 16 bytes, CR LF after each, up to about size bytes, and the end record.
QByteArray HexRecords(qsizetype size) {
    QByteArray file;
    file.reserve(size + 64);
    for (qsizetype i = 0; file.size() < size; ++i)
        file += ":10" + QByteArray::number(i * 16 % 0x10000, 16).rightJustified(4, '0').toUpper() +
                "000102030405060708090A0B0C0D0E0F" + QByteArray::number(i % 256, 16).rightJustified(2, '0') +
                "\r\n";
    return file + ":00000001FF\r\n";
}

void BM_OpenFirmwareFile(benchmark::State& bench, QByteArray (*make)()) {
    const QByteArray file = make();
    test::SendingUdpHost host; // opening a file sends nothing
    qsizetype memoCharacters = 0;
    for (auto _ : bench) {
        FirmwareUpdate session(host);
        test::PickedFirmware picked(file);
        TfrmDownload dialog(session, picked);
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) {
            bench.SkipWithError("the dialog did not show");
            break;
        }
        QElapsedTimer clock;
        clock.start();
        dialog.bbtnFileOpen->click();
        dialog.repaint();
        QCoreApplication::processEvents();
        bench.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        memoCharacters = dialog.mmFile->document()->characterCount();
        if (session.state().FileData != file) {
            bench.SkipWithError("the file was not kept as read");
            break;
        }
    }
    bench.counters["bytes"] = double(file.size());
    bench.counters["memo_chars"] = double(memoCharacters);
}

BENCHMARK_CAPTURE(BM_OpenFirmwareFile, OneLine, [] { return QByteArray(LimitOrder, 'A'); })
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFirmwareFile, ZeroBytes, [] { return QByteArray(LimitOrder, '\0'); })
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFirmwareFile, RandomBytes, [] { return test::ArbitraryBytes(LimitOrder); })
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFirmwareFile, HexRecords, [] { return HexRecords(LimitOrder); })
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFirmwareFile, LineBreaks, [] { return QByteArray(LimitOrder, '\n'); })
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_OpenFirmwareFile, NormalHex300KB, [] { return HexRecords(300'000); })
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qvn::udp
