#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

// Forms belong to the application and live until the program ends: an opener creates a new
// instance and stores it in its form variable, so code that reaches a dialog through its
// variable acts on the instance created last, while earlier ones stay alive.
namespace qvn {

// Keeps form alive until DestroyKeptForms(), as a form owned by the application.
void KeepUntilExit(QWidget* form);
// Every form kept so far, oldest first (also those whose variable now names a newer instance).
QList<QWidget*> KeptForms();
// Deletes every kept form, newest first. Called at exit.
void DestroyKeptForms();

// Creates a new T, keeps it until exit and stores it in variable.
template <class T, class... Args> T* CreateForm(QPointer<T>& variable, Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    KeepUntilExit(form);
    variable = form;
    return form;
}

} // namespace qvn
