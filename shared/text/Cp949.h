#pragma once

#include <QByteArray>
#include <QString>

// The controller's texts are code page 949 byte strings. They stay bytes inside the programs
// and are converted only where a form shows or takes them.
namespace qvn {

QString FromCp949(const QByteArray& bytes);
QByteArray ToCp949(const QString& text);

} // namespace qvn
