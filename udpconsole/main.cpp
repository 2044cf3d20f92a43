#include "udpconsole/forms/Main.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QVN_7180_UDP"));
    QApplication::setQuitOnLastWindowClosed(false);

    qvn::udp::TMain_Form mainForm;
    QObject::connect(&mainForm, &qvn::udp::TMain_Form::closed, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    mainForm.show();
    return app.exec();
}
