#pragma once

#include "shared/forms/SettingsDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

namespace qvn {

class SpeedButton;
class SpinField;
class TEngCalendar;
class TMain_Form;

// The controller information dialog: shows the identity record the connect sequence read
// (firmware, hardware version, manufacture date, serial number). The super user on the serial
// link writes hardware version, manufacture date and serial number back with one frame; the
// controller's acknowledgement updates the main window's record, not this dialog.
class TfrmSiteSet : public SettingsDialog {
    Q_OBJECT
public:
    explicit TfrmSiteSet(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    QLineEdit* edtMVersion = nullptr; // "F/W": shown, never sent
    QLineEdit* edtHVersion = nullptr; // "H/W"
    QLineEdit* edtSN = nullptr;       // "S/N"
    QGroupBox* GroupBox1 = nullptr;   // "제조일 "
    SpinField* spinedtYear = nullptr;
    QComboBox* cbMonth = nullptr; // "01" to "12"
    TEngCalendar* EngCalendar1 = nullptr;
    SpeedButton* BitBtnSet = nullptr;    // "설정 ": offered to the super user on the serial link
    SpeedButton* BitBtnCancel = nullptr; // "나가기 ", closes

    void FormCreate();
    // Fills the fields from the main window's ControllerInfo. The calendar keeps its own year;
    // a stored month and day it cannot show in that year leave no day chosen.
    void SiteInfo_Display();
    // The operator chose a month: the calendar follows it, its day cut to the month's length
    // (or still none chosen).
    void cbMonthChange();
    // Builds the identity write from the fields and sends it. A field that cannot give its byte,
    // or no day chosen in the calendar, throws ConversionError and nothing is sent. Nothing is
    // sent either where "설정 " is not offered, while a batch still runs (the operator is told)
    // or in an ended operator session.
    void BitBtnSetClick();
    void BitBtnCancelClick();
    // Every way of closing: polling goes on from the next tick.
    void FormClose() override;

private:
    void buildForm();

    TMain_Form& main;
    // The operator session the dialog was opened in: it writes in no other.
    const int openedInSession;
};

} // namespace qvn
