/*
 * Builds the main window's menu bar from a fixed table, then finds each menu and item again by
 * object name to fill a MainMenuItems struct for the handlers and the gating. The table gives each
 * entry's object name, caption and enabled state at start. BuildMainMenu copies those names onto
 * every QMenu and QAction it adds, and the lookups rely on each name being unique on the bar.
 * Calling it a second time on the same window would add a second set of menus under the same
 * names.
 */
#include "MainMenu.h"

#include <QMainWindow>
#include <QMenuBar>

#include <vector>

namespace qvn {

namespace {

struct ItemEntry {
    const char* name;
    const char* caption; // nullptr: a separator
    // The state at a fresh start only: the gating functions change it later on each event.
    bool enabled;
};

struct MenuEntry {
    const char* name;
    const char* caption;
    std::vector<ItemEntry> items;
};

// Captions keep their trailing blanks: they are the program's own texts.
const std::vector<MenuEntry>& menuEntries() {
    // A function-local static: the table is built on the first call and shared by every later
    // call.
    static const std::vector<MenuEntry> entries = {
        {"File1", "나가기 ", {{"N2", nullptr, true}, {"mExit", "종료 ", true}}},
        {"Access1",
         "접속 ",
         {{"mConnect", "연결하기 ", false},
          {"mDisconnect", "연결끊기 ", false},
          {"N1", nullptr, true},
          {"mLogin", "로그인 ", true},
          {"mLogout", "로그아웃 ", false}}},
        {"ools1",
         "조회/설정 ",
         {{"mAlarmManager", "알람 설정 ", false},
          {"mSystemOperation", "운용/알람 설정 ", false},
          {"mRectMansger", "정류유니트 관리 ", false},
          {"mSiteManager", "제어유니트 관리 ", false},
          {"N4", nullptr, true},
          {"mMeasurementSet", "계측값 설정 ", false},
          {"mDataTimeSet", "날짜/시간 설정 ", false},
          {"mIPSet", "IP 설정 ", false},
          {"mACLSet", "ACL 설정", false},
          {"N5", nullptr, true},
          {"mControllerReset", "제어보드 리셋 ", false},
          {"mFactoryInitial", "공장 초기화 ", false},
          {"mAlarmTest", "경보 시험 ", false}}},
        {"Log1",
         "이력 ",
         {{"mAlarmLog", "알람 이력 ", false},
          {"mDataLog", "데이터 이력 ", false},
          {"mEventLog", "이벤트 이력 ", false},
          {"mInitialLog", "이력 초기화 ", false}}},
        {"Help1", "홈페이지 ", {{"Velmora1", "벨모라 ", true}}},
    };
    return entries;
}

} // namespace

MainMenuItems BuildMainMenu(QMainWindow& window) {
    QMenuBar* bar = window.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Menus without mnemonics: "&" is not part of any caption.
    for (const MenuEntry& entry : menuEntries()) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(entry.caption));
        // Names are plain ASCII, so Latin-1 is enough; captions are Korean and need UTF-8.
        menu->setObjectName(QString::fromLatin1(entry.name));
        for (const ItemEntry& item : entry.items) {
            // A separator is a QAction too, so it also gets its entry's name (N1, N2, N4, N5) and
            // enabled state.
            QAction* action =
                item.caption ? menu->addAction(QString::fromUtf8(item.caption)) : menu->addSeparator();
            action->setObjectName(QString::fromLatin1(item.name));
            action->setEnabled(item.enabled);
        }
    }

    // findChild searches recursively, so it reaches actions inside the bar's menus. A name missing
    // from the table yields nullptr, and that struct member stays null.
    auto menu = [bar](const char* name) { return bar->findChild<QMenu*>(QString::fromLatin1(name)); };
    auto item = [bar](const char* name) { return bar->findChild<QAction*>(QString::fromLatin1(name)); };
    // Only the members assigned below are filled; none of the separators is kept in the struct.
    MainMenuItems m;
    m.File1 = menu("File1");
    m.mExit = item("mExit");
    m.Access1 = menu("Access1");
    m.mConnect = item("mConnect");
    m.mDisconnect = item("mDisconnect");
    m.mLogin = item("mLogin");
    m.mLogout = item("mLogout");
    m.ools1 = menu("ools1");
    m.mAlarmManager = item("mAlarmManager");
    m.mSystemOperation = item("mSystemOperation");
    m.mRectMansger = item("mRectMansger");
    m.mSiteManager = item("mSiteManager");
    m.mMeasurementSet = item("mMeasurementSet");
    m.mDataTimeSet = item("mDataTimeSet");
    m.mIPSet = item("mIPSet");
    m.mACLSet = item("mACLSet");
    m.mControllerReset = item("mControllerReset");
    m.mFactoryInitial = item("mFactoryInitial");
    m.mAlarmTest = item("mAlarmTest");
    m.Log1 = menu("Log1");
    m.mAlarmLog = item("mAlarmLog");
    m.mDataLog = item("mDataLog");
    m.mEventLog = item("mEventLog");
    m.mInitialLog = item("mInitialLog");
    m.Help1 = menu("Help1");
    m.Velmora1 = item("Velmora1");
    return m;
}

} // namespace qvn
