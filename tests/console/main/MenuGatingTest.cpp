/*
 * Checks which main-menu items end up enabled after each sequence of session events. BuildMainMenu
 * fills a window's menu bar and returns the item handles that the GateOn functions switch. Each
 * case applies its events to a fresh menu and to a standalone Image1 widget. It then compares the
 * enabled set that enabledItems reads back from the menu bar against the expected names.
 */
#include "console/forms/main/MenuGating.h"
#include "tests/support/QtPrinters.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace qvn {
namespace {

// The enabled items of the menu, by name, sorted.
QStringList enabledItems(QMainWindow& window, const QWidget& image1) {
    QStringList names;
    // Separators, submenu headers and unnamed actions are skipped, so only named leaf items are
    // compared.
    for (QAction* action : window.menuBar()->findChildren<QAction*>())
        if (!action->isSeparator() && !action->menu() && action->isEnabled() &&
            !action->objectName().isEmpty())
            names << action->objectName();
    // Image1 is a widget outside the menu bar, so its state is added by hand under that name.
    if (image1.isEnabled())
        names << QStringLiteral("Image1");
    // Sorting makes the result independent of findChildren's order, which is why expected lists
    // are sorted too.
    names.sort();
    return names;
}

// The list is taken by value, so sorting never touches the shared constant lists below.
QStringList sorted(QStringList names) {
    names.sort();
    return names;
}

// AnyLinkItems are enabled by a status block on either link, SerialItems only on the serial link,
// and Session through any connected login.
const QStringList AnyLinkItems{"mAlarmManager", "mRectMansger", "mSiteManager", "mSystemOperation"};
const QStringList SerialItems{"mAlarmLog", "mControllerReset", "mDataLog", "mDataTimeSet", "mIPSet"};
const QStringList Session{"Velmora1", "mDisconnect", "mExit", "mLogout"};

TEST(MenuGating, EachEventSequenceEnablesItsItems) {
    struct Case {
        const char* what;
        std::function<void(MainMenuItems&, QWidget&)> events;
        QStringList enabled;
    };
    const Case cases[] = {
        {"start", [](MainMenuItems&, QWidget&) {}, {"Image1", "Velmora1", "mExit", "mLogin"}},
        {"login",
         [](MainMenuItems& m, QWidget&) { GateOnLogin(m); },
         {"Image1", "Velmora1", "mConnect", "mExit", "mLogout"}},
        {"login, connect",
         [](MainMenuItems& m, QWidget&) {
             GateOnLogin(m);
             GateOnConnect(m);
         },
         {"Image1", "Velmora1", "mDisconnect", "mExit", "mLogout"}},
        {"guest on serial",
         [](MainMenuItems& m, QWidget& image1) {
             GateOnLogin(m);
             GateOnConnect(m);
             // The third argument is true for the serial link, as the TCP case passes false. The
             // fourth is the level: 0 leaves Image1 disabled, and 1 or 2 re-enable it.
             GateOnStatusBlock(m, image1, true, 0);
         },
         Session + AnyLinkItems + SerialItems},
        {"admin on serial",
         [](MainMenuItems& m, QWidget& image1) {
             GateOnLogin(m);
             GateOnConnect(m);
             GateOnStatusBlock(m, image1, true, 1);
         },
         Session + AnyLinkItems + SerialItems + QStringList{"mEventLog", "mAlarmTest", "Image1"}},
        {"super on serial",
         [](MainMenuItems& m, QWidget& image1) {
             GateOnLogin(m);
             GateOnConnect(m);
             GateOnStatusBlock(m, image1, true, 2);
         },
         Session + AnyLinkItems + SerialItems +
             QStringList{"mEventLog", "mAlarmTest", "Image1", "mMeasurementSet", "mFactoryInitial",
                         "mInitialLog"}},
        {"super on TCP",
         [](MainMenuItems& m, QWidget& image1) {
             GateOnLogin(m);
             GateOnConnect(m);
             // On TCP even level 2 enables no SerialItems, only AnyLinkItems and Image1.
             GateOnStatusBlock(m, image1, false, 2);
         },
         Session + AnyLinkItems + QStringList{"Image1"}},
        {"super on serial, then disconnect",
         [](MainMenuItems& m, QWidget& image1) {
             GateOnLogin(m);
             GateOnConnect(m);
             GateOnStatusBlock(m, image1, true, 2);
             // Disconnect drops every status-gated item and offers mConnect again, while the login
             // items stay.
             GateOnDisconnect(m);
         },
         {"Image1", "Velmora1", "mConnect", "mExit", "mLogout"}},
        {"super on serial, then logout",
         [](MainMenuItems& m, QWidget& image1) {
             GateOnLogin(m);
             GateOnConnect(m);
             GateOnStatusBlock(m, image1, true, 2);
             GateOnLogout(m);
         },
         {"Image1", "Velmora1", "mExit", "mLogin"}},
        {"guest on serial disables the count picture",
         [](MainMenuItems& m, QWidget& image1) {
             GateOnLogin(m);
             GateOnStatusBlock(m, image1, true, 0);
             // Logout does not re-enable Image1, so the widget's disabled state persists past the
             // session.
             GateOnLogout(m);
         },
         {"Velmora1", "mExit", "mLogin"}},
    };
    for (const Case& c : cases) {
        // Each case gets a new window and widget, so no enabled state carries over between cases.
        QMainWindow window;
        QWidget image1;
        MainMenuItems menu = BuildMainMenu(window);
        c.events(menu, image1);
        EXPECT_EQ(enabledItems(window, image1), sorted(c.enabled)) << c.what;
    }
}

// The ACL item is enabled by block 1 alone and keeps its state through disconnect and logout.
TEST(MenuGating, AclItemSurvivesDisconnectAndLogout) {
    QMainWindow window;
    QWidget image1;
    MainMenuItems menu = BuildMainMenu(window);
    // This is set directly, since no GateOn call in this test enables it.
    menu.mACLSet->setEnabled(true);
    GateOnDisconnect(menu);
    GateOnLogout(menu);
    EXPECT_TRUE(menu.mACLSet->isEnabled());
}

} // namespace
} // namespace qvn
