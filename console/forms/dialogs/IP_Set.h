#pragma once

#include "shared/forms/SettingsDialog.h"

#include <QList>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace qvn {

class SpeedButton;
class TMain_Form;

// The IP settings dialog: the controller's MAC address, IP address, subnet mask, gateway and
// five SNMP managers, written as one record. Its OK sends the ticked blocks from the edits and
// every other block as kept from the last record read or acknowledged (the main window's
// IPSetKept), so the controller always receives a whole record. The SNMP group is not shown:
// its managers go back as read unless "기본값 " ticked them.
class TfrmIPSetting : public SettingsDialog {
    Q_OBJECT
public:
    explicit TfrmIPSetting(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    SpeedButton* bbtnOK = nullptr;      // "설정 "
    SpeedButton* BitBtn2 = nullptr;     // "나가기 ", closes
    SpeedButton* btnDefault = nullptr;  // "기본값 "
    SpeedButton* btnAllCheck = nullptr; // "전체해제 "
    QGroupBox* FlatGroupBox1 = nullptr; // "IP 설정 "
    QCheckBox* cbIP_SET_EN = nullptr;
    QCheckBox* cbGW_SET_EN = nullptr;
    QCheckBox* cbSM_SET_EN = nullptr;
    QCheckBox* cbMAC_SET_EN = nullptr;
    std::array<QLineEdit*, 4> edtIP{}; // edtIP1 ... edtIP4
    std::array<QLineEdit*, 4> edtGW{};
    std::array<QLineEdit*, 4> edtSM{};
    std::array<QLineEdit*, 6> edtMAC{};                    // one byte in hex per edit
    QLineEdit* edtBCode = nullptr;                         // the MAC address barcode
    SpeedButton* Button_Mac = nullptr;                     // "Mac 주소변환"
    QGroupBox* FlatGroupBox3 = nullptr;                    // "SNMP 설정 ", hidden
    std::array<QCheckBox*, 5> cbSIP_SET_EN{};              // cbSIP1_SET_EN ... cbSIP5_SET_EN
    std::array<std::array<QLineEdit*, 4>, 5> edtSnmp_ip{}; // edtSnmp1_ip1 ... edtSnmp5_ip4
    std::array<QCheckBox*, 5> cbSnmpGet{};
    std::array<QCheckBox*, 5> cbSnmpSet{};
    std::array<QCheckBox*, 5> cbSnmpTrap{};

    // Fills the edits and the kept values from the texts of the last record.
    void IPSet_Display();
    // Sends the record when a block is ticked. Throws ConversionError for a text that cannot be
    // sent, before anything is sent or unticked. Refused while a batch still runs (the operator
    // is told; the ticks stay) and in an ended operator session.
    void bbtnOKClick();
    void btnDefaultClick();
    // Unticks the nine enable boxes; the access boxes stay.
    void btnAllCheckClick();
    // Splits the barcode into the MAC edits and ticks the MAC block; a barcode that is not six
    // hex pairs is refused with a message and changes nothing.
    void Button_MacClick();
    void BitBtn2Click();
    void FormClose() override;

private:
    void buildForm();
    QList<QCheckBox*> enableBoxes() const;

    TMain_Form& main;
    // The operator session the dialog was opened in: it writes in no other.
    const int openedInSession;
};

} // namespace qvn
