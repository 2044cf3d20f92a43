#pragma once

#include "shared/forms/NamedDialog.h"
#include "shared/platform/OperatorAccounts.h"

#include <QList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qvn {

// Tries a login with what the operator typed; true when it found the account and applied the
// login, false when nothing changed.
using LoginCheck = std::function<bool(const QString& id, const QString& password)>;

// A check over accounts, in their order: the account whose id equals the typed id exactly and
// whose password checks is handed to onSuccess.
LoginCheck AccountsLogin(QList<OperatorAccount> accounts,
                         std::function<void(const OperatorAccount&)> onSuccess);

// The operator login of both consoles. What a login does is the caller's: the dialog only runs
// the check and closes.
class TfrmRecControl : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmRecControl(LoginCheck check, QWidget* parent = nullptr);

    // "로그인 ": runs the check; the dialog then closes whatever the outcome.
    void bbtnOKClick();
    // Enter in PW_Input: runs the check; on failure the dialog stays open for another try.
    void PW_InputKeyPress();
    // "나가기 ": closes with no change.
    void BitBtn2Click();

    QLabel* lbLCB = nullptr;
    QLineEdit* ID_Input = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* PW_Input = nullptr;
    QPushButton* bbtnOK = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void centreOnScreen();
    // Runs the check; tells the operator when it failed. True on success.
    bool tryLogin();

    LoginCheck check;
};

} // namespace qvn
