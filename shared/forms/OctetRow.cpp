/*
 * Builds rows of dotted octet edits. Each edit is named by the prefix and its 1-based index, fixed
 * to the width of "255", centred, and stored in the caller's array.
 */
#include "OctetRow.h"

#include "FieldWidth.h"
#include "Named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace qvn {

// edits must hold count pointers. With prefix "ip" and a count of 4, the row holds edits ip1 to
// ip4 separated by three dot labels.
QWidget* OctetRow(const QString& prefix, QLineEdit** edits, int count, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), row));
        QLineEdit* edit = Named<QLineEdit>(prefix + QString::number(i + 1), row);
        edit->setAlignment(Qt::AlignCenter);
        // An octet's three digits whole: a layout short of room must not cut one.
        FitWidthTo(*edit, QStringLiteral("255"), FieldSize::Exactly);
        layout->addWidget(edit);
        edits[i] = edit;
    }
    return row;
}

// The same row with a trailing stretch, so the fixed-width fields keep to the left in a wider
// parent.
QWidget* LeftOctetRow(const QString& prefix, QLineEdit** edits, int count, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(OctetRow(prefix, edits, count, row));
    layout->addStretch();
    return row;
}

} // namespace qvn
