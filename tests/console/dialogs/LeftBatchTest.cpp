// A batch belongs to the dialog whose OK started it. The operator leaves the operating dialog while
// its batch is being written, then opens another dialog and leaves it at once, pressing nothing in
// it: the batch writes every register, nothing else goes out between its writes, and its box
// shows once; polling resumes after it. For every dialog, every usual way of closing, on both links.
#include "SettingsDialogTable.h"

namespace qvn {
namespace {

using test::SettingsDialogCase;

class LeftBatchTest : public test::SettingsDialogsFixture,
                      public ::testing::WithParamInterface<SettingsDialogCase> {
protected:
    // The operating dialog of the link, three items ticked and set, then left by "나가기 ": the
    // first of its writes is on the link.
    void leaveTheOperatingDialogWriting(quint8 link) {
        restart(link);
        std::unique_ptr<QDialog> operating(link == ConnSerial ? static_cast<QDialog*>(new TfrmPoint_Setting(*form))
                                                              : new TfrmTCP_Alarm_Point(*form));
        operating->show();
        for (const char* box : {"ckbFLV", "ckbEQV", "ckbTC_Cell"})
            tick(*operating, box);
        ok(*operating);
        ASSERT_TRUE(form->WritesPending());
        ASSERT_EQ(takeWrites().size(), 1);
        click(*operating, "BitBtnCancel");
        ASSERT_TRUE(operating->isHidden());
    }
};

TEST_P(LeftBatchTest, ClosingADialogThatStartedNoBatchLeavesTheRunningOneToItsEnd) {
    const SettingsDialogCase& c = GetParam();
    const std::pair<const char*, std::function<void(QDialog&)>> ways[] = {
        {"title bar", [](QDialog& d) { d.close(); }},
        {"Esc", [](QDialog& d) { d.reject(); }},
    };
    for (const quint8 link : {ConnSerial, ConnTcp}) {
        for (const auto& [way, close] : ways) {
            SCOPED_TRACE(::testing::Message() << way << (link == ConnSerial ? ", serial" : ", TCP"));
            ASSERT_NO_FATAL_FAILURE(leaveTheOperatingDialogWriting(link));
            {
                // As its opener leaves it: on the serial link it holds the link.
                if (link == ConnSerial)
                    form->state.RectMode = rect_mode::DialogOwnsLink;
                std::unique_ptr<QDialog> other(c.made.create(*form));
                other->show();
                close(*other);
            }
            // The scheduler's turns go on between the echoes, each echo well within its wait: none
            // may put a request between them.
            QList<RegisterWrite> written;
            for (int echoes = 0; echoes < 10 && form->WritesPending(); ++echoes) {
                for (int tick = ticksLeftInTheWait() / 2; tick > 0; --tick)
                    tickTimer1();
                echo();
                written += takeWrites();
            }
            EXPECT_EQ(written.size(), 2) << "the rest of the batch";
            EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll) << "polling resumes after the batch";
            EXPECT_EQ(form->state.SendNow, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, LeftBatchTest, ::testing::ValuesIn(test::SettingsDialogs),
                         [](const ::testing::TestParamInfo<SettingsDialogCase>& info) {
                             return test::CaseName(info.param.what);
                         });

} // namespace
} // namespace qvn
