#pragma once

// The operator's keyboard in window tests: a window made the active one, Tab and keys sent to
// whatever holds the focus, as a keyboard would send them.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qvn::test {

// A click on the widget leaves the focus where it was, so a field keeps its typed text.
inline bool TakesFocusOnClick(const QWidget& widget) {
    return widget.focusPolicy() & Qt::ClickFocus;
}

// Shows window and makes it the active window, as the operator's window is.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// The widget holding the keyboard focus; the name of it for messages.
inline QWidget* Focused() {
    return QApplication::focusWidget();
}
inline QString FocusedName() {
    return Focused() ? Focused()->objectName() : QStringLiteral("(none)");
}

// A key pressed and released on whatever holds the focus.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = Focused();
    ASSERT_NE(focus, nullptr) << "nothing holds the focus";
    QTest::keyClick(focus, key, modifiers);
}

// Object names, for messages.
inline QStringList Names(const QList<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* widget : widgets)
        names << (widget ? widget->objectName() : QStringLiteral("(none)"));
    return names;
}

// Presses Tab until target holds the focus; the widgets the focus went through, target last.
// Stops after `limit` presses (the target is then missing from the end).
inline QList<QWidget*> TabTo(const QWidget* target, int limit = 200) {
    QList<QWidget*> path;
    for (int n = 0; n < limit && Focused() != target; ++n) {
        QWidget* before = Focused();
        if (!before)
            break;
        QTest::keyClick(before, Qt::Key_Tab);
        path << Focused();
    }
    return path;
}

// Every stop of the focus chain, from the widget holding the focus round to it again by Tab.
inline QList<QWidget*> TabRing(int limit = 200) {
    QWidget* first = Focused();
    QList<QWidget*> ring{first};
    for (int n = 0; first && n < limit; ++n) {
        QTest::keyClick(Focused(), Qt::Key_Tab);
        if (Focused() == first)
            break;
        ring << Focused();
    }
    return ring;
}

// The keyboard's way to a dialog's OK-type button: the dialog, shown as the active window, opens
// on a field, not on a button; choose() makes the operator's choices; Tab then reaches the button
// before it comes round to that field again. The button holds the focus after it.
inline void TabToTheOk(QDialog& dialog, const char* ok, const std::function<void()>& choose) {
    ASSERT_TRUE(ShowActive(dialog));
    QWidget* first = Focused();
    ASSERT_TRUE(dialog.isAncestorOf(first));
    EXPECT_EQ(qobject_cast<QPushButton*>(first), nullptr)
        << "opens on a field, not on " << first->objectName().toStdString();
    choose();
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(ok));
    ASSERT_NE(button, nullptr) << ok;
    const QList<QWidget*> path = TabTo(button);
    ASSERT_EQ(Focused(), button) << Names(path).join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(path.contains(first)) << "reached before Tab comes round to the first field";
}

// A test name from a case's description: "date and time" -> "dateandtime".
inline std::string CaseName(const char* what) {
    return QString::fromLatin1(what).remove(QLatin1Char(' ')).toStdString();
}

// The stops of an address row of the IP dialogs: its box cb<row>_SET_EN, then its parts
// edt<row>1 to edt<row><parts>, as the row reads.
inline QStringList AddressRowStops(const char* row, int parts = 4) {
    const QString name = QString::fromLatin1(row);
    QStringList stops{QStringLiteral("cb%1_SET_EN").arg(name)};
    for (int part = 1; part <= parts; ++part)
        stops << QStringLiteral("edt%1%2").arg(name).arg(part);
    return stops;
}

// Every field of window the operator types into and reaches by Tab, in the order the window
// makes them: shown, enabled and editable (the edit field of an editable list included).
inline QList<QLineEdit*> TypedFields(QWidget& window) {
    QList<QLineEdit*> fields;
    for (QLineEdit* field : window.findChildren<QLineEdit*>()) {
        const QWidget* stop = qobject_cast<QComboBox*>(field->parentWidget()) ? field->parentWidget() : field;
        if (field->isVisibleTo(&window) && field->isEnabled() && !field->isReadOnly() &&
            (stop->focusPolicy() & Qt::TabFocus))
            fields << field;
    }
    return fields;
}

// A field's name for messages: its own, or its list's for the edit field of an editable list.
inline QString FieldName(const QLineEdit& field) {
    return field.objectName().isEmpty() && field.parentWidget() ? field.parentWidget()->objectName()
                                                                : field.objectName();
}

// The operator empties field from the keyboard: it takes the focus, its text is selected and
// deleted. The focus stays in it.
inline void EmptyByKeyboard(QLineEdit& field) {
    field.setFocus(Qt::TabFocusReason);
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Backspace);
}

// Ticks every box of window that is shown and enabled: every item takes part in its OK.
inline void TickEvery(QWidget& window) {
    for (QCheckBox* box : window.findChildren<QCheckBox*>())
        if (box->isVisibleTo(&window) && box->isEnabled())
            box->setChecked(true);
}

// Ticks a box of the dialog, as the operator's click would.
inline void Tick(QWidget& dialog, const char* box) {
    auto* found = dialog.findChild<QCheckBox*>(QString::fromLatin1(box));
    ASSERT_NE(found, nullptr) << box;
    found->setChecked(true);
}

} // namespace qvn::test
