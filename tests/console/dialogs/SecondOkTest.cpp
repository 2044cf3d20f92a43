// A dialog's OK while the batch of a dialog closed earlier still runs (the operator left the
// first dialog during its echoes and opened another): it sends nothing and says so, the first
// batch's box then says it is that earlier setting's result, and once it has shown the OK goes
// out. For every dialog that writes to the controller, a batch or a record.
#include "SettingsDialogTable.h"
#include "console/core/WriteHold.h"
#include "tests/console/SettingBoxes.h"

namespace qvn {
namespace {

using test::SettingsDialogCase;

class SecondOkTest : public test::SettingsDialogsFixture,
                     public ::testing::WithParamInterface<SettingsDialogCase> {
protected:
    // The batch of a dialog closed while it runs: float voltage 54.0 V, its echo not come yet.
    void leaveABatchRunning() {
        form->state.RegWriteQueue.begin();
        form->QueueWrite(49, 540);
        ASSERT_TRUE(form->StartWrites());
        form->giveLinkBack();
        serial->written.clear();
        tcp->written.clear();
    }
    QList<QByteArray> frames() const { return serial->written + tcp->written; }
    void pressOk(QDialog& dialog, const char* ok) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(ok)), Qt::LeftButton);
    }

    // The dialog's OK while the earlier setting runs sends nothing and says so; the earlier
    // setting's result (earlierResult) then says whose it is, and pressed again the OK goes out.
    void expectRefusedUntil(const SettingsDialogCase& c, const std::function<void()>& earlierResult) {
        std::unique_ptr<QDialog> dialog(c.made.create(*form));
        dialog->show();
        c.choose(*dialog);
        pressOk(*dialog, c.ok);
        EXPECT_TRUE(frames().isEmpty());
        EXPECT_EQ(boxes.texts(), QStringList{test::StillBeingWritten});

        earlierResult();
        EXPECT_EQ(boxes.texts(),
                  (QStringList{test::StillBeingWritten, test::EarlierSettings(test::SettingSuccess)}));
        EXPECT_FALSE(form->WritesPending());

        boxes.clear();
        c.choose(*dialog);
        pressOk(*dialog, c.ok);
        EXPECT_FALSE(frames().isEmpty());
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(QStringLiteral(" | ")).toStdString();
    }
};

TEST_P(SecondOkTest, SaysItWasNotSentAndTheEarlierBatchsBoxSaysWhoseItIs) {
    const SettingsDialogCase& c = GetParam();
    if (c.sendsTo != test::SendsTo::Controller)
        GTEST_SKIP() << "keeps its setting in the console";
    restart(c.link);
    leaveABatchRunning();
    expectRefusedUntil(c, [this] {
        EXPECT_EQ(startedBatch(), (QList<RegisterWrite>{{49, 540}})) << "the running batch is untouched";
        echo(); // the earlier batch's last echo
    });
}

INSTANTIATE_TEST_SUITE_P(EverySettingsDialog, SecondOkTest, ::testing::ValuesIn(test::SettingsDialogs),
                         [](const ::testing::TestParamInfo<SettingsDialogCase>& info) {
                             return test::CaseName(info.param.what);
                         });

// A record a dialog sent waits for its acknowledgement (a slow link): any setting's OK meanwhile
// is refused as during a batch, the record's box then says whose result it is, and after it the
// OK goes out. Sent on top of the record, the new setting would take the record's answer.
TEST_P(SecondOkTest, WhileARecordAwaitsItsAcknowledgementSaysItWasNotSent) {
    const SettingsDialogCase& c = GetParam();
    if (c.sendsTo != test::SendsTo::Controller)
        GTEST_SKIP() << "keeps its setting in the console";
    restart(c.link);
    form->SendRecordFrame(QByteArray::fromHex("014100020103")); // the alarm log's clear
    serial->written.clear();
    tcp->written.clear();
    expectRefusedUntil(c, [this] { acknowledgeRecord(); });
}

// A batch that the link cuts short after an OK was refused: its failure box says whose it is.
TEST_F(SecondOkTest, EarlierBatchCutShortSaysWhoseFailureItIs) {
    restart(ConnTcp);
    leaveABatchRunning();
    TfrmTCP_Alarm_Point dialog(*form);
    dialog.show();
    tick(dialog, "ckbEQV");
    ok(dialog);
    form->EndWritesOnLinkLoss();
    EXPECT_EQ(boxes.texts(),
              (QStringList{test::StillBeingWritten, test::EarlierSettings(test::SettingFailure)}));
    EXPECT_TRUE(ticked(dialog, "ckbEQV")) << "the refused OK keeps its ticks";
}

// Without a refusal the result box reads as it always has.
TEST_F(SecondOkTest, BatchWithoutARefusalShowsItsPlainBox) {
    restart(ConnSerial);
    leaveABatchRunning();
    echo();
    EXPECT_EQ(boxes.texts(), QStringList{test::SettingSuccess});
}

} // namespace
} // namespace qvn
