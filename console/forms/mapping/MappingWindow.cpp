/*
 * Shows one dry contact's alarm mapping in the five check lists and lists any mapped alarm they
 * cannot show. The constructor lays out the title, the lists with a hidden red note, and a button
 * row ending in "나가기 ", which addButton extends. showMapping then reads the contact index from the
 * main form, resets that contact's edit copy from the mapping last read, and ticks each listed
 * alarm.
 */
#include "MappingWindow.h"

#include "console/forms/main/Main.h"
#include "console/core/DryContacts.h"
#include "shared/forms/AlarmCheckLists.h"
#include "shared/forms/SpeedButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace qvn {

namespace {

// The caller passes only codes AlarmGroupFromCode accepts; code 1 gives texts[0], "AC", and code 5
// gives texts[4], "RECT".
const char* GroupText(int code) {
    constexpr std::array<const char*, AlarmGroupCount> texts{"AC", "DC", "BATT", "ENV", "RECT"};
    return texts[size_t(code - 1)];
}

// A mapped alarm that no list item stands for: a group code outside 1 to 5 or an index past the
// group's last alarm.
QString UnlistedText(const MappedAlarm& alarm) {
    // An unknown group has no name, so its raw code is shown, as in "group 9 alarm 3".
    if (!AlarmGroupFromCode(alarm.group))
        return QStringLiteral("group %1 alarm %2").arg(alarm.group).arg(alarm.index);
    return QStringLiteral("%1 alarm %2").arg(QString::fromLatin1(GroupText(alarm.group))).arg(alarm.index);
}

} // namespace

// LabelUnmapped starts hidden, and showMapping decides whether it shows; buttonRow is kept so that
// addButton can insert into it later.
MappingWindow::MappingWindow(TMain_Form& mainForm, const char* formName, const QString& caption,
                             QWidget* parent)
    : SettingsDialog(formName, caption, parent), main(mainForm) {
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    GroupBox1 = new QGroupBox(QStringLiteral("경보 "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    lists = new AlarmCheckLists(GroupBox1);
    LabelUnmapped = new QLabel(GroupBox1);
    LabelUnmapped->setObjectName(QStringLiteral("LabelUnmapped"));
    LabelUnmapped->setStyleSheet(QStringLiteral("color: red"));
    LabelUnmapped->setWordWrap(true);
    LabelUnmapped->hide();
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(lists);
    group->addWidget(LabelUnmapped);

    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    BitBtnCancel->onClick(this, &MappingWindow::BitBtnCancelClick);
    buttonRow = new QHBoxLayout;
    buttonRow->addStretch(1);
    buttonRow->addWidget(BitBtnCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(GroupBox1, 1);
    column->addLayout(buttonRow);
}

void MappingWindow::addButton(SpeedButton* button) {
    // Inserting at the index of "나가기 " each time keeps it last, so added buttons appear left to
    // right in the order they were added.
    buttonRow->insertWidget(buttonRow->indexOf(BitBtnCancel), button);
    // Tab follows the row: the new button, then "나가기 ".
    QWidget::setTabOrder(button, BitBtnCancel);
}

void MappingWindow::showMapping() {
    // An out-of-range index is pulled to the nearest slot: -1 shows contact 0, titled "#1".
    contact = std::clamp(main.state.DryContactIndex, 0, DryContactSlots - 1);
    Label1->setText(QStringLiteral(" Dry Contact #") + QString::number(contact + 1));
    lists->fillNames(main.AlarmNames);

    const auto& read = main.state.DryContacts.map[size_t(contact)];
    CopyMapping(read, main.state.DryContactEditMap[size_t(contact)]);
    QStringList unlisted;
    for (const MappedAlarm& alarm : MappedAlarms(read)) {
        const std::optional<AlarmGroup> group = AlarmGroupFromCode(alarm.group);
        // An alarm gets a tick only if its group is known and its index is within 0 to that
        // group's last index; any other alarm goes into the red note instead.
        if (group && alarm.index >= 0 && alarm.index <= AlarmLastIndex(*group))
            lists->setTicked(*group, alarm.index, true);
        else
            unlisted << UnlistedText(alarm);
    }
    // Skipping them would show the contact as mapping fewer alarms than the controller holds.
    LabelUnmapped->setText(QStringLiteral("Mapped, in no list: ") + unlisted.join(QStringLiteral(", ")));
    // With nothing unlisted the note stays hidden, so its text with an empty list is never seen.
    LabelUnmapped->setHidden(unlisted.isEmpty());
}

void MappingWindow::BitBtnCancelClick() {
    close();
}

} // namespace qvn
