#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

// Forms belong to the application: an opener creates a new instance and stores it in its form
// variable, so code that reaches a dialog through its variable acts on the instance created
// last. The instance it replaces is freed: a window kept for every opening would cost megabytes
// each. State that has to outlive a window lives outside it.
namespace qvn {

// Keeps form alive until DestroyKeptForms() unless it is freed earlier.
void KeepUntilExit(QWidget* form);
// Every form alive, oldest first.
QList<QWidget*> KeptForms();
// Deletes every kept form, newest first. Called at exit.
void DestroyKeptForms();
// Frees a form that a newer instance has replaced, once control is back in the event loop: the
// caller may still be inside one of its handlers.
void ReleaseReplacedForm(QWidget* form);

// Creates a new T, keeps it until exit and stores it in variable, freeing the instance that
// variable named before.
template <class T, class... Args> T* CreateForm(QPointer<T>& variable, Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    KeepUntilExit(form);
    ReleaseReplacedForm(variable.data());
    variable = form;
    return form;
}

} // namespace qvn
