#include "Notifier.h"

#include <QApplication>
#include <QMessageBox>

namespace qvn {

namespace {

Notifier* installed = nullptr;

QMessageBox::Icon iconOf(Notifier::Kind kind) {
    switch (kind) {
    case Notifier::Kind::Information:
        return QMessageBox::Information;
    case Notifier::Kind::Error:
        return QMessageBox::Critical;
    case Notifier::Kind::Warning:
        return QMessageBox::Warning;
    case Notifier::Kind::Message:
        break;
    }
    return QMessageBox::NoIcon;
}

QString titleOf(Notifier::Kind kind) {
    switch (kind) {
    case Notifier::Kind::Information:
        return QStringLiteral("Information");
    case Notifier::Kind::Error:
        return QStringLiteral("Error");
    case Notifier::Kind::Warning:
        return QStringLiteral("Warning");
    case Notifier::Kind::Message:
        break;
    }
    return QApplication::applicationName();
}

// Some texts break their lines with a lone carriage return, as the original boxes showed them; a
// Qt label breaks lines at line feeds only.
QString withLineFeeds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

Notifier& Notifier::current() {
    static MessageBoxNotifier boxes;
    return installed ? *installed : boxes;
}

void Notifier::install(Notifier* notifier) {
    installed = notifier;
}

void MessageBoxNotifier::show(Kind kind, const QString& text, AfterClose after) {
    auto* box = new QMessageBox(iconOf(kind), titleOf(kind), withLineFeeds(text), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [after]() {
        if (after)
            after();
    });
    box->open();
}

} // namespace qvn
