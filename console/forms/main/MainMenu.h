#pragma once

class QAction;
class QMenu;
class QMainWindow;

namespace qvn {

// The main window's menu, every item named as the handlers and the gating know it.
struct MainMenuItems {
    QMenu* File1 = nullptr;
    QAction* mExit = nullptr;

    QMenu* Access1 = nullptr;
    QAction* mConnect = nullptr;
    QAction* mDisconnect = nullptr;
    QAction* mLogin = nullptr;
    QAction* mLogout = nullptr;

    QMenu* ools1 = nullptr;
    QAction* mAlarmManager = nullptr;
    QAction* mSystemOperation = nullptr;
    QAction* mRectMansger = nullptr;
    QAction* mSiteManager = nullptr;
    QAction* mMeasurementSet = nullptr;
    QAction* mDataTimeSet = nullptr;
    QAction* mIPSet = nullptr;
    QAction* mACLSet = nullptr;
    QAction* mControllerReset = nullptr;
    QAction* mFactoryInitial = nullptr;
    QAction* mAlarmTest = nullptr;

    QMenu* Log1 = nullptr;
    QAction* mAlarmLog = nullptr;
    QAction* mDataLog = nullptr;
    QAction* mEventLog = nullptr;
    QAction* mInitialLog = nullptr;

    QMenu* Help1 = nullptr;
    QAction* Velmora1 = nullptr;
};

// Builds MainMenu1 on window's menu bar with the captions and the enabled states of a fresh start:
// only exit, login and the homepage item are enabled.
MainMenuItems BuildMainMenu(QMainWindow& window);

} // namespace qvn
