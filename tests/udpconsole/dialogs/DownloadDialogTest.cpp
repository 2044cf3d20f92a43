// The firmware dialog: its controls at opening, the file load, "update", closing, and the end
// of the operator session.
#include "shared/forms/FormKeeper.h"
#include "shared/platform/Clock.h"
#include "tests/support/PickedFirmware.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SendingUdpHost.h"
#include "udpconsole/core/FirmwareFile.h"
#include "udpconsole/core/FirmwareFileText.h"
#include "udpconsole/forms/dialogs/FirmwareUpdateDialog.h"
#include "udpconsole/platform/FirmwareFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvn::udp {
namespace {

class FedFiles : public FirmwareFileSource {
public:
    std::optional<QString> choose() override {
        ++choices;
        return path;
    }
    Read read(const QString&, qint64) override { return {Read::Status::Ok, bytes}; }

    std::optional<QString> path;
    QByteArray bytes;
    int choices = 0;
};

class DownloadDialogTest : public ::testing::Test {
protected:
    ScopedClock clock{QDateTime(QDate(2026, 12, 14), QTime(18, 4, 41))};
    test::SendingUdpHost host;
    FirmwareUpdate session{host};
    FedFiles files;
    TfrmDownload dialog{session, files};
    test::RecordingNotifier boxes;
};

TEST_F(DownloadDialogTest, OpensWithItsControls) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("프로그램 업데이트"));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("frmDownload"));
    EXPECT_EQ(dialog.bbtnFileOpen->text(), QStringLiteral("파일 열기"));
    EXPECT_TRUE(dialog.bbtnFileOpen->isEnabled());
    EXPECT_EQ(dialog.bbtnDownload->text(), QStringLiteral("update"));
    EXPECT_EQ(dialog.bbtnDownload->toolTip(), QStringLiteral("다운로드"));
    EXPECT_FALSE(dialog.bbtnDownload->isEnabled());
    EXPECT_EQ(dialog.FileGroup->title(), QStringLiteral(" File "));
    EXPECT_EQ(dialog.lblDataLen->text(), QStringLiteral("Length :  "));
    EXPECT_EQ(dialog.Gauge->value(), 0);
    EXPECT_EQ(dialog.Gauge->maximum(), 100);
    EXPECT_TRUE(dialog.lbDonwST->text().isEmpty());
    EXPECT_EQ(dialog.Timer1->interval(), 100);
    EXPECT_EQ(dialog.Timer2->interval(), 1000);
    EXPECT_FALSE(dialog.Timer1->isActive());
    EXPECT_FALSE(dialog.Timer2->isActive());
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{dialog.cbRefuse, dialog.Button1, dialog.cbReSend, dialog.btnFClear})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    EXPECT_EQ(dialog.cbRefuse->count(), 3);
    EXPECT_EQ(dialog.cbRefuse->currentText(), QStringLiteral("복사 & 재가동"));
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("강제종료"));
    EXPECT_EQ(dialog.cbReSend->text(), QStringLiteral("동일 패킷 송신 시험"));
    EXPECT_FALSE(dialog.cbReSend->isChecked());
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
    }
}

