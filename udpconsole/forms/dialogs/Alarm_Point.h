#pragma once

#include "shared/forms/OperatingForm.h"

// The operating settings dialog "운용/알람 설정 ": the charge, battery-test, BQL and
// temperature-compensation settings of the last status reply, and one operating-settings frame
// with the ticked items for the main window to send.
namespace qvn::udp {

class TMain_Form;

class TfrmPoint_Setting : public OperatingForm {
    Q_OBJECT
public:
    // Filled from the main window's last status reply; the dialog does not refresh itself.
    explicit TfrmPoint_Setting(TMain_Form& main, QWidget* parent = nullptr);

    // Every control from the setting words of the last status reply.
    void Point_Display();
    // The operator chose a capacity or a charge-current limit.
    void cbbCHLimitChange();
    // Leaves the ticked items in OperateSetData for the next scheduler tick (RectMode 8) and
    // unticks every box. A ticked list without a chosen entry is not sent; with nothing to send
    // nothing changes. A text that cannot be sent throws ConversionError before anything changes.
    void BitBtnOKClick() override;
    // "나가기 ": polling resumes, and a payload not sent yet is dropped.
    void BitBtnCancelClick() override;
    // Every way of closing: a paused link goes back to polling; a frame still waiting goes out.
    void FormClose() override;

private:
    TMain_Form& main;
    // The operator session the dialog was opened in: it sends in no other.
    const int openedInSession;
};

} // namespace qvn::udp
