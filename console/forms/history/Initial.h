#pragma once

#include "shared/forms/SettingsDialog.h"

class QButtonGroup;
class QGroupBox;

namespace qvn {

class SpeedButton;
class TMain_Form;

// Clears one of the controller's histories. Polling pauses while it is open (RectMode 23, set
// by its opener); every way of closing gives the link back. The histories offered depend on the
// operator's level when the dialog is created.
class TfrmInitial : public SettingsDialog {
    Q_OBJECT
public:
    explicit TfrmInitial(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    QWidget* Panel1 = nullptr;
    QGroupBox* rgInitial = nullptr;        // "이력 초기화 ", one item per history offered
    QButtonGroup* rgItems = nullptr;       // the items of rgInitial, by item index
    SpeedButton* BitBtnI_OK = nullptr;     // "설정 ": sends the clear request, stays open
    SpeedButton* BitBtnI_Cancel = nullptr; // "나가기 ", closes

    // The item chosen, or -1.
    int itemIndex() const;
    int itemCount() const;
    // The operator's choice of item index.
    void chooseItem(int index);

    void FormCreate();
    void rgInitialClick();
    // Sends the clear request of the chosen history; refused while a batch still runs (the
    // operator is told) and in an ended operator session.
    void BitBtnI_OKClick();
    void BitBtnI_CancelClick();
    void FormClose() override;

private:
    void buildForm();

    TMain_Form& main;
    // The operator session the dialog was opened in: it writes in no other.
    const int openedInSession;
};

} // namespace qvn
