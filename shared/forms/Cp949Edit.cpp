#include "Cp949Edit.h"

#include "shared/text/Cp949.h"

#include <QValidator>

namespace qvn {

namespace {

// Refuses an edit that leaves the text over the limit and longer than the text held before it,
// so an over-long text set by the program can still be shortened. A text set by the program is
// never refused: QLineEdit does not undo it, whatever the validator says.
class ByteLimit : public QValidator {
public:
    ByteLimit(int limit, QLineEdit* edit) : QValidator(edit), limit(limit) {
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { heldBytes = int(ToCp949(text).size()); });
    }

    State validate(QString& input, int&) const override {
        const std::optional<QByteArray> bytes = ToCp949Exactly(input);
        if (!bytes)
            return Invalid;
        const int size = int(bytes->size());
        return size > limit && size > heldBytes ? Invalid : Acceptable;
    }

private:
    int limit;
    int heldBytes = 0;
};

} // namespace

Cp949Edit::Cp949Edit(const char* name, int maxBytes, QWidget* parent) : QLineEdit(parent), limit(maxBytes) {
    setObjectName(QString::fromLatin1(name));
    setValidator(new ByteLimit(maxBytes, this));
}

QByteArray Cp949Edit::bytes() const {
    return ToCp949(text());
}

} // namespace qvn
