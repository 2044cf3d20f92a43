#pragma once

#include "shared/forms/SettingsDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QTabWidget;
class QWidget;

// The alarm settings dialog: the five dry contacts (mode, name and mapped alarms; one contact
// per "설정 ") on its first tab, and the alarm-use masks of the five alarm groups (all five per
// "설정 ") on its second. "다시 읽기 " reads the five contact records again.
namespace qvn {

class AlarmCheckLists;
class ClickLabel;
class Cp949Edit;
class SpeedButton;
class TMain_Form;

class TfrmAlarmDefine : public SettingsDialog {
    Q_OBJECT
public:
    static constexpr int ContactCount = 5;
    static constexpr int NameMaxBytes = 19;

    explicit TfrmAlarmDefine(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them; index n - 1 is contact n.
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet2 = nullptr;                    // "경보접점 알람 "
    QWidget* TabSheet3 = nullptr;                    // "사용 알람 "
    std::array<QCheckBox*, ContactCount> CkDry{};    // CkDry1 ... "#1": the contact to send
    std::array<QComboBox*, ContactCount> ComboBox{}; // ComboBox11 ... the contact's mode
    // Label3, Label4, Label5, Label7, Label8: "Mapping #n" opens the contact's mapping window, by
    // a click or, reached by Tab, by Enter or Space.
    std::array<ClickLabel*, ContactCount> MappingLabel{};
    std::array<Cp949Edit*, ContactCount> Dry_Edit{}; // the name, 19 bytes when typed
    AlarmCheckLists* lists = nullptr;                // CkListBox_AC ... on tab 1
    QProgressBar* RefreshGauge = nullptr;
    SpeedButton* FlatSpeedButton1 = nullptr; // "다시 읽기 "
    SpeedButton* BitBtnOK = nullptr;         // "설정 ", the dialog stays open
    SpeedButton* BitBtnCancel = nullptr;     // "나가기 ", closes

    void FormCreate();
    // Rows of tab 0 from the dry-contact table and the use bits of the last status read.
    void DryContact_Display();
    // The five lists with their alarms, unticked.
    void AlarmBase_Display();
    // The mapping bytes of contact index + 1's edit copy: group codes, then alarm indexes.
    QByteArray DryAlarm(int index) const;

    // Tab 0: the frame of the lowest ticked contact, once. Tab 1: the five masks as one batch.
    // Refused while a batch still runs (the operator is told; the ticks stay) and in an ended
    // operator session. On TCP the batch throws LinkError when the link cannot be connected.
    void BitBtnOKClick();
    void BitBtnCancelClick();
    // Reads the five contact records again, the gauge showing progress.
    void FlatSpeedButton1Click();
    // The operator's change of tab only; the program never changes it.
    void PageControl1Change(int index);
    // A contact ticked unticks the other four: one contact per "설정 ".
    void CkDryClick(int contact);
    // Opens the mapping window of contact.
    void LabelClick(int contact);

    // Progress of the re-read, as each reply arrives.
    void ShowRefreshProgress(int percent);
    // The re-read is over: gauge hidden, buttons enabled.
    void RefreshEnded();

    // Every way of closing: a re-read still running is ended, a batch still running abandoned,
    // and the link goes back to polling.
    void FormClose() override;

private:
    void buildForm();
    QWidget* buildContactsTab();
    void sendContact();
    void sendMasks();
    // A re-read that has not reached its fifth record ends as that record would have ended it.
    void endInterruptedRead();

    TMain_Form& main;
    // The operator session the dialog was opened in: it writes in no other.
    const int openedInSession;
};

} // namespace qvn
