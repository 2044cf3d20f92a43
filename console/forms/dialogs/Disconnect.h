#pragma once

#include "shared/forms/NamedDialog.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace qvn {

class TMain_Form;

// Asks before a disconnect (ConfirmKind 1) or a logout (ConfirmKind 2) and carries it out.
// Polling stops while the question is open.
class TOutMessage : public NamedDialog {
    Q_OBJECT
public:
    explicit TOutMessage(TMain_Form& main, QWidget* parent = nullptr);

    void FormCreate();
    void BitBtnI_OKClick();
    void BitBtnI_CancelClick();

    QGroupBox* GroupBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* BitBtnI_OK = nullptr;
    QPushButton* BitBtnI_Cancel = nullptr;

    // Every way of closing but "예 " (Esc, the title bar) gives polling back, as "나가기 "
    // does: otherwise polling would stop without a word while the link stays up.
    void done(int result) override;

private:
    TMain_Form& main;
    bool confirmed = false;
};

} // namespace qvn
