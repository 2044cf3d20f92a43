/*
 * Builds the alarm mask dialog: one check list per group in GroupLists order, filled with the
 * group's alarm names and ticked from the last status reply, where bit n of word g ticks item n of
 * list g. OK folds the ticks back into five masks and leaves their payload in AlarmSetData for the
 * scheduler, unless the operator session has changed since the dialog opened.
 */
#include "Alarm_Define.h"

#include "shared/forms/SpeedButton.h"
#include "udpconsole/forms/main/Main.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace qvn::udp {

namespace {

// Object name and caption of one group's list, as Latin-1 text.
struct GroupList {
    const char* name;
    const char* caption;
};

// In group order; the status reply's setting words S0 to S4 carry the masks in the same order.
constexpr GroupList GroupLists[AlarmGroupCount] = {
    {"CkListBox_AC", "AC Alarm"},   {"CkListBox_DC", "DC Alarm"},     {"CkListBox_Batt", "BATT Alarm"},
    {"CkListBox_Env", "ENV Alarm"}, {"CkListBox_Rect", "RECT Alarm"},
};

} // namespace

TfrmAlarmDefine::TfrmAlarmDefine(TMain_Form& mainForm, QWidget* parent)
    : SettingsDialog("frmAlarmDefine", QStringLiteral("알람 설정 "), parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {
    auto* lists = new QHBoxLayout;
    // List g goes into checkLists[g], the index tickFromStatus and tickedMasks use for
    // SettingWords[g] and masks[g].
    for (int g = 0; g < AlarmGroupCount; ++g) {
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(QString::fromLatin1(GroupLists[g].caption), this));
        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(GroupLists[g].name));
        checkLists[size_t(g)] = list;
        column->addWidget(list);
        lists->addLayout(column);
    }

    auto* ok = new SpeedButton("BitBtnOK", QStringLiteral("설정 "), this);
    ok->onClick(this, &TfrmAlarmDefine::BitBtnOKClick);
    auto* cancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    cancel->onClick(this, &TfrmAlarmDefine::BitBtnCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* page = new QVBoxLayout(this);
    page->addLayout(lists);
    page->addLayout(buttons);

    // Names come first: ticking walks each list's items, and the sizing below depends on their
    // rows and widths.
    AlarmBase_Display();
    tickFromStatus();
    // Each list as wide as its longest name and as tall as the longest group: no scroll bars.
    int rows = 0;
    // Every list gets the tallest group's row count; groups of 8 and 12 items make every list 12
    // rows high.
    for (QListWidget* list : checkLists)
        rows = qMax(rows, list->count());
    for (QListWidget* list : checkLists) {
        const int frame = 2 * list->frameWidth();
        list->setFixedSize(list->sizeHintForColumn(0) + frame + 24,
                           list->sizeHintForRow(0) * rows + frame + 4);
    }
    resize(minimumSizeHint());
}

void TfrmAlarmDefine::AlarmBase_Display() {
    const AlarmNameTable names = BuildAlarmNameTable();
    for (AlarmGroup group : AlarmGroups) {
        QListWidget* list = checkLists[size_t(AlarmGroupIndex(group))];
        // Clearing first lets a second call rebuild the list without appending its names again.
        list->clear();
        // AlarmLastIndex is inclusive: a last index of 7 gives eight items, bits 0 to 7.
        for (int n = 0; n <= AlarmLastIndex(group); ++n) {
            auto* item = new QListWidgetItem(names.name(group, n), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
}

void TfrmAlarmDefine::tickFromStatus() {
    for (int g = 0; g < AlarmGroupCount; ++g) {
        // A word of 5 ticks items 0 and 2; bits at or above the list's count are ignored.
        const int mask = main.LastStatus.SettingWords[size_t(g)];
        QListWidget* list = checkLists[size_t(g)];
        for (int n = 0; n < list->count(); ++n)
            list->item(n)->setCheckState((mask >> n) & 1 ? Qt::Checked : Qt::Unchecked);
    }
}

AlarmMasks TfrmAlarmDefine::tickedMasks() const {
    AlarmMasks masks{};
    for (int g = 0; g < AlarmGroupCount; ++g) {
        const QListWidget* list = checkLists[size_t(g)];
        for (int n = 0; n < list->count(); ++n)
            if (list->item(n)->checkState() == Qt::Checked)
                masks[size_t(g)] |= 1 << n;
    }
    return masks;
}

void TfrmAlarmDefine::BitBtnOKClick() {
    // In a session other than the opening one nothing is queued.
    if (!main.MaySendSetting(openedInSession))
        return;
    // All five masks go whatever changed; a second OK before the next tick overwrites this
    // payload.
    main.state.AlarmSetData = AlarmSetPayload(tickedMasks());
    main.state.RectMode = rect_mode::AlarmSetting;
}

void TfrmAlarmDefine::BitBtnCancelClick() {
    main.giveLinkBack();
}

void TfrmAlarmDefine::FormClose() {
    main.giveLinkBack();
}

} // namespace qvn::udp
