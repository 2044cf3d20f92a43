#pragma once

#include "shared/forms/SettingsDialog.h"

class QGroupBox;
class QHBoxLayout;
class QLabel;

// What both dry-contact mapping windows share: the contact's title, the five alarm lists ticked
// from the contact's mapping as last read from the controller, the mark for mapped alarms no list
// holds, and "나가기 ". Opening either window starts the contact's edit copy afresh from what
// was read. Neither window touches the link.
namespace qvn {

class AlarmCheckLists;
class SpeedButton;
class TMain_Form;

class MappingWindow : public SettingsDialog {
    Q_OBJECT
public:
    // Controls, named as the forms name them.
    QLabel* Label1 = nullptr;            // " Dry Contact #n"
    QGroupBox* GroupBox1 = nullptr;      // "경보 "
    AlarmCheckLists* lists = nullptr;    // CkListBox_AC ... CkListBox_Rect
    QLabel* LabelUnmapped = nullptr;     // the mapped alarms no list holds; hidden when none
    SpeedButton* BitBtnCancel = nullptr; // "나가기 ", closes

    void BitBtnCancelClick();

protected:
    MappingWindow(TMain_Form& main, const char* formName, const QString& caption, QWidget* parent);

    // FormCreate of both windows, for the contact main.state.DryContactIndex.
    void showMapping();
    // Puts button in the button row, before "나가기 ".
    void addButton(SpeedButton* button);
    // The 0-based contact the window shows.
    int contactIndex() const { return contact; }

    TMain_Form& main;

private:
    QHBoxLayout* buttonRow = nullptr;
    int contact = 0;
};

} // namespace qvn
