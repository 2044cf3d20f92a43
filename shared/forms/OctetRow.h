#pragma once

#include <QLineEdit>
#include <QString>

#include <array>

class QWidget;

namespace qvn {

// One address as its edits: count edits named prefix1 ... prefixN in a row, separated by "."
// labels, each wide enough for three digits and centred. edits receives the count edits.
QWidget* OctetRow(const QString& prefix, QLineEdit** edits, int count, QWidget* parent);

// The same row in a row of its own that takes the rest of the width: the edits stand left.
QWidget* LeftOctetRow(const QString& prefix, QLineEdit** edits, int count, QWidget* parent);
template <size_t N>
QWidget* LeftOctetRow(const QString& prefix, std::array<QLineEdit*, N>& edits, QWidget* parent) {
    return LeftOctetRow(prefix, edits.data(), int(N), parent);
}

template <size_t N>
void ShowTexts(const std::array<QLineEdit*, N>& edits, const std::array<QString, N>& texts) {
    for (size_t i = 0; i < N; ++i)
        edits[i]->setText(texts[i]);
}

template <size_t N> std::array<QString, N> EditTexts(const std::array<QLineEdit*, N>& edits) {
    std::array<QString, N> texts;
    for (size_t i = 0; i < N; ++i)
        texts[i] = edits[i]->text();
    return texts;
}

} // namespace qvn
