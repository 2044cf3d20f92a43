#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace qvn {

// One address as its edits: count edits named prefix1 ... prefixN in a row, separated by "."
// labels, each wide enough for three digits and centred. edits receives the count edits.
QWidget* OctetRow(const QString& prefix, QLineEdit** edits, int count, QWidget* parent);

} // namespace qvn
