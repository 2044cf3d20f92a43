#include "ShellOpen.h"

#include <QDesktopServices>

namespace qvn {

namespace {
ShellOpen::Opener& opener() {
    static ShellOpen::Opener current;
    return current;
}
} // namespace

bool ShellOpen::openUrl(const QUrl& url) {
    // Without a browser the desktop's opener says so only on standard error, and returns false.
    return opener() ? opener()(url) : QDesktopServices::openUrl(url);
}

void ShellOpen::setOpener(Opener o) {
    opener() = std::move(o);
}

} // namespace qvn
