#pragma once

#include "RegisterDialog.h"
#include "shared/alarms/AlarmNames.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;

// The alarm test: switches the controller's test on or off (register 102) and names the alarms
// it forces, per group (registers 103 to 107). The test runs in the controller: closing the
// dialog does not end it.
namespace qvn {

class SpeedButton;

// The alarms the dialog offers: the first positions of each group's list.
struct AlarmTestGroup {
    AlarmGroup group;
    int alarms;
};
inline constexpr std::array<AlarmTestGroup, AlarmGroupCount> AlarmTestGroups{{
    {AlarmGroup::AC, 2},
    {AlarmGroup::DC, 3},
    {AlarmGroup::BATT, 2},
    {AlarmGroup::ENV, 2},
    {AlarmGroup::RECT, 2},
}};

// The test switch's entry to write (-1: none chosen, nothing written) and the five test masks.
struct AlarmTestSettings {
    int testSwitch = -1;
    std::array<int, AlarmGroupCount> masks{};
};

// The pairs in queue order: the switch first when one is given, then the masks of AC to RECT,
// so the RECT mask goes out first and the switch last.
QList<RegisterWrite> AlarmTestWrites(const AlarmTestSettings& settings);

class TfrmAlarmTest : public RegisterDialog {
    Q_OBJECT
public:
    explicit TfrmAlarmTest(TMain_Form& main, QWidget* parent = nullptr);

    QGroupBox* GroupBox1 = nullptr;
    // CheckBoxG_I: alarm I of group G (0 AC ... 4 RECT); only the offered ones exist.
    std::array<std::array<QCheckBox*, 3>, AlarmGroupCount> CheckBox{};
    QCheckBox* ckbAlarmTestUsed = nullptr; // "경보시험 ": write the test switch too
    QComboBox* cbbAlarmTestUsed = nullptr; // "미사용", "사용"
    SpeedButton* BitBtnOK = nullptr;       // "설정 "
    SpeedButton* BitBtnCancel = nullptr;   // "닫기 ", closes

    void FormCreate();
    // Refused while an earlier batch still waits for its echoes (the operator is told) and in an
    // ended operator session; throws LinkError when the TCP link cannot be connected.
    void BitBtnOKClick();
    void BitBtnCancelClick();
    void FormClose() override;

private:
    AlarmTestSettings shownSettings() const;
};

} // namespace qvn
