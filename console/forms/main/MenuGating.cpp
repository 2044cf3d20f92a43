/*
 * Enables and disables the main menu's items as events arrive: login, connect, each decoded block
 * 0, disconnect and logout. Each function touches only the items it names, so an item's state is
 * whatever the last function naming it left. GateOnDisconnect and GateOnLogout both end in
 * GateOffCommands, which leaves mConnect, mLogin, mLogout, mExit, mACLSet and the picture as they
 * were.
 */
#include "MenuGating.h"

#include <QAction>
#include <QWidget>

#include <initializer_list>

namespace qvn {

namespace {

// Every pointer in the list is dereferenced unchecked, so each must be non-null.
void setEnabled(std::initializer_list<QAction*> items, bool enabled) {
    for (QAction* item : items)
        item->setEnabled(enabled);
}

} // namespace

// The ACL item and the count picture keep their state.
void GateOffCommands(MainMenuItems& m) {
    setEnabled({m.mDisconnect, m.mRectMansger, m.mMeasurementSet, m.mDataTimeSet, m.mIPSet, m.mSiteManager,
                m.mAlarmManager, m.mSystemOperation, m.mControllerReset, m.mAlarmLog, m.mDataLog, m.mEventLog,
                m.mInitialLog, m.mFactoryInitial, m.mAlarmTest},
               false);
}

void GateOnLogin(MainMenuItems& m) {
    setEnabled({m.mConnect, m.mLogout}, true);
    setEnabled({m.mLogin, m.mDisconnect}, false);
}

void GateOnConnect(MainMenuItems& m) {
    m.mDisconnect->setEnabled(true);
    m.mConnect->setEnabled(false);
}

void GateOnStatusBlock(MainMenuItems& m, QWidget& image1, bool serialLink, int operatorLevel) {
    setEnabled({m.mSystemOperation, m.mRectMansger, m.mSiteManager, m.mAlarmManager}, true);
    if (!serialLink)
        return;
    setEnabled({m.mDataTimeSet, m.mIPSet, m.mControllerReset, m.mAlarmLog, m.mDataLog, m.mEventLog}, true);
    // Level 2 enables all four of these items and the picture; level 1 adds only the alarm test
    // and the picture. Any other level, such as 0, takes these off again.
    switch (operatorLevel) {
    case 2:
        setEnabled({m.mMeasurementSet, m.mFactoryInitial, m.mAlarmTest, m.mInitialLog}, true);
        image1.setEnabled(true);
        break;
    case 1:
        m.mAlarmTest->setEnabled(true);
        image1.setEnabled(true);
        break;
    default:
        // mEventLog was just enabled above, so below level 1 the event log stays off while the
        // alarm and data logs stay on.
        setEnabled({m.mEventLog, m.mMeasurementSet, m.mFactoryInitial, m.mAlarmTest}, false);
        image1.setEnabled(false);
        break;
    }
}

void GateOnDisconnect(MainMenuItems& m) {
    m.mConnect->setEnabled(true);
    GateOffCommands(m);
}

void GateOnLogout(MainMenuItems& m) {
    m.mLogin->setEnabled(true);
    setEnabled({m.mConnect, m.mLogout}, false);
    GateOffCommands(m);
}

} // namespace qvn
