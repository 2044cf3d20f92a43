#pragma once

#include <QUrl>

#include <functional>

// Hands a web address to the desktop, which opens it in the operator's browser. Replaceable, so
// that tests neither start a browser nor depend on one being installed.
namespace qvn {

class ShellOpen {
public:
    using Opener = std::function<bool(const QUrl&)>;

    // true when the desktop took url; false when no browser could be started for it.
    static bool openUrl(const QUrl& url);
    // Replaces the desktop's opener; an empty opener restores it.
    static void setOpener(Opener opener);
};

// Replaces ShellOpen::openUrl() for the lifetime of a scope.
class ScopedShellOpen {
public:
    explicit ScopedShellOpen(ShellOpen::Opener opener) { ShellOpen::setOpener(std::move(opener)); }
    ~ScopedShellOpen() { ShellOpen::setOpener({}); }
    ScopedShellOpen(const ScopedShellOpen&) = delete;
    ScopedShellOpen& operator=(const ScopedShellOpen&) = delete;
};

} // namespace qvn
