/*
 * Tests SpinField, a line edit for numbers whose range limits what setValue stores and what the
 * operator types. Typed text is limited only when the focus leaves by tab or mouse, while setText
 * and setMaxValue leave the shown text alone. Each test builds a fresh field and sets a range. It
 * then drives the field through setters, simulated key clicks, arrow buttons or a focus-out event
 * sent straight to it, and checks the shown text, the value read back and the counts of the exited
 * and textEdited signals. One test makes German the default locale and restores the saved default
 * at its end, so no later test runs under it.
 */
#include "shared/forms/SpinField.h"

#include <QFocusEvent>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

using Kind = SpinField::Kind;

// The operator leaving the field (or, with another reason, something else taking the focus).
void leave(SpinField& field, Qt::FocusReason reason = Qt::TabFocusReason) {
    // Sending the event straight to the field runs its focus-out handling at once, with no shown
    // window and no real focus change; the reason decides which path the field takes.
    QFocusEvent out(QEvent::FocusOut, reason);
    QCoreApplication::sendEvent(&field, &out);
}

TEST(SpinField, AValueSetByTheProgramIsLimitedWhenMinAndMaxDiffer) {
    struct Case {
        Kind kind;
        double min, max, value;
        const char* shown;
    };
    for (const Case& c : {
             // With min and max both 0 nothing is limited, so -1234.5 and 65531 pass unchanged.
             // With 43 to 60, the value 15 is raised to 43 and 70.5 is lowered to 60.
             Case{Kind::Decimal, 43, 60, 54.3, "54.3"},
             Case{Kind::Decimal, 43, 60, 15, "43"},
             Case{Kind::Decimal, 43, 60, 70.5, "60"},
             Case{Kind::Decimal, 0, 0, -1234.5, "-1234.5"},
             Case{Kind::Decimal, 1, 100, 2.5, "2.5"},
             Case{Kind::Integer, 4, 500, 501, "500"},
             Case{Kind::Integer, 4, 500, 0, "4"},
             Case{Kind::Integer, 0, 0, -5, "-5"},
             Case{Kind::Integer, 0, 0, 65531, "65531"},
         }) {
        SCOPED_TRACE(c.shown);
        SpinField field("field", c.kind);
        field.setRange(c.min, c.max);
        field.setValue(c.value);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.shown));
    }
}

TEST(SpinField, ATextSetByTheProgramIsNotLimited) {
    SpinField field("mskFLV", Kind::Decimal);
    field.setRange(43, 60);
    // setText skips the range: 70.5 stays above the maximum of 60, and value() still reads 70.5
    // back from the text.
    field.setText(QStringLiteral("70.5"));
    EXPECT_EQ(field.text(), QStringLiteral("70.5"));
    EXPECT_EQ(field.value(), 70.5);
}

// The level's lower maximum applies only once the operator leaves the field.
TEST(SpinField, ANewMaximumLeavesTheTextUntilTheFieldIsLeft) {
    SpinField field("mskFLV", Kind::Decimal);
    field.setRange(43, 60);
    field.setValue(58);
    field.setMaxValue(56);
    EXPECT_EQ(field.text(), QStringLiteral("58"));
    leave(field);
    EXPECT_EQ(field.text(), QStringLiteral("56"));
}

TEST(SpinField, TypedTextIsLimitedOnlyWhenTheOperatorLeaves) {
    struct Case {
        const char* typed;
        Qt::FocusReason reason;
        const char* after;
    };
    for (const Case& c : {
             Case{"70", Qt::TabFocusReason, "60"},
             Case{"10", Qt::MouseFocusReason, "43"},
             Case{"54.35", Qt::TabFocusReason, "54.35"},
             Case{"70", Qt::ActiveWindowFocusReason, "70"}, // a box opened over the dialog
             Case{"70", Qt::PopupFocusReason, "70"},        // the field's context menu
             Case{"-", Qt::TabFocusReason, "-"},            // no number: left for the OK to refuse
             Case{"", Qt::TabFocusReason, ""},
         }) {
        SCOPED_TRACE(c.typed);
        SpinField field("mskFLV", Kind::Decimal);
        field.setRange(43, 60);
        // The spy is created before typing, so it counts only the exits this case causes.
        QSignalSpy exited(&field, &SpinField::exited);
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.typed));
        leave(field, c.reason);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.after));
        // Only a tab or mouse reason counts as leaving. It fires exited exactly once, even when
        // nothing is clamped, as with '-' or an empty text. The other reasons fire nothing.
        const bool left = c.reason == Qt::TabFocusReason || c.reason == Qt::MouseFocusReason;
        EXPECT_EQ(exited.count(), left ? 1 : 0);
    }
}

