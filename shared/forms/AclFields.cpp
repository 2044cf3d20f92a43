/*
 * Builds two pieces of the ACL dialogs: a device ID edit whose validator limits only what the
 * operator types to DeviceIdLength characters, and the row for one ACL range, made of start and
 * end octet edits. AclRangeRow writes the start octets to edits[0..3] and the end octets to
 * edits[4..7], so edits must have room for eight.
 */
#include "AclFields.h"

#include "Named.h"
#include "OctetRow.h"
#include "shared/text/AddressText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

namespace qvn {

namespace {

class TypedLengthLimit : public QValidator {
public:
    TypedLengthLimit(int length, QObject* parent) : QValidator(parent), length(length) {}
    State validate(QString& input, int&) const override {
        // A text of exactly length characters is still Acceptable; one character more makes the
        // keystroke Invalid, and QLineEdit drops it.
        return input.size() <= length ? Acceptable : Invalid;
    }

private:
    int length;
};

} // namespace

QLineEdit* DeviceIdEdit(QWidget* parent) {
    auto* edit = Named<QLineEdit>(QStringLiteral("edtDeviceID"), parent);
    edit->setValidator(new TypedLengthLimit(DeviceIdLength, edit));
    return edit;
}

QHBoxLayout* AclRangeRow(int number, QLineEdit** edits, QWidget* parent) {
    auto* range = new QHBoxLayout;
    range->addWidget(OctetRow(QStringLiteral("edtACL%1_Start_IP").arg(number), edits, 4, parent));
    range->addWidget(new QLabel(QStringLiteral("~"), parent));
    // Offset by four, so the end octets follow the start octets in edits.
    range->addWidget(OctetRow(QStringLiteral("edtACL%1_End_IP").arg(number), edits + 4, 4, parent));
    range->addStretch();
    return range;
}

} // namespace qvn
