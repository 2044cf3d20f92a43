/*
 * Switches the application font to the first installed family from a fixed preference list, at a
 * fixed point size; false leaves the font unchanged.
 */
#include "ProgramFont.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace qvn {

bool UseProgramFont() {
    const QStringList installed = QFontDatabase::families();
    for (const char* family : {ProgramFontFamily, "NanumGothic", "NanumSquare"}) {
        const QString name = QString::fromLatin1(family);
        // A family name must match an entry of the font database's list exactly.
        if (!installed.contains(name))
            continue;
        QFont font = QApplication::font();
        font.setFamily(name);
        font.setPointSize(ProgramFontPointSize);
        QApplication::setFont(font);
        return true;
    }
    return false;
}

} // namespace qvn
