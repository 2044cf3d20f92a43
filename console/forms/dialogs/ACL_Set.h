#pragma once

#include "shared/forms/SettingsDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace qvn {

class SpeedButton;
class TMain_Form;

// The ACL settings dialog: the controller's Ethernet speed, device ID, use of the access control
// list and its five address ranges (registers 0x1001-0x1019), written one register at a time as
// one batch of the ticked items. Filled from the last block-1 read.
class TfrmACLSetting : public SettingsDialog {
    Q_OBJECT
public:
    static constexpr int RangeCount = 5;

    explicit TfrmACLSetting(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    SpeedButton* bbtnOK = nullptr;  // "설정 "
    SpeedButton* BitBtn2 = nullptr; // "나가기 ", closes
    QGroupBox* FlatGroupBox3 = nullptr;
    QCheckBox* cbEthSpeed = nullptr;
    QComboBox* cbbEthSpeed = nullptr; // "Auto", "10M", "100M", "1G"
    QCheckBox* cbDeviceID = nullptr;
    QLineEdit* edtDeviceID = nullptr; // typing stops at 10 characters
    QCheckBox* cbACL_SET_EN = nullptr;
    QComboBox* cbbACL = nullptr;                        // "미사용", "사용"
    std::array<QCheckBox*, RangeCount> cbACL_SET_ENn{}; // cbACL1_SET_EN ... cbACL5_SET_EN
    // [n][0..3] edtACL<n+1>_Start_IP1..4, [n][4..7] edtACL<n+1>_End_IP1..4
    std::array<std::array<QLineEdit*, 8>, RangeCount> edtACL{};

    void ACLSet_Display();
    // Queues the ticked items and starts the batch. A speed or ACL use left unchosen or a device
    // ID that is not ten digits is refused with a message; an octet that is no number from 0 to
    // 255 throws ConversionError; an earlier batch still running refuses it with a message, an
    // ended operator session silently. Either way nothing is queued and the ticks stay.
    void bbtnOKClick();
    void BitBtn2Click();
    void FormClose() override;

private:
    void buildForm();
    QList<QCheckBox*> boxes() const;
    // The message that refuses the OK, or empty.
    QString refusal() const;

    TMain_Form& main;
    // The operator session the dialog was opened in: it writes in no other.
    const int openedInSession;
};

} // namespace qvn
