#pragma once

#include "shared/forms/SettingsDialog.h"
#include "udpconsole/core/AlarmMaskPayload.h"

#include <array>

class QListWidget;

// The alarm mask dialog "알람 설정 ": one check list per alarm group, ticked from the last status
// reply's use masks, and all five masks in one alarm-mask frame for the main window to send.
namespace qvn::udp {

class TMain_Form;

class TfrmAlarmDefine : public SettingsDialog {
    Q_OBJECT
public:
    // Filled and ticked from the main window's last status reply.
    explicit TfrmAlarmDefine(TMain_Form& main, QWidget* parent = nullptr);

    // Each check list holds the names of its group's alarms, in bit order.
    void AlarmBase_Display();
    // The masks as the lists are ticked, bit n for item n.
    AlarmMasks tickedMasks() const;
    // Leaves all five masks in AlarmSetData for the next scheduler tick (RectMode 7), whatever
    // changed. The ticks stay.
    void BitBtnOKClick();
    // "나가기 " and every way of closing: polling resumes, and a payload not sent yet is dropped.
    void BitBtnCancelClick();
    void FormClose() override;

    // AC, DC, BATT, ENV, RECT.
    std::array<QListWidget*, AlarmGroupCount> checkLists{};

private:
    void tickFromStatus();

    TMain_Form& main;
    // The operator session the dialog was opened in: it sends in no other.
    const int openedInSession;
};

} // namespace qvn::udp
