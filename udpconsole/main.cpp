/*
 * Starts the console by setting up the application and creating the startup forms, then shows the
 * main form, runs the event loop and destroys the forms.
 */
#include "udpconsole/forms/main/Main.h"
#include "udpconsole/forms/main/FormVariables.h"

#include "shared/platform/ProgramExit.h"
#include "shared/platform/ProgramFont.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QVN_7180_UDP"));
    QApplication::setQuitOnLastWindowClosed(false);
    qvn::UseProgramFont();

    qvn::udp::CreateStartupForms();
    qvn::udp::TMain_Form* mainForm = qvn::udp::Forms().Main_Form;
    qvn::EndProgramWhenClosed(mainForm);
    mainForm->show();

    const int result = app.exec();
    // The forms are destroyed after exec returns, while the QApplication still exists.
    qvn::udp::DestroyForms();
    return result;
}
