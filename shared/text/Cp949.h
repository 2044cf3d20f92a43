#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The controller's texts are code page 949 byte strings. They stay bytes inside the programs
// and are converted only where a form shows or takes them.
namespace qvn {

QString FromCp949(const QByteArray& bytes);
QByteArray ToCp949(const QString& text);
// The bytes of text, or nothing when some character has no code page 949 form (ToCp949 would
// send "?" for it).
std::optional<QByteArray> ToCp949Exactly(const QString& text);

} // namespace qvn
