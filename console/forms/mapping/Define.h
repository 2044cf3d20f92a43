#pragma once

#include "MappingWindow.h"

// Edits the alarms mapped onto one dry contact. "저장 " stores the ticked alarms in the contact's
// edit copy; the alarm settings dialog sends them with the contact.
namespace qvn {

class TfrmDefine : public MappingWindow {
    Q_OBJECT
public:
    explicit TfrmDefine(TMain_Form& main, QWidget* parent = nullptr);

    SpeedButton* BitBtnOK = nullptr; // "저장 ", closes

    void FormCreate();
    // The ticked alarms, AC first and each list in ascending position, become the contact's
    // edit copy; nothing ticked stores a count of 0.
    void BitBtnOKClick();
};

} // namespace qvn
