#pragma once

#include "RegisterDialog.h"
#include "console/core/RegisterMap.h"

#include <QList>

#include <array>

class QCheckBox;
class QGroupBox;

// The calibration dialog: the operator types the value a measurement should read, ticks it and
// the controller takes it as the measurement's calibration (register = measured register + 105).
// It never reads the controller: every opening starts from zeros.
namespace qvn {

class MaskField;
class SpeedButton;

// One measurement the dialog calibrates, in the order its OK queues them.
struct CalibrationItem {
    const char* box;
    const char* caption;
    const char* field;
    const char* pattern; // digit places: the last one is the unit of the value written
    const char* unit;
    int reg;
};

// The visible items. Both battery-current items write register 118, each as a magnitude.
inline constexpr std::array<CalibrationItem, 7> CalibrationItems{{
    {"cbACVR", "AC 전압 ", "MskACVR", "000.0", "V  ", reg::MeasureSlopeAcVoltage.number},
    {"cbDCV", "DC 전압 ", "MskDCV", "00.00", "V  ", reg::MeasureSlopeDcVoltage.number},
    {"cbLCA", "부하 전류 ", "MskLCA", "000.0", "A", reg::MeasureSlopeLoadCurrent.number},
    {"cbBCAP", "축전지 전류 (+)", "MskBCAP", "000.0", "A", reg::MeasureSlopeBattCurrent.number},
    {"cbBCAN", "축전지 전류 (-)", "MskBCAN", "000.0", "A", reg::MeasureSlopeBattCurrent.number},
    {"cbTEMP1", "Battery1 온도 ", "mskTEMP1", "00", "C", reg::MeasureSlopeTemp1.number},
    {"cbTEMP2", "Battery2 온도 ", "mskTEMP2", "00", "C", reg::MeasureSlopeTemp2.number},
}};

class TfrmSetting : public RegisterDialog {
    Q_OBJECT
public:
    explicit TfrmSetting(TMain_Form& main, QWidget* parent = nullptr);

    QGroupBox* FlatGroupBox1 = nullptr;  // "계측값 설정 "
    SpeedButton* BitBtnOK = nullptr;     // "설정 "
    SpeedButton* BitBtnCancel = nullptr; // "나가기 ", closes
    QList<QCheckBox*> boxes;             // one per CalibrationItems entry
    QList<MaskField*> fields;

    // Every field is converted, ticked or not, so a field that holds no number (emptied, or a
    // blank between digits) refuses the whole OK with ConversionError before anything is queued
    // or unticked. Ticked items with the value 0 are left out. Refused while an earlier batch
    // still waits for its echoes (the operator is told; the ticks stay) and in an ended operator
    // session; throws LinkError when the TCP link cannot be connected.
    void BitBtnOKClick();
    void BitBtnCancelClick();
};

} // namespace qvn
