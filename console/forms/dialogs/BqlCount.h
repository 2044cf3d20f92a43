#pragma once

#include "RegisterDialog.h"
#include "console/core/RegisterMap.h"

class QCheckBox;
class QGroupBox;
class QLabel;

// The two BQL counter dialogs: one 32-bit count of seconds in two registers, high word first,
// shown with the BQL check time and overwritten when its box is ticked.
namespace qvn {

class SpeedButton;
class SpinField;

// The counter a dialog overwrites and the names its form gives the controls.
struct BqlCounterDef {
    const char* formName;
    const char* caption;
    Register high;
    Register low;
    const char* boxName;
    const char* boxCaption;
    const char* fieldName;
};

// The largest count of seconds the two registers hold.
inline constexpr qint64 BqlCountMax = 4294967295;

// The (register, word) pairs that write count, in queue order: the high word, then the low
// word, so the low word goes out first. Throws ConversionError for a text that is not a number
// or a count the two registers cannot hold (negative or above BqlCountMax).
QList<RegisterWrite> BqlCountWrites(const BqlCounterDef& counter, const QString& text);

class BqlCountDialog : public RegisterDialog {
    Q_OBJECT
public:
    QLabel* Label_BqlHour = nullptr;       // the BQL check time in hours and seconds
    QCheckBox* countBox = nullptr;         // ckbAC_Cnt [ckbBatt_Cnt]
    SpinField* countField = nullptr;       // mskAC_Cnt [mskBatt_Cnt]
    QGroupBox* rgInitial = nullptr;        // frame of the counter
    SpeedButton* BitBtnI_OK = nullptr;     // "설정 "
    SpeedButton* BitBtnI_Cancel = nullptr; // "나가기 ", closes

    void FormCreate();
    // Sends nothing unless the box is ticked, nothing while an earlier batch still waits for its
    // echoes (the operator is told; the box stays ticked) and nothing in an ended operator
    // session. Throws ConversionError (the box stays ticked) or LinkError.
    void BitBtnI_OKClick();
    void BitBtnI_CancelClick();

protected:
    BqlCountDialog(TMain_Form& main, const BqlCounterDef& counter, QWidget* parent);

private:
    const BqlCounterDef& counter;
};

} // namespace qvn
