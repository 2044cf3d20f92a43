/*
 * Turns ItemDefs into widgets and moves values between the widgets and the registers. The
 * constructor builds a check box, a controls row and one field per FieldDef. fill sets each field
 * from its register through the FieldDef's Fill, and build reads each field back into a
 * WriteBatch. An item's fields[i] always matches def.fields[i] and its control variant, which is
 * what lets fillField and addToBatch cast the widget without checking.
 */
#include "OperatingItems.h"

#include "shared/controller/RegisterMap.h"
#include "shared/text/MonthLength.h"
#include "shared/text/NumberFormat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <cstring>

namespace qvn {

namespace {

// The start day is checked against a year without 29 February: the controller starts the
// periodic test on the same day every year.
constexpr int CommonYear = 2001;
constexpr int BqlChargeMode = 6;

int DayLimit(int month) {
    const int days = MonthLength(CommonYear, month);
    // When MonthLength gives no positive length, the day field keeps the widest limit, 31.
    return days > 0 ? days : 31;
}

int EntryOf(const ListDef& list, Fill fill, int value) {
    // For EntryElseLast on the charge-limit words 0..40: word 20 gives entry 4, and word 50 is
    // absent and gives entry 8, the last.
    const int index = int(list.words.indexOf(value));
    if (index >= 0)
        return index;
    switch (fill) {
    case Fill::EntryElseFirst:
        return 0;
    case Fill::EntryElseLast:
        return int(list.entries.size()) - 1;
    case Fill::ChargeMode:
        // An unknown charge mode shows the first entry, but the BQL mode shows none, so the OK
        // sends no charge mode for it.
        return value == BqlChargeMode ? -1 : 0;
    default:
        return -1;
    }
}

void FillList(QComboBox& list, const ListDef& def, Fill fill, int value) {
    // None leaves the operator's current choice standing across fills.
    if (fill == Fill::None)
        return;
    list.setCurrentIndex(fill == Fill::Clear ? -1 : EntryOf(def, fill, value));
}

void FillSpin(SpinField& field, Fill fill, int value, const InputRegisterImage& regs) {
    switch (fill) {
    case Fill::DeciText:
        field.setText(QString::fromLatin1(FormatDeci(value)));
        break;
    case Fill::SignedText:
        field.setText(QString::number(SignedValue(value)));
        break;
    case Fill::DayOfMonth:
        // Before the value, so a stored day beyond the month shows as the month's last day.
        field.setMaxValue(DayLimit(regs[reg::BattTestStartMonth.number]));
        field.setValue(value);
        break;
    case Fill::Value:
        field.setValue(value);
        break;
    default:
        break;
    }
}

} // namespace

OperatingItems::OperatingItems(QList<ItemDef> defs, QWidget* parent) {
    items.reserve(defs.size());
    for (ItemDef& def : defs) {
        Item item;
        // Graph items get an empty caption whatever the ItemDef says.
        item.box = new QCheckBox(def.placement == Placement::Graph ? QString() : def.caption, parent);
        item.box->setObjectName(QString::fromLatin1(def.box));
        item.controls = new QWidget(parent);
        auto* row = new QHBoxLayout(item.controls);
        row->setContentsMargins(0, 0, 0, 0);
        for (const FieldDef& field : def.fields) {
            item.fields.append(createField(field, item.controls));
            row->addWidget(item.fields.last());
            if (!field.unit.isEmpty()) {
                auto* unit = new QLabel(field.unit, item.controls);
                if (field.unitName)
                    unit->setObjectName(QString::fromLatin1(field.unitName));
                row->addWidget(unit);
            }
        }
        // The stretch keeps the fields at the left of a wider cell.
        row->addStretch();
        if (def.placement == Placement::Hidden) {
            item.box->setVisible(false);
            item.controls->setVisible(false);
            for (QWidget* field : item.fields)
                field->setVisible(false);
        }
        // def is moved only now, after its caption, fields and placement have been read.
        item.def = std::move(def);
        items.append(std::move(item));
    }
}

QWidget* OperatingItems::createField(const FieldDef& def, QWidget* parent) {
    if (const auto* spin = std::get_if<SpinDef>(&def.control)) {
        auto* field = new SpinField(def.name, spin->kind, parent);
        field->setRange(spin->min, spin->max);
        field->setIncrement(spin->step);
        // Without a range, every word the OK can send is legal.
        if (spin->min == spin->max)
            field->setWidestText(spin->sign == WordSign::Signed ? QStringLiteral("-32768")
                                                                : QStringLiteral("65535"));
        return field;
    }
    const auto& list = std::get<ListDef>(def.control);
    auto* field = new QComboBox(parent);
    field->setObjectName(QString::fromLatin1(def.name));
    field->addItems(list.entries);
    // A list starts without a chosen entry; the fill chooses one where the register gives one.
    field->setCurrentIndex(-1);
    return field;
}

int OperatingItems::indexOf(const char* box) const {
    for (int i = 0; i < size(); ++i)
        if (std::strcmp(items[i].def.box, box) == 0)
            return i;
    return -1;
}

void OperatingItems::fill(const InputRegisterImage& regs) {
    // Fills every field, ticked or not, hidden or not.
    for (const Item& item : items)
        for (int i = 0; i < item.fields.size(); ++i)
            fillField(item.fields[i], item.def.fields[i], regs);
}

void OperatingItems::fillField(QWidget* field, const FieldDef& def, const InputRegisterImage& regs) {
    // The casts rely on createField having made a QComboBox for each ListDef and a SpinField
    // otherwise.
    const int value = regs[size_t(def.reg)];
    if (const auto* list = std::get_if<ListDef>(&def.control))
        FillList(*static_cast<QComboBox*>(field), *list, def.fill, value);
    else
        FillSpin(*static_cast<SpinField*>(field), def.fill, value, regs);
}

QList<RegisterWrite> OperatingItems::build() const {
    WriteBatch batch;
    for (const Item& item : items)
        for (int i = 0; i < item.fields.size(); ++i)
            addToBatch(batch, item.box->isChecked(), item.fields[i], item.def.fields[i]);
    return batch.build();
}

void OperatingItems::addToBatch(WriteBatch& batch, bool ticked, QWidget* field, const FieldDef& def) {
    if (const auto* spin = std::get_if<SpinDef>(&def.control)) {
        batch.add(def.reg, ticked,
                  TextWord(spin->number, static_cast<SpinField*>(field)->text(), spin->sign));
        return;
    }
    const auto& list = std::get<ListDef>(def.control);
    const int entry = static_cast<QComboBox*>(field)->currentIndex();
    // Without a chosen entry there is no setting to send (a charge mode the controller reported
    // as BQL, a test command not chosen yet, the BQL clear not chosen).
    const bool chosen = entry >= 0 && entry < list.words.size();
    // An entry of -1 makes chosen false, so the word 0 passed here goes with ticked false and is
    // not among the ticked pairs.
    batch.add(def.reg, ticked && chosen, FixedWord(chosen ? list.words[entry] : 0));
}

void OperatingItems::untickAll() {
    for (const Item& item : items)
        item.box->setChecked(false);
}

void OperatingItems::selectAll() {
    // Items marked OnlyByHand keep their state: selectAll never unticks anything.
    for (const Item& item : items)
        if (item.def.inSelectAll)
            item.box->setChecked(true);
}

} // namespace qvn
