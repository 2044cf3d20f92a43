#pragma once

#include <QFont>
#include <QString>

#include <functional>

// Every message box of both programs goes through one Notifier, so that a reply handler never
// blocks input in a nested loop and tests can see what the operator would have been shown.
namespace qvn {

class Notifier {
public:
    enum class Kind { Information, Error, Warning, Message };
    using AfterClose = std::function<void()>;

    virtual ~Notifier() = default;

    // Shows text; after runs once the operator has closed the box.
    virtual void show(Kind kind, const QString& text, AfterClose after = {}) = 0;

    void information(const QString& text, AfterClose after = {}) { show(Kind::Information, text, after); }
    void error(const QString& text, AfterClose after = {}) { show(Kind::Error, text, after); }
    void warning(const QString& text, AfterClose after = {}) { show(Kind::Warning, text, after); }
    void message(const QString& text, AfterClose after = {}) { show(Kind::Message, text, after); }

    // The notifier in use: message boxes unless another one was installed.
    static Notifier& current();
    // Installs notifier (not owned) in place of the message boxes; nullptr puts them back.
    static void install(Notifier* notifier);
};

// Application-modal message boxes that do not block the caller: the event loop, timers and
// link input go on while a box is open. A box is never narrower than its title needs in the
// window manager's title bar, so a short text does not cut "QVN_7180" to "Q...0".
class MessageBoxNotifier : public Notifier {
public:
    void show(Kind kind, const QString& text, AfterClose after = {}) override;

    // Title bars draw their caption in a bold font somewhat larger than the program's, beside the
    // window's icon and its close, minimise and maximise buttons.
    static QFont titleBarFont();
    static constexpr int TitleBarButtonsAndIcon = 3 * 32 + 32 + 16;
};

} // namespace qvn
