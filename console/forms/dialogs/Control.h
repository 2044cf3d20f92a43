#pragma once

#include "RegisterDialog.h"

namespace qvn {

class RadioGroup;
class SpeedButton;

// Resets the controller (command 1 to register 66). "설정 " stays disabled until the operator
// has chosen the one item, and that choice is needed again for every further reset.
class TfrmControl : public RegisterDialog {
    Q_OBJECT
public:
    explicit TfrmControl(TMain_Form& main, QWidget* parent = nullptr);

    RadioGroup* rgInitial = nullptr;     // "정말 실행하시겠습니까?"
    SpeedButton* BitBtnOK = nullptr;     // "설정 "
    SpeedButton* BitBtnCancel = nullptr; // "나가기 ", closes

    void rgInitialClick();
    // Refused while an earlier batch still waits for its echo (the operator is told) and in an
    // ended operator session; throws LinkError when the TCP link cannot be connected.
    void BitBtnOKClick();
    void BitBtnCancelClick();
};

} // namespace qvn
