#pragma once

#include "shared/forms/SettingsDialog.h"
#include "shared/forms/WriteBatch.h"

#include <QList>

// What the small register dialogs (resets, BQL counters, alarm test, calibration) share: one
// batch of single-register writes through the main window, and the link given back to polling
// on every way of closing (at the end of a batch still being written).
namespace qvn {

class TMain_Form;

class RegisterDialog : public SettingsDialog {
    Q_OBJECT
public:
    // Every way of closing: a link the dialog or its batch held goes back to polling; a batch
    // still waiting for its echoes keeps it until its end and its box.
    void FormClose() override;

protected:
    RegisterDialog(TMain_Form& main, const char* formName, const QString& caption, QWidget* parent);

    // A batch still waits for its echoes: a new one would empty the queue under it.
    bool writesPending() const;
    // The OK may send now: the operator session the dialog was opened in goes on, and no earlier
    // batch is still being written (the operator is told so).
    bool mayWrite();
    // Queues pairs in order (the last one goes out first) and starts the batch. Nothing is sent
    // for no pairs or while an earlier batch still runs. Throws LinkError when the TCP link is
    // down and cannot be connected.
    void writeBatch(const QList<RegisterWrite>& pairs);
    // "나가기 ": the link goes back to polling whoever held it.
    void leave();
    // Gives the link back when the dialog or its batch held it; true when it did.
    bool releaseLink();

    TMain_Form& main;

private:
    // The operator session the dialog was opened in: it writes in no other.
    const int openedInSession;
};

} // namespace qvn