// Enter presses no button but the one that has the focus.
TEST_F(DownloadDialogTest, EnterClicksNothingButTheFocusedButton) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (QWidget* focus : std::initializer_list<QWidget*>{dialog.Memo3, &dialog}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Enter);
    }
    EXPECT_EQ(files.choices, 0);
    EXPECT_TRUE(dialog.isVisible());

    dialog.bbtnFileOpen->setFocus();
    QTest::keyClick(dialog.bbtnFileOpen, Qt::Key_Return);
    EXPECT_EQ(files.choices, 1);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DownloadDialogTest, LoadsTheFileAndShowsItsLengthAndChecksum) {
    files.path = QStringLiteral("/fw/QVN101.hex");
    files.bytes = QByteArray(":10000000\r\n:00000001FF\r\n");
    QTest::mouseClick(dialog.bbtnFileOpen, Qt::LeftButton);
    EXPECT_EQ(dialog.mmFile->toPlainText(),
              QStringLiteral(":10000000\n:00000001FF\n.............................."));
    EXPECT_EQ(dialog.lblDataLen->text(), FirmwareLengthLine(files.bytes));
    EXPECT_FALSE(dialog.bbtnFileOpen->isEnabled());
    EXPECT_TRUE(dialog.bbtnDownload->isEnabled());
    EXPECT_TRUE(boxes.texts().isEmpty());

    QTest::mouseClick(dialog.bbtnDownload, Qt::LeftButton);
    EXPECT_FALSE(dialog.bbtnDownload->isEnabled());
    EXPECT_FALSE(dialog.bbtnFileOpen->isEnabled());
    ASSERT_EQ(host.sent.size(), 1);
    EXPECT_EQ(host.sent.first().toHex().toUpper(), QByteArray("121234340040101000000000"));
    EXPECT_EQ(dialog.lbDonwST->text(), QStringLiteral("DataFlash Writing....."));
    EXPECT_TRUE(dialog.Memo3->toPlainText().startsWith(QStringLiteral("Update Start! <<---")));

    dialog.btnFClearClick();
    EXPECT_TRUE(dialog.mmFile->toPlainText().isEmpty());
}

// A file at the size limit with no line break, or with millions of them: the memo holds a
// bounded text, no line wider than the memo's width, while the session keeps the file exactly as
// read for the update. No character of it is one the memo draws as nothing, so the head of a cut
// line and its length mark show, for a file of zero bytes too.
TEST_F(DownloadDialogTest, ABigFileShowsBoundedAndIsKeptWhole) {
    const QByteArray noise = test::ArbitraryBytes(13'000'000);
    const QString mark = QStringLiteral(" ... (13000000 Byte)");
    struct Case {
        const char* what;
        QByteArray file;
        QString firstLine; // not checked when empty
    };
    for (const Case& c : {Case{"one line of letters", QByteArray(13'000'000, 'A'),
                               QString(FirmwareTextLineWidth, 'A') + mark},
                          Case{"zero bytes", QByteArray(13'000'000, '\0'),
                               QString(FirmwareTextLineWidth, QChar(ControlPlaceholder)) + mark},
                          Case{"line breaks", QByteArray(13'000'000, '\n'), {}},
                          Case{"short lines", QByteArray("A\r\n").repeated(13'000'000 / 3), {}},
                          Case{"random bytes", noise, {}}}) {
        SCOPED_TRACE(c.what);
        TfrmDownload fresh(session, files);
        files.path = QStringLiteral("/fw/QVN101.hex");
        files.bytes = c.file;
        fresh.bbtnFileOpenClick();
        EXPECT_TRUE(session.state().FileData == c.file) << "the file as read goes to the controller";
        EXPECT_EQ(fresh.lblDataLen->text(), FirmwareLengthLine(c.file));
        const QTextDocument* memo = fresh.mmFile->document();
        EXPECT_LE(memo->blockCount(), FirmwareTextMaxLines + 2);
        EXPECT_LE(memo->characterCount(), FirmwareTextMaxCharacters + 100);
        int widest = 0;
        qsizetype drawnAsNothing = 0;
        for (QTextBlock block = memo->begin(); block.isValid(); block = block.next()) {
            widest = qMax(widest, block.length());
            const QString text = block.text();
            drawnAsNothing += std::count_if(text.begin(), text.end(), [](QChar ch) {
                return ch != QLatin1Char('\t') && ch.category() == QChar::Other_Control;
            });
        }
        EXPECT_LE(widest, FirmwareTextLineWidth + 32);
        EXPECT_EQ(drawnAsNothing, 0);
        if (!c.firstLine.isEmpty()) {
            EXPECT_EQ(memo->firstBlock().text(), c.firstLine);
        }
        EXPECT_EQ(memo->lastBlock().text(), QStringLiteral(".............................."));
    }
}

