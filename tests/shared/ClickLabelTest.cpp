// The label pressed like a button: Tab reaches it and marks it, Enter, Return or Space press it,
// a click presses it and leaves the focus where it was; disabled or hidden, nothing reaches it.
#include "shared/forms/ClickLabel.h"
#include "tests/support/Keyboard.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qvn {
namespace {

class ClickLabelTest : public ::testing::Test {
protected:
    ClickLabelTest() {
        auto* column = new QVBoxLayout(&dialog);
        column->addWidget(before);
        column->addWidget(label);
        column->addWidget(after);
    }

    QDialog dialog;
    QLineEdit* before = new QLineEdit(&dialog);
    ClickLabel* label = new ClickLabel(QStringLiteral("Mapping #1"), &dialog);
    QLineEdit* after = new QLineEdit(&dialog);
    QSignalSpy clicks{label, &ClickLabel::clicked};
};

TEST_F(ClickLabelTest, TabReachesAndMarksIt) {
    ASSERT_TRUE(test::ShowActive(dialog));
    before->setFocus();
    const QImage unmarked = label->grab().toImage();
    test::Press(Qt::Key_Tab);
    ASSERT_EQ(test::Focused(), label);
    EXPECT_NE(label->grab().toImage(), unmarked) << "no focus mark";
    test::Press(Qt::Key_Tab);
    EXPECT_EQ(test::Focused(), after);
    EXPECT_EQ(label->grab().toImage(), unmarked) << "the mark goes with the focus";
    test::Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(test::Focused(), label);
    EXPECT_EQ(clicks.count(), 0) << "reaching it presses nothing";
}

TEST_F(ClickLabelTest, KeysPressIt) {
    ASSERT_TRUE(test::ShowActive(dialog));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1}, {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},  {Qt::Key_Return, Qt::ControlModifier, 0},
        {Qt::Key_Space, Qt::AltModifier, 0}, {Qt::Key_A, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        clicks.clear();
        label->setFocus();
        QTest::keyClick(label, c.key, c.modifiers);
        EXPECT_EQ(clicks.count(), c.clicks);
    }

    // A key held down presses once.
    clicks.clear();
    QTest::keyPress(label, Qt::Key_Space);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(label, &repeat);
    QTest::keyRelease(label, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
}

// A click presses it and leaves the focus in the field; a press that ends outside it does not.
TEST_F(ClickLabelTest, ClickPressesItAndKeepsTheFocus) {
    ASSERT_TRUE(test::ShowActive(dialog));
    before->setFocus();
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(test::Focused(), before);
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mousePress(label, Qt::LeftButton);
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(clicks.count(), 1);
}

// Disabled, it is passed over by Tab and pressed by nothing; hidden, Tab passes over it too.
TEST_F(ClickLabelTest, DisabledOrHiddenIsPassedOver) {
    ASSERT_TRUE(test::ShowActive(dialog));
    label->setEnabled(false);
    before->setFocus();
    test::Press(Qt::Key_Tab);
    EXPECT_EQ(test::Focused(), after);
    QTest::mouseClick(label, Qt::LeftButton);
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);

    label->setEnabled(true);
    label->hide();
    before->setFocus();
    test::Press(Qt::Key_Tab);
    EXPECT_EQ(test::Focused(), after);
}

} // namespace
} // namespace qvn
