#pragma once

#include "shared/forms/SettingsDialog.h"
#include "udpconsole/core/StatusReply.h"

#include <QList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

namespace qvn {
class SpeedButton;
}

// The ACL settings dialog "ACL 설정 ": the use of the controller's access control list, its five
// address ranges and its device ID as the last status reply showed them, and one ACL settings
// frame for the main window to send. Unlike the controller console's it cannot set the Ethernet
// speed.
namespace qvn::udp {

class TMain_Form;

class TfrmACLSetting : public SettingsDialog {
    Q_OBJECT
public:
    // Filled from the main window's last status reply; the dialog does not refresh itself.
    explicit TfrmACLSetting(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    SpeedButton* bbtnOK = nullptr;  // "설정 "
    SpeedButton* BitBtn2 = nullptr; // "나가기 ", closes
    QGroupBox* FlatGroupBox3 = nullptr;
    QCheckBox* cbACL_SET_EN = nullptr;
    QComboBox* cbbACL = nullptr;                           // "미사용", "사용"
    std::array<QCheckBox*, AclRangeCount> cbACL_SET_ENn{}; // cbACL1_SET_EN ... cbACL5_SET_EN
    // [n][0..3] edtACL<n+1>_Start_IP1..4, [n][4..7] edtACL<n+1>_End_IP1..4
    std::array<std::array<QLineEdit*, 8>, AclRangeCount> edtACL{};
    QCheckBox* cbDeviceID = nullptr;
    QLineEdit* edtDeviceID = nullptr; // typing stops at 10 characters

    // Shows the status page's device ID, the ACL use and every range the last status reply
    // carried, and keeps them; a range not received yet leaves its edits empty and the octets an
    // earlier opening kept.
    void ACLSet_Display();
    // Leaves the payload in ACLSetData for the next scheduler tick (RectMode 6) when a part is
    // ticked, the parts not ticked as kept at the fill, and unticks the seven boxes. An ACL use
    // ticked without a choice or a device ID that is not ten digits is refused with a message;
    // an octet that is no number from 0 to 255 throws ConversionError. Either way nothing
    // changes and the ticks stay.
    void bbtnOKClick();
    // "나가기 " and every way of closing: polling resumes, and a payload not sent yet is dropped.
    void BitBtn2Click();
    void FormClose() override;

private:
    void buildForm();
    QList<QCheckBox*> boxes() const;
    // The message that refuses the OK, or empty.
    QString refusal() const;

    TMain_Form& main;
    // The operator session the dialog was opened in: it sends in no other.
    const int openedInSession;
};

} // namespace qvn::udp
