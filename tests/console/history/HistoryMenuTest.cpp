// The history menu of the main window: which items the status reads enable by link and level,
// which window each opens, and the legend window of the alarm and data log window.
#include "HistoryFixture.h"
#include "shared/forms/u_HistList.h"
#include "shared/forms/u_hist.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace qvn {
namespace {

class HistoryMenuTest : public test::HistoryFixture, public ::testing::Test {
protected:
    // A decoded block 0 as the dispatcher hands it on.
    void statusBlock() {
        form->state.ReadBlockIndex = 0;
        form->state.ReplyFunction = FC_READ_INPUT;
        form->state.RecvData = "\xfe" + QByteArray(254, '\0');
        form->dispatcher.DispatchReply();
    }

    // The four items enabled, by name.
    QStringList enabledItems() const {
        QStringList names;
        for (QAction* item :
             {form->menu.mAlarmLog, form->menu.mDataLog, form->menu.mEventLog, form->menu.mInitialLog})
            if (item->isEnabled())
                names << item->objectName();
        return names;
    }

    // Triggers item; returns the modal window it opened (closed again at once), or empty.
    QString trigger(QAction* item) {
        QString opened;
        QTimer::singleShot(0, [&] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                opened = window->objectName();
                whileOpen = form->state;
                if (auto* history = qobject_cast<HistoryWindow*>(window))
                    history->bbtClose->click();
                else
                    window->close();
            }
        });
        item->trigger();
        QCoreApplication::processEvents();
        return opened;
    }

    MainState whileOpen;
};

TEST_F(HistoryMenuTest, StatusReadsEnableTheHistoryItemsBySerialLinkAndLevel) {
    struct Case {
        quint8 link;
        int level;
        QStringList enabled;
    };
    const Case cases[] = {
        {ConnSerial, 0, {"mAlarmLog", "mDataLog"}},
        {ConnSerial, 1, {"mAlarmLog", "mDataLog", "mEventLog"}},
        {ConnSerial, 2, {"mAlarmLog", "mDataLog", "mEventLog", "mInitialLog"}},
        {ConnTcp, 2, {}},
    };
    for (const Case& c : cases) {
        // A fresh window: the items keep what earlier status reads enabled.
        form = std::make_unique<TMain_Form>(TMain_Form::Links{std::make_unique<test::FakeSerialPort>(),
                                                              std::make_unique<test::FakeTcpClient>()});
        form->state.ConnMode = c.link;
        form->state.OperatorLevel = c.level;
        EXPECT_TRUE(enabledItems().isEmpty());
        statusBlock();
        EXPECT_EQ(enabledItems(), c.enabled) << int(c.link) << " level " << c.level;
    }
}

TEST_F(HistoryMenuTest, EachItemOpensItsWindow) {
    struct Case {
        QAction* item;
        const char* window;
        int kind;
        quint8 mode;
    };
    const Case cases[] = {
        {form->menu.mAlarmLog, "frmHistory", 1, rect_mode::HistoryCount},
        {form->menu.mDataLog, "frmHistory", 2, rect_mode::HistoryCount},
        {form->menu.mEventLog, "frmEventHistory", 3, rect_mode::HistoryCount},
        {form->menu.mInitialLog, "frmInitial", 0, rect_mode::HistoryClear},
    };
    for (const Case& c : cases) {
        form->state.RectMode = rect_mode::Poll;
        c.item->setEnabled(true);
        EXPECT_EQ(trigger(c.item), QString::fromLatin1(c.window));
        EXPECT_EQ(whileOpen.RectMode, c.mode) << c.window;
        if (c.kind != 0) {
            EXPECT_EQ(whileOpen.HistoryKind, c.kind);
            EXPECT_EQ(whileOpen.HistoryActive, 1);
            EXPECT_EQ(whileOpen.AutoRequest, 1);
        }
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll) << "closing gives the link back";
    }
    // The watchdog runs from the first opening on, for good.
    EXPECT_TRUE(form->HistoryWatchdog->isActive());

    form->state.LoggedIn = 0;
    for (const Case& c : cases)
        EXPECT_TRUE(trigger(c.item).isEmpty()) << "no window without a login";
}

// The legend is one window, shown over the history window that asks for it.
TEST_F(HistoryMenuTest, LegendIsTheSameWindowEachTime) {
    CreateForm(Forms().frmHistList);
    const QPointer<TfrmHistList> legend = Forms().frmHistList;
    auto* first = qobject_cast<TfrmHistory*>(form->beginHistory(history_kind::Alarm));
    ASSERT_NE(first, nullptr);
    first->show();
    first->BitBtn2->click();
    EXPECT_TRUE(legend->isVisible());
    EXPECT_EQ(legend->parentWidget(), first);
    first->bbtClose->click();

    auto* second = qobject_cast<TfrmHistory*>(form->beginHistory(history_kind::Data));
    second->show();
    second->BitBtn2->click();
    EXPECT_EQ(Forms().frmHistList.data(), legend.data());
    EXPECT_EQ(legend->parentWidget(), second);
    second->bbtClose->click();
}

} // namespace
} // namespace qvn
