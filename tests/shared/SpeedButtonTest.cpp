#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "tests/support/Keyboard.h"
#include "tests/support/RecordingNotifier.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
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
TEST_F(SpeedButtonTest, ClickTakesNoFocusSoTheFieldKeepsItsTypedText) {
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
    EXPECT_FALSE(test::TakesFocusOnClick(*button));
    EXPECT_TRUE(button->isFlat());
}

// The keyboard's way to the button reads the field as a click does: Tab onto it is not leaving
// the field, so the handler gets the typed text, and Enter, Return or Space presses it. Tab onto
// anything else still brings the text into the range.
TEST_F(SpeedButtonTest, TabThenEnterOrSpaceReadsTheTypedTextAsAClickDoes) {
    field->setRange(43, 60);
    SpeedButton* button = makeButton(ModalResult::None);
    auto* other = new QLineEdit(&dialog);
    other->move(0, 80);
    QString read;
    int presses = 0;
    button->onClick([&] {
        read = field->text();
        ++presses;
    });
    ASSERT_TRUE(test::ShowActive(dialog));
    // The chain runs field, button, other: Tab goes to the button, Shift+Tab to the other field.
    struct Case {
        QWidget* next;
        Qt::KeyboardModifiers tab;
        Qt::Key key;
        const char* read; // by the handler; empty when the button was not pressed
        const char* shown;
    };
    const Case cases[] = {
        {button, Qt::NoModifier, Qt::Key_Return, "70", "70"},
        {button, Qt::NoModifier, Qt::Key_Enter, "70", "70"},
        {button, Qt::NoModifier, Qt::Key_Space, "70", "70"},
        {other, Qt::ShiftModifier, Qt::Key_Return, "", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.next == button ? "button" : "other field") << ", key " << c.key);
        read.clear();
        presses = 0;
        field->setText(QStringLiteral("50"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("70"));
        test::Press(Qt::Key_Tab, c.tab);
        ASSERT_EQ(test::Focused(), c.next);
        test::Press(c.key);
        EXPECT_EQ(read, QString::fromLatin1(c.read));
        EXPECT_EQ(presses, c.next == button ? 1 : 0);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
    }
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

// Framed too while it has the keyboard focus: the operator sees which button Enter presses.
TEST_F(SpeedButtonTest, ShowsAFrameWhileItHasTheFocus) {
    SpeedButton* button = makeButton(ModalResult::None);
    ASSERT_TRUE(test::ShowActive(dialog));
    field->setFocus();
    EXPECT_TRUE(button->isFlat());
    test::Press(Qt::Key_Tab);
    ASSERT_EQ(test::Focused(), button);
    EXPECT_FALSE(button->isFlat());
    test::Press(Qt::Key_Tab);
    ASSERT_EQ(test::Focused(), field);
    EXPECT_TRUE(button->isFlat());
}

} // namespace
} // namespace qvn
