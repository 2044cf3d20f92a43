#pragma once

#include "RegisterDialog.h"

class QFrame;
class QTimer;

namespace qvn {

class RadioGroup;
class SpeedButton;

// Resets the controller's configuration (command 4 to register 66) and, for administrators and
// above, its environment information (command 8). On the TCP link polling goes on while it is
// open; its OK holds the link until the echo.
class TFactory_Initial : public RegisterDialog {
    Q_OBJECT
public:
    explicit TFactory_Initial(TMain_Form& main, QWidget* parent = nullptr);

    RadioGroup* rgFactoryInitial = nullptr; // "구성정보 초기화" [, "환경정보 초기화"]
    QFrame* Panel1 = nullptr;               // frame of the radio group
    SpeedButton* BitBtnI_OK = nullptr;      // "설정 "
    SpeedButton* BitBtnI_Cancel = nullptr;  // "나가기 ", closes
    QTimer* Timer1 = nullptr;               // sizes the group, its panel and the form once shown

    void FormCreate();
    void Timer1Timer();
    // Nothing is sent without a chosen item, while an earlier batch still waits for its echo (the
    // operator is told) or in an ended operator session; throws LinkError when the TCP link
    // cannot be connected.
    void BitBtnI_OKClick();
    void BitBtnI_CancelClick();
    void FormClose() override;

private:
    // The operator may reset the environment information too.
    bool offersEnvironment() const;
};

} // namespace qvn
