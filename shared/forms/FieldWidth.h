#pragma once

#include <QString>

class QFontMetrics;
class QLineEdit;

// Edits and spin fields sized by the text they must show whole, in the font they show it in:
// a field sized by a design width cuts its value in another font ("-10" shows "10"). The room
// for text is what the style leaves inside the frame, less the edit's own margins and text
// margins (a spin field's arrows).
namespace qvn {

// Pixels text needs in an edit: its advance, the cursor after it and any glyph overhang.
int TextNeed(const QFontMetrics& metrics, const QString& text);

// Pixels edit leaves for its text when it is width pixels wide.
int TextRoom(const QLineEdit& edit, int width);
// Pixels edit leaves for its text at its present width.
int TextRoom(const QLineEdit& edit);

// The width at which edit shows text whole.
int WidthFor(const QLineEdit& edit, const QString& text);

enum class FieldSize {
    AtLeast, // a layout may make it wider
    Exactly, // as wide as its widest text and no wider: rows that hold many fields
};

// Makes edit wide enough to show widest whole in its present font.
void FitWidthTo(QLineEdit& edit, const QString& widest, FieldSize size = FieldSize::AtLeast);

} // namespace qvn
