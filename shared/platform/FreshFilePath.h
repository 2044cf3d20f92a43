#pragma once

#include <QString>

// The no-overwrite rule of the files the consoles write (data logs, exported workbooks).
namespace qvn {

// The path in folder for a new file called name: name itself while nothing of that name
// exists there, otherwise the first free of name with "_2", "_3", ... before its extension
// ("QVN-7180(090307)_2.xlsx"), so that no earlier file is ever overwritten.
QString FreshFilePath(const QString& folder, const QString& name);

} // namespace qvn
