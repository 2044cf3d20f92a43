#pragma once

#include "shared/forms/Cp949Edit.h"
#include "shared/forms/FieldWidth.h"
#include "shared/forms/SpinField.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <span>

// Every edit and spin field of a window shows its widest legal text whole, in the program's
// font. The widest legal text comes from the field itself where it says it: a spin field's range
// and step (sign and decimals included), an input mask, a byte or character limit. Plain edits
// whose legal texts only their form knows (addresses, the values a status page shows) are named
// in a table; a field that is neither fails, so a new field is not forgotten.
namespace qvn::test {

// Fields whose object name matches pattern (whole name) show at most widest.
struct KnownWidest {
    const char* pattern;
    QString widest;
};

// The widest of the characters of alphabet in metrics, repeated count times.
inline QString WidestRun(const QFontMetrics& metrics, const QString& alphabet, int count) {
    QChar widest = alphabet.front();
    for (QChar c : alphabet)
        if (metrics.horizontalAdvance(c) > metrics.horizontalAdvance(widest))
            widest = c;
    return QString(count, widest);
}

inline QString Digits() {
    return QStringLiteral("0123456789");
}

inline QString PrintableAscii() {
    QString characters;
    for (char c = 0x20; c < 0x7F; ++c)
        characters += QLatin1Char(c);
    return characters;
}

// The wider text of a spin field's two ends, with the decimals its step shows.
inline QString SpinEnds(const SpinField& field) {
    int decimals = 0;
    if (field.kind() == SpinField::Kind::Decimal)
        for (double step = field.increment(); std::abs(step - std::round(step)) > 1e-9 && decimals < 6;
             step *= 10)
            ++decimals;
    const QString low = QString::number(field.minValue(), 'f', decimals);
    const QString high = QString::number(field.maxValue(), 'f', decimals);
    const QFontMetrics metrics = field.fontMetrics();
    return metrics.horizontalAdvance(low) > metrics.horizontalAdvance(high) ? low : high;
}

// An input mask's layout with each digit place as the widest digit.
inline QString MaskText(const QLineEdit& edit) {
    const QString layout = edit.inputMask().section(QLatin1Char(';'), 0, 0);
    const QString digit = WidestRun(edit.fontMetrics(), Digits(), 1);
    QString text;
    for (QChar c : layout)
        text += QStringLiteral("09#").contains(c) ? digit : QString(c);
    return text;
}

// The widest legal text of edit; empty when neither the field nor the table tells it.
inline QString WidestLegalText(const QLineEdit& edit, std::span<const KnownWidest> table) {
    for (const KnownWidest& known : table)
        if (QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(known.pattern)))
                .match(edit.objectName())
                .hasMatch())
            return known.widest;
    if (const auto* spin = qobject_cast<const SpinField*>(&edit);
        spin && spin->minValue() != spin->maxValue())
        return SpinEnds(*spin);
    if (!edit.inputMask().isEmpty())
        return MaskText(edit);
    if (const auto* name = qobject_cast<const Cp949Edit*>(&edit))
        return WidestRun(edit.fontMetrics(), PrintableAscii(), name->maxBytes());
    if (edit.maxLength() < QLineEdit().maxLength())
        return WidestRun(edit.fontMetrics(), PrintableAscii(), edit.maxLength());
    return {};
}

// Checks every edit and spin field window shows (at the size it has now).
inline void ExpectFieldsFit(QWidget& window, std::span<const KnownWidest> table) {
    SCOPED_TRACE(window.objectName().toStdString());
    for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
        // A list's own edit shows one of its entries; the list is sized for them.
        if (qobject_cast<QComboBox*>(edit->parentWidget()) || !edit->isVisibleTo(&window))
            continue;
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_EQ(edit->font().family(), QApplication::font().family()) << "not in the program's font";
        const QString widest = WidestLegalText(*edit, table);
        if (widest.isEmpty()) {
            ADD_FAILURE() << "no widest legal text known for this field";
            continue;
        }
        EXPECT_LE(TextNeed(edit->fontMetrics(), widest), TextRoom(*edit))
            << "\"" << widest.toStdString() << "\" does not fit: the field is " << edit->width()
            << " px wide";
    }
}

// Shows window at the size it opens with and checks its fields, on every tab of it in turn.
inline void ExpectWindowFieldsFit(QWidget& window, std::span<const KnownWidest> table) {
    window.show();
    QCoreApplication::processEvents();
    ExpectFieldsFit(window, table);
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            ExpectFieldsFit(window, table);
        }
    window.hide();
}

} // namespace qvn::test
