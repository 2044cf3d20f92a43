#include "Password.h"
#include "shared/forms/FieldWidth.h"
#include "shared/forms/Named.h"
#include "shared/forms/PlainButton.h"

#include "shared/platform/Notifier.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

namespace qvn {

namespace {

const QString TryAgainText = QStringLiteral(" Please try again ");
constexpr int LongPassword = 12;

} // namespace

LoginCheck AccountsLogin(QList<OperatorAccount> accounts,
                         std::function<void(const OperatorAccount&)> onSuccess) {
    return [accounts = std::move(accounts), onSuccess = std::move(onSuccess)](const QString& id,
                                                                              const QString& password) {
        const OperatorAccount* account = FindLogin(accounts, id, password);
        if (!account)
            return false;
        onSuccess(*account);
        return true;
    };
}

TfrmRecControl::TfrmRecControl(LoginCheck check, QWidget* parent)
    : NamedDialog("frmRecControl", QStringLiteral("로그인 "), parent), check(std::move(check)) {
    buildForm();
    centreOnScreen();
}

void TfrmRecControl::buildForm() {
    lbLCB = Named<QLabel>("lbLCB", QStringLiteral("아이디 "), this);
    ID_Input = Named<QLineEdit>("ID_Input", this);
    Label1 = Named<QLabel>("Label1", QStringLiteral("비밀번호 "), this);
    PW_Input = Named<QLineEdit>("PW_Input", this);
    PW_Input->setEchoMode(QLineEdit::Password);
    // Passwords of up to twelve characters show whole, longer ones scroll; the account name
    // beside it shares the column.
    const QChar dot(PW_Input->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, PW_Input));
    FitWidthTo(*PW_Input, QString(LongPassword, dot));
    PW_Input->installEventFilter(this);

    bbtnOK = PlainButton("bbtnOK", QStringLiteral("로그인 "), this);
    BitBtn2 = PlainButton("BitBtn2", QStringLiteral("나가기 "), this);

    auto* grid = new QGridLayout;
    grid->addWidget(lbLCB, 0, 0);
    grid->addWidget(ID_Input, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(PW_Input, 1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbtnOK);
    buttons->addWidget(BitBtn2);

    auto* column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addLayout(buttons);

    connect(bbtnOK, &QPushButton::clicked, this, &TfrmRecControl::bbtnOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmRecControl::BitBtn2Click);
}

// The form opens in the middle of the screen, not over the main window.
void TfrmRecControl::centreOnScreen() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = rect();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool TfrmRecControl::tryLogin() {
    bool loggedIn = false;
    try {
        loggedIn = check(ID_Input->text(), PW_Input->text());
    } catch (const std::exception& error) {
        // A login that failed half-way says why rather than asking for another try.
        Notifier::current().error(QString::fromStdString(error.what()));
        return false;
    }
    if (!loggedIn)
        Notifier::current().message(TryAgainText);
    return loggedIn;
}

void TfrmRecControl::bbtnOKClick() {
    QPointer<TfrmRecControl> self(this);
    tryLogin();
    // The button's modal result closes the dialog after the check, whether or not it passed.
    if (self)
        accept();
}

void TfrmRecControl::PW_InputKeyPress() {
    QPointer<TfrmRecControl> self(this);
    if (tryLogin() && self)
        accept();
}

void TfrmRecControl::BitBtn2Click() {
    reject();
}

bool TfrmRecControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == PW_Input && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            PW_InputKeyPress();
    }
    // Every key, Enter too, still reaches the edit.
    return NamedDialog::eventFilter(watched, event);
}

} // namespace qvn

// The meta-object code goes into this object file rather than the library's shared one, so a
// program links the login form only when it uses it.
