// The push button of every form: Enter and Return press it while it has the focus, and nothing
// else does.
#include "shared/forms/KeyButton.h"
#include "tests/support/Keyboard.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qvn {
namespace {

class KeyButtonTest : public ::testing::Test {
protected:
    KeyButtonTest() {
        edit->move(0, 0);
        button->move(0, 40);
    }

    QDialog dialog;
    QLineEdit* edit = new QLineEdit(&dialog);
    KeyButton* button = new KeyButton(QStringLiteral("접속 "), &dialog);
    QSignalSpy clicks{button, &QPushButton::clicked};
};

TEST_F(KeyButtonTest, KeysOnTheFocusedButton) {
    ASSERT_TRUE(test::ShowActive(dialog));
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    };
    const Case cases[] = {
        {Qt::Key_Return, Qt::NoModifier, 1},  {Qt::Key_Enter, Qt::KeypadModifier, 1},
        {Qt::Key_Space, Qt::NoModifier, 1},   {Qt::Key_Return, Qt::ControlModifier, 0},
        {Qt::Key_Return, Qt::AltModifier, 0}, {Qt::Key_A, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " modifiers " << c.modifiers);
        clicks.clear();
        button->setFocus();
        QTest::keyClick(button, c.key, c.modifiers);
        EXPECT_EQ(clicks.count(), c.clicks);
    }
    EXPECT_TRUE(dialog.isVisible());
}

// A key held down presses once; a disabled button is never pressed.
TEST_F(KeyButtonTest, HeldDownOrDisabled) {
    ASSERT_TRUE(test::ShowActive(dialog));
    button->setFocus();
    QTest::keyPress(button, Qt::Key_Return);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(button, &repeat);
    QTest::keyRelease(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);

    clicks.clear();
    button->setEnabled(false);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
}

// It is no default button: Enter in a field of its dialog presses nothing.
TEST_F(KeyButtonTest, EnterInAFieldPressesNothing) {
    ASSERT_TRUE(test::ShowActive(dialog));
    EXPECT_FALSE(button->autoDefault());
    EXPECT_FALSE(button->isDefault());
    edit->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(edit, key);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
} // namespace qvn