// The OK reads the text: a German desktop must not turn 54.3 into 543 or refuse it.
TEST(SpinField, ReadsAndShowsThePointInAGermanLocale) {
    // A default-built QLocale captures the current default. The last line puts it back so the
    // German default does not reach later tests; the checks in between are EXPECTs, so a failure
    // does not skip the restore.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    SpinField field("mskFLV", Kind::Decimal);
    field.setRange(43, 60);
    field.setValue(54.3);
    // The point stays '.', although the German default would write 54,3.
    EXPECT_EQ(field.text(), QStringLiteral("54.3"));
    field.setText(QStringLiteral("55.5"));
    EXPECT_EQ(field.value(), 55.5);
    // Clearing first stops the typed 56.5 from being appended to 55.5.
    field.clear();
    QTest::keyClicks(&field, QStringLiteral("56.5"));
    leave(field);
    EXPECT_EQ(field.text(), QStringLiteral("56.5"));
    QLocale::setDefault(saved);
}

TEST(SpinField, TypingKeepsOnlyCharactersOfNumbers) {
    struct Case {
        Kind kind;
        const char* typed;
        const char* text;
    };
    for (const Case& c : {
             // Characters that cannot be part of a number are dropped as they are typed. An
             // integer field drops the point, letters and commas, so -12a.5 becomes -125. A
             // decimal field keeps the point and an exponent e, but drops x, space and comma.
             Case{Kind::Integer, "-12a.5", "-125"},
             Case{Kind::Integer, "+7,e", "+7"},
             Case{Kind::Decimal, "5x4.3 ", "54.3"},
             Case{Kind::Decimal, "1e2,", "1e2"},
         }) {
        SCOPED_TRACE(c.typed);
        SpinField field("field", c.kind);
        QTest::keyClicks(&field, QString::fromLatin1(c.typed));
        EXPECT_EQ(field.text(), QString::fromLatin1(c.text));
    }
}

// Arrow buttons and keys step from the text by the increment, within the range, as the
// operator's own edit.
TEST(SpinField, StepsStayInTheRange) {
    SpinField field("mskFLV", Kind::Decimal);
    field.setRange(43, 60);
    field.setIncrement(0.1);
    // The five steps below (one up click, two down keys, one up key, one down click) each emit
    // textEdited. The setText calls between them do not, which the final count of 5 checks.
    QSignalSpy edited(&field, &QLineEdit::textEdited);

    field.setText(QStringLiteral("54.3"));
    QTest::mouseClick(field.upButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), QStringLiteral("54.4"));
    QTest::keyClick(&field, Qt::Key_Down);
    QTest::keyClick(&field, Qt::Key_Down);
    EXPECT_EQ(field.text(), QStringLiteral("54.2"));

    // Stepping up from 59.95 by 0.1 would give 60.05, above the maximum, so the step stops at 60.
    // Likewise, stepping down from 43 stays at 43.
    field.setText(QStringLiteral("59.95"));
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.text(), QStringLiteral("60"));
    field.setText(QStringLiteral("43"));
    QTest::mouseClick(field.downButton(), Qt::LeftButton);
    EXPECT_EQ(field.text(), QStringLiteral("43"));
    EXPECT_EQ(edited.count(), 5);

    // A NoFocus button does not take the focus when clicked, so clicking an arrow does not make
    // the field lose focus and clamp or fire exited.
    EXPECT_EQ(field.upButton()->focusPolicy(), Qt::NoFocus);
}

} // namespace
} // namespace qvn
