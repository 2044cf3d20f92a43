/*
 * Checks three behaviours of the settings dialog base: every way of closing runs the form's close
 * handler exactly once per opening, Enter or Return in a field clicks no button, and an exception
 * from the close handler reaches the notifier while the dialog still hides. CountingDialog builds
 * a line edit, a plain push button, an OK speed button without a modal result and a Cancel speed
 * button with one, and counts its FormClose runs. The fixture declares the notifier before the
 * dialog, so it is built before and destroyed after it.
 */
#include "shared/forms/SettingsDialog.h"
#include "shared/forms/SpeedButton.h"
#include "tests/support/RecordingNotifier.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace qvn {
namespace {

using test::RecordingNotifier;

// A settings form as the dialogs build theirs: a field, a plain push button, an OK without and
// a close button with a modal result. It counts its close handler's runs.
class CountingDialog : public SettingsDialog {
public:
    CountingDialog() : SettingsDialog("frmTest", QStringLiteral("설정 ")) {
        edit->setObjectName(QStringLiteral("edit"));
        plain->setObjectName(QStringLiteral("plain"));
        plain->move(0, 30);
        ok->move(0, 60);
        cancel->move(0, 90);
        // With closeInHandler set, one click closes the dialog twice, once from the handler's
        // reject and once from the Cancel result; the count must still come out as 1.
        cancel->onClick([this] {
            if (closeInHandler)
                reject();
        });
    }

    int closes = 0;
    bool closeInHandler = false;
    bool throwOnClose = false;
    // These members are initialised after the base, each parented to the dialog, which owns and
    // deletes them.
    QLineEdit* edit = new QLineEdit(this);
    QPushButton* plain = new QPushButton(QStringLiteral("plain"), this);
    SpeedButton* ok = new SpeedButton("bbtOK", QStringLiteral("설정"), this);
    SpeedButton* cancel = new SpeedButton("bbtCancel", QStringLiteral("닫기"), this, ModalResult::Cancel);

    void FormClose() override {
        ++closes;
        if (throwOnClose)
            throw std::runtime_error("close failed");
    }
};

class SettingsDialogTest : public ::testing::Test {
protected:
    RecordingNotifier notifier;
    CountingDialog dialog;
};

TEST_F(SettingsDialogTest, EveryWayOfClosingRunsTheCloseHandlerOnce) {
    struct Way {
        const char* name;
        std::function<void(CountingDialog&)> close;
    };
    // The same dialog is reused for every way: it is shown again each round and its count is reset
    // to 0.
    const Way ways[] = {
        {"button with a modal result",
         [](CountingDialog& d) { QTest::mouseClick(d.cancel, Qt::LeftButton); }},
        {"handler closing under a modal result",
         [](CountingDialog& d) {
             d.closeInHandler = true;
             QTest::mouseClick(d.cancel, Qt::LeftButton);
             d.closeInHandler = false;
         }},
        {"Esc", [](CountingDialog& d) { QTest::keyClick(d.edit, Qt::Key_Escape); }},
        {"title bar", [](CountingDialog& d) { d.close(); }},
        {"reject", [](CountingDialog& d) { d.reject(); }},
        {"accept", [](CountingDialog& d) { d.accept(); }},
        {"done", [](CountingDialog& d) { d.done(7); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        dialog.closes = 0;
        dialog.show();
        way.close(dialog);
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(dialog.closes, 1);
        // A second close of the same opening does not run it again.
        dialog.reject();
        EXPECT_EQ(dialog.closes, 1);
    }
}

TEST_F(SettingsDialogTest, EnterInAFieldClicksNothing) {
    QSignalSpy plainClicks(dialog.plain, &QPushButton::clicked);
    QSignalSpy okClicks(dialog.ok, &QPushButton::clicked);
    dialog.show();
    // Checked after show(), and the check covers the speed buttons as well as the plain push
    // button.
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->autoDefault()) << button->objectName().toStdString();
        EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
    }
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(dialog.edit, key);
        // The key goes to the dialog too, where QDialog's own key handling could otherwise press a
        // default button.
        QTest::keyClick(&dialog, key);
    }
    // Even a button the form made default on purpose is not clicked by Enter.
    dialog.plain->setDefault(true);
    QTest::keyClick(dialog.edit, Qt::Key_Return);
    EXPECT_EQ(plainClicks.count(), 0);
    EXPECT_EQ(okClicks.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.closes, 0);
}

TEST_F(SettingsDialogTest, AFailingCloseHandlerIsShownAndTheDialogStillCloses) {
    dialog.throwOnClose = true;
    dialog.show();
    QTest::mouseClick(dialog.cancel, Qt::LeftButton);
    EXPECT_TRUE(dialog.isHidden());
    // The runtime_error's message is expected as the only notifier text.
    EXPECT_EQ(notifier.texts(), QStringList{QStringLiteral("close failed")});
}

} // namespace
} // namespace qvn
