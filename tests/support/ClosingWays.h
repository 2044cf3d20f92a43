#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include <functional>
#include <vector>

namespace qvn::test {

// One way a modal dialog gets closed.
struct ClosingWay {
    const char* what;
    std::function<void(QDialog&)> close;
};

// Every way out of a dialog: its own close button (named), the title bar, Esc, reject() and
// accept(). The dialog's close handler must run on each.
inline std::vector<ClosingWay> WaysOfClosing(const char* closeButton) {
    const QString button = QString::fromLatin1(closeButton);
    return {
        {"close button", [button](QDialog& d) { d.findChild<QAbstractButton*>(button)->click(); }},
        {"title bar", [](QDialog& d) { d.close(); }},
        {"Esc",
         [](QDialog& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&d, &esc);
         }},
        {"reject", [](QDialog& d) { d.reject(); }},
        {"accept", [](QDialog& d) { d.accept(); }},
    };
}

} // namespace qvn::test
