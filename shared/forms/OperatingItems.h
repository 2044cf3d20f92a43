#pragma once

#include "shared/controller/RegisterImages.h"
#include "shared/forms/SpinField.h"
#include "shared/forms/WriteBatch.h"
#include "shared/text/ValueConversion.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <variant>

class QCheckBox;
class QLabel;
class QWidget;

// The items of the operating dialogs: a check box and its input controls per item, each control
// tied to one controller register. The dialogs of both consoles differ only in which items they
// carry and in what order; how an item is filled from the registers and what its OK sends is the
// item's own.
namespace qvn {

// How a control is set from its register when the dialog is filled.
enum class Fill {
    DeciText,       // the text of the value in tenths: 543 shows "54.3" (not limited to the range)
    Value,          // the value, brought into the field's range
    SignedText,     // the value as a 16-bit two's complement: 0xFFFB shows "-5"
    DayOfMonth,     // the day limit of the start month first, then the value within it
    Entry,          // the entry that sends the value; no entry when none does
    EntryElseFirst, // the entry that sends the value, else the first entry
    EntryElseLast,  // the entry that sends the value, else the last entry
    ChargeMode,     // EntryElseFirst, except that the BQL mode (6) shows no entry
    Clear,          // no entry: the operator must choose one for every OK
    None,           // left as created
};

// A spin field and how its text becomes its register's word.
struct SpinDef {
    SpinField::Kind kind;
    double min;
    double max;
    double step;
    NumberKind number;
    WordSign sign = WordSign::Unsigned;
};

// A list and the word each of its entries sends.
struct ListDef {
    QStringList entries;
    QList<int> words;
};

// One control and its register.
struct FieldDef {
    int reg;
    const char* name;
    std::variant<SpinDef, ListDef> control;
    Fill fill;
    QString unit = {};              // a label after the control, when not empty
    const char* unitName = nullptr; // its object name, when code changes it
};

// Where an item sits on its dialog.
enum class Placement {
    Settings, // a row of the settings group
    Graph,    // on the compensation graph, with a box without caption
    Hidden,   // not shown: filled and sent like the others, ticked only by "select all"
};

struct ItemDef {
    const char* box;
    QString caption;
    QList<FieldDef> fields; // in queue order; one box sends them all
    Placement placement = Placement::Settings;
    bool inSelectAll = true; // ticked by the serial dialog's "select all"
};

// The controls of a dialog's items, created from their definitions in queue order.
class OperatingItems {
public:
    // Creates every box, control and unit label as children of parent, not yet in a layout.
    OperatingItems(QList<ItemDef> defs, QWidget* parent);

    int size() const { return int(items.size()); }
    const ItemDef& def(int index) const { return items[index].def; }
    QCheckBox* box(int index) const { return items[index].box; }
    // The item's controls with their unit labels, side by side.
    QWidget* controls(int index) const { return items[index].controls; }
    // Its fields alone, in queue order.
    const QList<QWidget*>& fields(int index) const { return items[index].fields; }
    // The index of the item whose box is named box; -1 when there is none.
    int indexOf(const char* box) const;

    // Sets every control from its register.
    void fill(const InputRegisterImage& regs);

    // The (register, word) pairs of the ticked items in queue order. A ticked list without a
    // chosen entry sends nothing: it has no word to send. Throws ConversionError for the first
    // text that cannot be sent, and then nothing is sent at all.
    QList<RegisterWrite> build() const;

    void untickAll();
    // Ticks the boxes of the items marked inSelectAll.
    void selectAll();

private:
    struct Item {
        ItemDef def;
        QCheckBox* box = nullptr;
        QWidget* controls = nullptr;
        QList<QWidget*> fields; // a SpinField or a QComboBox per FieldDef
    };

    static QWidget* createField(const FieldDef& def, QWidget* parent);
    static void fillField(QWidget* field, const FieldDef& def, const InputRegisterImage& regs);
    static void addToBatch(WriteBatch& batch, bool ticked, QWidget* field, const FieldDef& def);

    QList<Item> items;
};

} // namespace qvn