// A cancelled choice, a refused name or an empty file: "update" says there is nothing to send.
TEST_F(DownloadDialogTest, UpdateWithNothingLoadedIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        std::optional<QString> path;
        QStringList loadBoxes;
    };
    for (const Case& c : {Case{"cancelled", std::nullopt, {}},
                          Case{"name", QStringLiteral("/fw/firmware.hex"), {FirmwareNameRuleMessage()}},
                          Case{"empty", QStringLiteral("/fw/ABC100.hex"), {}}}) {
        SCOPED_TRACE(c.what);
        TfrmDownload fresh(session, files);
        files.path = c.path;
        files.bytes.clear();
        boxes.clear();
        host.sent.clear();
        fresh.bbtnFileOpenClick();
        EXPECT_EQ(boxes.texts(), c.loadBoxes);
        EXPECT_FALSE(fresh.bbtnFileOpen->isEnabled());
        EXPECT_TRUE(fresh.bbtnDownload->isEnabled());
        boxes.clear();
        fresh.bbtnDownloadClick();
        EXPECT_EQ(boxes.texts(), QStringList{FirmwareNothingLoadedMessage()});
        EXPECT_TRUE(host.sent.isEmpty());
        EXPECT_TRUE(fresh.Memo3->toPlainText().isEmpty());
    }
}

// An update reply with its result and value words, in hex.
QByteArray UpdateReply(const char* resultAndValue) {
    return QByteArray::fromHex("1212343400401810") + QByteArray::fromHex(resultAndValue);
}

// Closing the dialog leaves its update running: the resend timer goes on, a tick sends the block
// again and a reply brings the next block. The closed window's own buttons act on nothing.
TEST_F(DownloadDialogTest, ClosingLeavesTheUpdateRunning) {
    files.path = QStringLiteral("/fw/QVN101.hex");
    files.bytes = QByteArray(1001, 'x');
    dialog.bbtnFileOpenClick();
    dialog.bbtnDownloadClick();
    session.ReFusing(UpdateReply("00000000"));
    ASSERT_TRUE(dialog.Timer2->isActive());
    const QByteArray block1 = session.state().LastBlockFrame;
    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.Timer2->isActive()) << "the resends go on";
    host.sent.clear();
    QMetaObject::invokeMethod(dialog.Timer2, "timeout");
    EXPECT_EQ(host.sent, QList<QByteArray>{block1});
    host.sent.clear();
    session.ReFusing(UpdateReply("00000001"));
    ASSERT_EQ(host.sent.size(), 1) << "a reply after closing sends the next block";
    EXPECT_EQ(host.sent.first().mid(8, 4), QByteArray::fromHex("00010002"));
    EXPECT_TRUE(dialog.Timer2->isActive());

    host.sent.clear();
    const int choices = files.choices;
    dialog.bbtnFileOpenClick();
    dialog.bbtnDownloadClick();
    dialog.Button1Click();
    EXPECT_EQ(files.choices, choices);
    EXPECT_TRUE(host.sent.isEmpty());
    EXPECT_EQ(session.state().UpdateStep, update_step::Blocks);
}

// The operator session ends while the dialog shows an update, or after it was closed: its timers
// stop, a tick or a reply that comes later sends nothing, and Memo3 says whether the update must
// be started again (not after the controller reported it done).
TEST_F(DownloadDialogTest, TheSessionsEndStopsTheUpdateAndSaysSo) {
    struct Case {
        const char* what;
        int length;
        QList<QByteArray> replies; // after "update"
        bool closedBefore;
        bool startAgain;
    };
    const QByteArray standby = UpdateReply("00000000");
    const QByteArray block1 = UpdateReply("00000001");
    for (const Case& c : {
             Case{"resending a block", 1001, {standby}, false, true},
             Case{"resending a block, closed", 1001, {standby}, true, true},
             Case{"block refused", 1001, {standby, UpdateReply("00020001")}, false, true},
             Case{"final frame sent, closed", 150, {standby, block1}, true, true},
             Case{"flash progress", 150, {standby, block1, UpdateReply("00000002")}, false, false},
             Case{"flash progress, closed", 150, {standby, block1, UpdateReply("00000002")}, true, false},
         }) {
        SCOPED_TRACE(c.what);
        TfrmDownload fresh(session, files);
        files.path = QStringLiteral("/fw/QVN101.hex");
        files.bytes = QByteArray(c.length, 'x');
        fresh.show();
        fresh.bbtnFileOpenClick();
        fresh.bbtnDownloadClick();
        for (const QByteArray& reply : c.replies)
            session.ReFusing(reply);
        if (c.closedBefore)
            fresh.close();
        ASSERT_TRUE(session.isRunning() || session.state().UpdateStep != update_step::Idle);
        host.sent.clear();

        session.endWithOperatorSession();
        EXPECT_FALSE(fresh.Timer1->isActive());
        EXPECT_FALSE(fresh.Timer2->isActive());
        EXPECT_EQ(fresh.Memo3->toPlainText().contains(QStringLiteral(
                      "Update stopped: the link was closed or another login began. Start the update again.")),
                  c.startAgain)
            << fresh.Memo3->toPlainText().toStdString();
        const int gauge = fresh.Gauge->value();
        QMetaObject::invokeMethod(fresh.Timer2, "timeout");
        QMetaObject::invokeMethod(fresh.Timer1, "timeout");
        for (const char* late : {"00000000", "00000001", "00000002", "00010001"})
            session.ReFusing(UpdateReply(late));
        EXPECT_TRUE(host.sent.isEmpty());
        EXPECT_FALSE(fresh.Timer1->isActive());
        EXPECT_FALSE(fresh.Timer2->isActive());
        EXPECT_EQ(fresh.Gauge->value(), gauge);
    }
}

