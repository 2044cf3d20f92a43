#pragma once

#include "shared/forms/SettingsDialog.h"

class QComboBox;
class QEvent;
class QGroupBox;
class QShowEvent;
class QTabWidget;

namespace qvn {

class SpeedButton;
class SpinField;
class TEngCalendar;
class TMain_Form;

// Sets the controller's clock (registers 1 to 6) from the PC's clock or the operator's choice.
// It never reads the controller's clock: when it is shown, and every time it becomes the active
// window again after another window of this program, it shows the PC's date and time again. Created anew by
// each opening; the opener makes cbMonth editable.
class TfrmSetTime : public SettingsDialog {
    Q_OBJECT
public:
    explicit TfrmSetTime(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    QTabWidget* pc = nullptr;
    QWidget* tabDate = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "날짜"
    QGroupBox* GroupBox2 = nullptr; // "시간"
    SpinField* spinedtYear = nullptr;
    QComboBox* cbMonth = nullptr; // "01" to "12"
    TEngCalendar* EngCalendar1 = nullptr;
    SpinField* spinedtHour = nullptr;
    SpinField* spinedtMIn = nullptr;
    SpinField* spinedtSec = nullptr;
    SpeedButton* bbtOK = nullptr;     // "설정"
    SpeedButton* bbtCancel = nullptr; // "닫기", closes
    SpeedButton* Button1 = nullptr;   // "현재 날짜/시간"

    // Handlers. The operator's changes run them; cbMonthChange, spinedtYearChange and
    // bbtOKClick throw ConversionError for a text that is no number, which the controls show
    // in an error box.
    void FormCreate();
    // The opener's change to the month list: the month may be typed too, not only chosen.
    void allowTypedMonth();
    // The preset from the PC's clock.
    void FormActivate();
    void Button1Click();
    // Keep the calendar on the chosen month and year.
    void cbMonthChange();
    void spinedtYearChange();
    // Refill a field the operator left empty with its minimum.
    void spinedtYearExit();
    void spinedtHourExit();
    void spinedtMInExit();
    void spinedtSecExit();
    // Writes the six clock registers. Throws ConversionError for a field that is empty, no
    // number or beyond the clock's range; refused while an earlier batch still waits for echoes
    // (the operator is told) and in an ended operator session. Throws LinkError when the TCP link
    // cannot be connected.
    void bbtOKClick();
    void bbtCancelClick();
    void FormClose() override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();
    void connectHandlers();
    void runGuarded(void (TfrmSetTime::*handler)());
    // The calendar follows the month and year fields; the day is cut to the month's length.
    void followMonthAndYear();
    static void refillEmpty(SpinField& field);
    void setMonthText(int month);
    void prepareMonthEdit();

    TMain_Form& main;
    // The operator session the dialog was opened in: it writes in no other.
    const int openedInSession;
    // The dialog last lost the activation to another window of this program.
    bool leftForOwnWindow = false;
};

} // namespace qvn
