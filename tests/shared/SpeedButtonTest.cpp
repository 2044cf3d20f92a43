#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "tests/support/RecordingNotifier.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QTest>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qvn {
namespace {

using test::RecordingNotifier;

// A dialog with one spin field and one speed button whose handler reads the field.
class SpeedButtonTest : public ::testing::Test {
protected:
    SpeedButton* makeButton(ModalResult result) {
        auto* button = new SpeedButton("bbtOK", QStringLiteral("설정"), &dialog, result);
        button->move(0, 40);
        return button;
    }

    RecordingNotifier notifier;
    QDialog dialog;
    SpinField* field = new SpinField("mskFLV", SpinField::Kind::Decimal, &dialog);
};

// The operator types beyond the maximum and clicks: the handler gets the typed text, because
// the field never lost the focus.
TEST_F(SpeedButtonTest, TakesNoFocusSoTheFieldKeepsItsTypedText) {
    field->setRange(43, 60);
    SpeedButton* button = makeButton(ModalResult::None);
    QString read;
    button->onClick([&] { read = field->text(); });
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    QTest::keyClicks(field, QStringLiteral("70"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(read, QStringLiteral("70"));
    EXPECT_TRUE(field->hasFocus());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(button->isFlat());
}

// The handler runs with the dialog still open; a modal result then ends it, also when the
// handler failed, whose error is shown first.
TEST_F(SpeedButtonTest, AModalResultEndsTheDialogAfterTheHandler) {
    struct Case {
        ModalResult result;
        bool throws;
        bool open;
        int code;
    };
    for (const Case& c : {
             Case{ModalResult::Ok, false, false, QDialog::Accepted},
             Case{ModalResult::Cancel, false, false, QDialog::Rejected},
             Case{ModalResult::Cancel, true, false, QDialog::Rejected},
             Case{ModalResult::Ok, true, false, QDialog::Accepted},
             Case{ModalResult::None, true, true, -1},
             Case{ModalResult::None, false, true, -1},
         }) {
        SCOPED_TRACE(testing::Message() << "result " << int(c.result) << (c.throws ? " throwing" : ""));
        notifier.clear();
        dialog.setResult(-1);
        SpeedButton* button = makeButton(c.result);
        bool openInHandler = false;
        button->onClick([&] {
            openInHandler = dialog.isVisible();
            if (c.throws)
                throw std::runtime_error("'abc' is not a valid floating point value");
        });
        dialog.show();

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(openInHandler);
        EXPECT_EQ(dialog.isVisible(), c.open);
        EXPECT_EQ(dialog.result(), c.code);
        const QList<RecordingNotifier::Box> error{
            {Notifier::Kind::Error, QStringLiteral("'abc' is not a valid floating point value")}};
        EXPECT_EQ(notifier.boxes(), c.throws ? error : QList<RecordingNotifier::Box>{});
        delete button;
    }
}

// Flat at rest, framed under the mouse: with no frame ever it would read as a label.
TEST_F(SpeedButtonTest, ShowsAFrameWhileTheMouseIsOverIt) {
    SpeedButton* button = makeButton(ModalResult::None);
    EXPECT_TRUE(button->isFlat());
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    EXPECT_FALSE(button->isFlat());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_TRUE(button->isFlat());
}

} // namespace
} // namespace qvn