// A firmware file of text lines, length bytes long.
QByteArray HexLines(int length) {
    return QByteArray(":10000000\r\n").repeated(length / 11 + 1).left(length);
}

// The dialog opened again while an update runs (the one before it closed): it shows the update
// as it stands (the file's bounded text and length line, the log, the gauge, the status) with
// "파일 열기" and "update" disabled, and the update goes on in it: its timers take over from the
// dialog before, whose ticks send nothing, and replies show in it. Its buttons, pressed anyway,
// change nothing of the update, and Esc leaves it in view.
TEST_F(DownloadDialogTest, OpenedAgainWhileAnUpdateRunsShowsIt) {
    struct Case {
        const char* what;
        int length;
        QList<QByteArray> replies; // after "update"
        int flashTicks;
        int gauge;
        const char* status;
        bool resending;
    };
    const QByteArray standby = UpdateReply("00000000");
    const QByteArray block1 = UpdateReply("00000001");
    for (const Case& c :
         {Case{"block 2 awaiting its reply", 1001, {standby, block1}, 0, 33, "DataFlash Writing.....", true},
          Case{"flash progress",
               150,
               {standby, block1, UpdateReply("00000002")},
               10,
               20,
               "Flash WRITING...",
               false}}) {
        SCOPED_TRACE(c.what);
        files.path = QStringLiteral("/fw/QVN101.hex");
        files.bytes = HexLines(c.length);
        auto before = std::make_unique<TfrmDownload>(session, files);
        before->show();
        before->bbtnFileOpenClick();
        before->bbtnDownloadClick();
        for (const QByteArray& reply : c.replies)
            session.ReFusing(reply);
        for (int tick = 0; tick < c.flashTicks; ++tick)
            session.Timer1Timer();
        before->close();
        const QString log = before->Memo3->toPlainText();
        ASSERT_TRUE(log.startsWith(QStringLiteral("Update Start! <<---")));

        TfrmDownload again(session, files);
        again.show();
        EXPECT_EQ(again.mmFile->toPlainText(), before->mmFile->toPlainText());
        EXPECT_TRUE(again.mmFile->toPlainText().startsWith(QStringLiteral(":10000000\n:10000000\n")));
        EXPECT_EQ(again.lblDataLen->text(), FirmwareLengthLine(files.bytes));
        EXPECT_EQ(again.Memo3->toPlainText(), log);
        EXPECT_EQ(again.Gauge->value(), c.gauge);
        EXPECT_EQ(again.lbDonwST->text(), QString::fromUtf8(c.status));
        EXPECT_FALSE(again.bbtnFileOpen->isEnabled());
        EXPECT_FALSE(again.bbtnDownload->isEnabled());
        EXPECT_EQ(again.Timer2->isActive(), c.resending);
        EXPECT_EQ(again.Timer1->isActive(), !c.resending);
        EXPECT_FALSE(before->Timer2->isActive());
        EXPECT_FALSE(before->Timer1->isActive());
        EXPECT_FALSE(before->Memo3->toPlainText().contains(QStringLiteral("Update stopped")));
        again.Memo3->setFocus();
        QTest::keyClick(again.Memo3, Qt::Key_Escape);
        EXPECT_TRUE(again.isVisible()) << "Esc does nothing while the update runs";

        host.sent.clear();
        const FirmwareUpdateState state = session.state();
        QMetaObject::invokeMethod(before->Timer2, "timeout");
        QMetaObject::invokeMethod(before->Timer1, "timeout");
        const int choices = files.choices;
        again.bbtnFileOpenClick();
        again.bbtnDownloadClick();
        EXPECT_TRUE(host.sent.isEmpty());
        EXPECT_EQ(files.choices, choices);
        EXPECT_TRUE(session.state().FileData == state.FileData);
        EXPECT_EQ(session.state().BlockNo, state.BlockNo);
        EXPECT_EQ(session.state().FlashCount, state.FlashCount);

        if (c.resending) {
            QMetaObject::invokeMethod(again.Timer2, "timeout");
            EXPECT_EQ(host.sent, QList<QByteArray>{state.LastBlockFrame});
            session.ReFusing(UpdateReply("00000002"));
            EXPECT_TRUE(again.Memo3->toPlainText().endsWith(
                QStringLiteral("Retry : [0] \nUpdate : [2] 200Byte\nUpdate : [3] 200Byte")));
            EXPECT_EQ(again.Gauge->value(), 50);
        } else {
            QMetaObject::invokeMethod(again.Timer1, "timeout");
            EXPECT_EQ(again.Gauge->value(), c.gauge + 2);
        }
        EXPECT_TRUE(boxes.texts().isEmpty());
    }
}

