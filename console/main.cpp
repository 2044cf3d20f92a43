#include "console/forms/main/Main.h"
#include "console/forms/main/FormVariables.h"

#include "shared/platform/ProgramExit.h"
#include "shared/platform/ProgramFont.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QVN_7180"));
    // Closing the main window ends the program even while a modeless window is still shown.
    QApplication::setQuitOnLastWindowClosed(false);
    qvn::UseProgramFont();

    qvn::CreateStartupForms();
    qvn::TMain_Form* mainForm = qvn::Forms().Main_Form;
    qvn::EndProgramWhenClosed(mainForm);
    mainForm->show();

    const int result = app.exec();
    qvn::DestroyForms();
    return result;
}
