#include "Notifier.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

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

QFont MessageBoxNotifier::titleBarFont() {
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    return font;
}

void MessageBoxNotifier::show(Kind kind, const QString& text, AfterClose after) {
    auto* box = new QMessageBox(iconOf(kind), titleOf(kind), withLineFeeds(text), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box sizes itself to its layout when shown: a spacer across it keeps the title whole.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int titleWidth =
            QFontMetrics(titleBarFont()).horizontalAdvance(box->windowTitle()) + TitleBarButtonsAndIcon;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box->setWindowModality(Qt::ApplicationModal);
    QObject::connect(box, &QMessageBox::finished, box, [after]() {
        if (after)
            after();
    });
    // show(), not open(): open() makes a box modal to its parent window alone, and a box without a
    // parent then blocks nothing. The menus would stay usable behind it, and a dialog opened from
    // them would block the box until that dialog closed.
    box->show();
}

} // namespace qvn