// An update that ends while its dialog is closed is told in a box; one whose dialog is in view, or
// was opened again, says it in the log alone. Either way the dialog opened after its end starts
// fresh: no file, an empty log, the gauge at 0.
TEST_F(DownloadDialogTest, AnUpdateEndingWithItsDialogClosedIsToldInABox) {
    struct Case {
        const char* what;
        bool closed;
        bool openedAgain;
        QStringList boxes;
    };
    for (const Case& c : {Case{"closed", true, false, {QStringLiteral("Firmware update finished: Copy OK.")}},
                          Case{"in view", false, false, {}}, Case{"closed, opened again", true, true, {}}}) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        files.path = QStringLiteral("/fw/QVN101.hex");
        files.bytes = HexLines(150);
        auto running = std::make_unique<TfrmDownload>(session, files);
        running->cbRefuse->setCurrentIndex(1); // "복사"
        running->show();
        running->bbtnFileOpenClick();
        running->bbtnDownloadClick();
        session.ReFusing(UpdateReply("00000000"));
        session.ReFusing(UpdateReply("00000001"));
        if (c.closed)
            running->close();
        if (c.openedAgain)
            running = std::make_unique<TfrmDownload>(session, files);
        session.ReFusing(UpdateReply("00000004"));
        EXPECT_TRUE(running->Memo3->toPlainText().contains(QStringLiteral("Copy OK <<--- ")));
        EXPECT_EQ(boxes.texts(), c.boxes);

        TfrmDownload next(session, files);
        EXPECT_TRUE(next.mmFile->toPlainText().isEmpty());
        EXPECT_EQ(next.lblDataLen->text(), QStringLiteral("Length :  "));
        EXPECT_TRUE(next.Memo3->toPlainText().isEmpty());
        EXPECT_EQ(next.Gauge->value(), 0);
        EXPECT_TRUE(next.lbDonwST->text().isEmpty());
        EXPECT_TRUE(next.bbtnFileOpen->isEnabled());
        EXPECT_FALSE(session.hasFile());
        EXPECT_EQ(boxes.texts(), c.boxes);
    }
}

