#pragma once

#include "shared/forms/SettingsDialog.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;

namespace qvn {
class SpeedButton;
}

// The IP settings dialog "IP 설정 ": the controller's IP address, gateway and subnet mask as the
// last status reply showed them, and one IP settings frame for the main window to send. Unlike
// the controller console's it carries no MAC address and no SNMP managers.
namespace qvn::udp {

class TMain_Form;

class TfrmIPSetting : public SettingsDialog {
    Q_OBJECT
public:
    // Filled from the main window's last status reply; the dialog does not refresh itself.
    explicit TfrmIPSetting(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    SpeedButton* bbtnOK = nullptr;  // "설정 "
    SpeedButton* BitBtn2 = nullptr; // "나가기 ", closes
    QGroupBox* FlatGroupBox1 = nullptr;
    QCheckBox* cbIP_SET_EN = nullptr;
    QCheckBox* cbGW_SET_EN = nullptr;
    QCheckBox* cbSM_SET_EN = nullptr;
    std::array<QLineEdit*, 4> edtIP{}; // edtIP1 ... edtIP4
    std::array<QLineEdit*, 4> edtGW{};
    std::array<QLineEdit*, 4> edtSM{};

    // Shows each address of the last status reply and keeps its octets; an address not received
    // yet leaves its edits empty and the octets an earlier opening kept.
    void IPSet_Display();
    // Leaves IP address, subnet mask and gateway in IPSetData for the next scheduler tick
    // (RectMode 5) when a group is ticked, each group not ticked as kept at the fill, and unticks
    // the three boxes. An octet that is no number from 0 to 255 throws ConversionError before
    // anything changes: nothing is stored and the ticks stay.
    void bbtnOKClick();
    // "나가기 " and every way of closing: polling resumes, and a payload not sent yet is dropped.
    void BitBtn2Click();
    void FormClose() override;

private:
    void buildForm();

    TMain_Form& main;
    // The operator session the dialog was opened in: it sends in no other.
    const int openedInSession;
};

} // namespace qvn::udp