// Esc would take a running update out of sight: it does nothing from the start frame to the
// update's end (the action reported and, after "copy and restart", the flash progress to its
// end; or a refused reply, after which the update stands), and closes the dialog before and
// after. The title bar still closes it, and the update goes on.
TEST_F(DownloadDialogTest, EscDoesNotEndARunningUpdate) {
    struct Case {
        const char* what;
        int length;
        int actionIndex;
        bool started;
        QList<QByteArray> replies; // after "update"
        int flashTicks;
        int step;
        const char* status; // lbDonwST
        bool escCloses;
    };
    const QByteArray standby = UpdateReply("00000000");
    const QByteArray block1 = UpdateReply("00000001");
    const QByteArray refused = UpdateReply("00020001");
    const QByteArray restarting = UpdateReply("00000002");
    const QByteArray copied = UpdateReply("00000004");
    const QByteArray erased = UpdateReply("00000008");
    const char* sending = "DataFlash Writing.....";
    const char* flashing = "Flash WRITING...";
    using namespace update_step;
    for (const Case& c :
         {Case{"before the start", 150, 0, false, {}, 0, Idle, "", true},
          Case{"start frame sent", 150, 0, true, {}, 0, Started, sending, false},
          Case{"blocks going out", 601, 0, true, {standby, block1}, 0, Blocks, sending, false},
          Case{"last block sent", 150, 0, true, {standby}, 0, LastBlock, sending, false},
          Case{"final frame sent", 150, 0, true, {standby, block1}, 0, Final, sending, false},
          Case{"restart reported", 150, 0, true, {standby, block1, restarting}, 0, Idle, flashing, false},
          Case{"flash written", 150, 0, true, {standby, block1, restarting}, 50, Idle, flashing, true},
          Case{"copy reported", 150, 1, true, {standby, block1, copied}, 0, Idle, sending, true},
          Case{"erase reported", 150, 2, true, {standby, block1, erased}, 0, Idle, sending, true},
          Case{"standby refused", 150, 0, true, {refused}, 0, Started, sending, true},
          Case{"block refused", 601, 0, true, {standby, refused}, 0, Blocks, sending, true},
          Case{"block taken after", 601, 0, true, {standby, refused, block1}, 0, Blocks, sending, false},
          Case{"final refused",
               150,
               0,
               true,
               {standby, block1, UpdateReply("00050002")},
               0,
               Final,
               sending,
               true}}) {
        SCOPED_TRACE(c.what);
        TfrmDownload fresh(session, files);
        files.path = QStringLiteral("/fw/QVN101.hex");
        files.bytes = QByteArray(c.length, 'x');
        fresh.cbRefuse->setCurrentIndex(c.actionIndex);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        fresh.bbtnFileOpenClick();
        if (c.started)
            fresh.bbtnDownloadClick();
        for (const QByteArray& reply : c.replies)
            session.ReFusing(reply);
        for (int tick = 0; tick < c.flashTicks; ++tick)
            session.Timer1Timer();
        ASSERT_EQ(session.state().UpdateStep, c.step);
        EXPECT_EQ(fresh.lbDonwST->text(), QString::fromLatin1(c.status));
        const bool resending = fresh.Timer2->isActive();
        const bool flashTicking = fresh.Timer1->isActive();
        fresh.Memo3->setFocus();
        QTest::keyClick(fresh.Memo3, Qt::Key_Escape);
        EXPECT_EQ(fresh.isVisible(), !c.escCloses);
        EXPECT_TRUE(session.isAttachedTo(fresh));
        if (c.escCloses)
            continue;
        EXPECT_EQ(fresh.Timer2->isActive(), resending);
        EXPECT_EQ(fresh.Timer1->isActive(), flashTicking);
        fresh.close();
        EXPECT_FALSE(fresh.isVisible()) << "the title bar closes it";
        EXPECT_TRUE(session.isAttachedTo(fresh));
        EXPECT_EQ(fresh.Timer2->isActive(), resending) << "closing leaves the resends running";
        EXPECT_EQ(fresh.Timer1->isActive(), flashTicking) << "closing leaves the flash progress running";
    }
}

// The disk: a file read whole, one too large refused before it is read, a missing one failed.
TEST(OperatorFirmwareFiles, ReadsWholeRefusesTooLargeAndFailsMissing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ABC100.hex"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("00FF0A0D"));
    file.close();

    OperatorFirmwareFiles disk;
    using Status = FirmwareFileSource::Read::Status;
    const FirmwareFileSource::Read whole = disk.read(path, 4);
    EXPECT_EQ(whole.status, Status::Ok);
    EXPECT_EQ(whole.bytes, QByteArray::fromHex("00FF0A0D"));
    const FirmwareFileSource::Read large = disk.read(path, 3);
    EXPECT_EQ(large.status, Status::TooLarge);
    EXPECT_TRUE(large.bytes.isEmpty());
    EXPECT_EQ(disk.read(dir.filePath(QStringLiteral("none.hex")), 4).status, Status::Failed);
}

// Reads path on a thread of its own, so that a read which never ends fails the test instead
// of hanging it: nothing when no answer came within the bound. A reader still waiting in
// open() for a writer of fifo is then let go by a writer that comes and goes.
std::optional<FirmwareFileSource::Read> ReadWithinBound(const QString& path, qint64 maxBytes,
                                                        const QString& fifo = {}) {
    auto answer = std::make_shared<std::promise<FirmwareFileSource::Read>>();
    std::future<FirmwareFileSource::Read> read = answer->get_future();
    std::thread([answer, path, maxBytes] {
        answer->set_value(OperatorFirmwareFiles().read(path, maxBytes));
    }).detach();
    if (read.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
        return read.get();
    if (!fifo.isEmpty()) {
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    }
    return std::nullopt;
}

// A firmware name on a device, a FIFO or a folder, itself or behind a link: refused at once,
// like a file that does not open. A link to a regular file is read through.
TEST(OperatorFirmwareFiles, OnlyARegularFileIsRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    QFile regular(at("ABC100.hex"));
    ASSERT_TRUE(regular.open(QIODevice::WriteOnly));
    regular.write("ABC");
    regular.close();
    ASSERT_TRUE(QFile::link(at("ABC100.hex"), at("LNK100.hex")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at("ZER100.hex")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), at("NUL100.hex")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(at("FIF100.hex")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(at("FIF100.hex"), at("FLN100.hex")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("DIR100.hex")));
    ASSERT_TRUE(QFile::link(at("gone.hex"), at("DNG100.hex")));

    using Status = FirmwareFileSource::Read::Status;
    struct Case {
        const char* name;
        Status status;
        QByteArray bytes;
    };
    for (const Case& c : {Case{"ABC100.hex", Status::Ok, "ABC"}, Case{"LNK100.hex", Status::Ok, "ABC"},
                          Case{"NUL100.hex", Status::Failed, {}}, Case{"DIR100.hex", Status::Failed, {}},
                          Case{"DNG100.hex", Status::Failed, {}}, Case{"FIF100.hex", Status::Failed, {}},
                          Case{"FLN100.hex", Status::Failed, {}}, Case{"ZER100.hex", Status::Failed, {}}}) {
        SCOPED_TRACE(c.name);
        const std::optional<FirmwareFileSource::Read> read =
            ReadWithinBound(at(c.name), 1000, at("FIF100.hex"));
        if (!read) {
            ADD_FAILURE() << "the read did not return";
            continue;
        }
        EXPECT_EQ(read->status, c.status);
        EXPECT_EQ(read->bytes, c.bytes);
    }
}

// The operator picks a link to a device: the open-failure message, nothing loaded.
TEST_F(DownloadDialogTest, ADeviceUnderAFirmwareNameIsRefusedWithTheOpenFailureMessage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NUL100.hex"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path));
    struct PickedOnDisk : OperatorFirmwareFiles {
        std::optional<QString> choose() override { return path; }
        QString path;
    } disk;
    disk.path = path;
    TfrmDownload picking(session, disk);
    picking.bbtnFileOpenClick();
    EXPECT_EQ(boxes.texts(), QStringList{FirmwareNameRuleMessage()});
    EXPECT_TRUE(picking.mmFile->toPlainText().isEmpty());
    EXPECT_EQ(picking.lblDataLen->text(), QStringLiteral("Length :  "));
    EXPECT_FALSE(session.hasFile());
}

} // namespace
} // namespace qvn::udp
