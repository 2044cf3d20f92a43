#pragma once

#include "shared/controller/RegisterImages.h"
#include "shared/forms/OperatingItems.h"

#include <QGroupBox>

class QLineEdit;

// The group "온도보상 그래프 " of every operating dialog: a fixed picture of the temperature
// compensation curve, the compensated voltages and the corner temperatures the controller
// reports around it, and the dialog's compensation items (Placement::Graph) placed on it.
namespace qvn {

class CompensationGraph : public QGroupBox {
    Q_OBJECT
public:
    // Takes the graph items of items into the group.
    CompensationGraph(const OperatingItems& items, QWidget* parent);

    // Shows the values reported by the controller; nothing here is ever sent.
    void fill(const InputRegisterImage& regs);

    // The indexes of the items placed on the graph, row by row as they stand on it.
    const QList<int>& placedItems() const { return placed; }

private:
    QLineEdit* display(const char* name, const QString& text, const QString& widest);

    QLineEdit* edtCompV_H = nullptr;
    QLineEdit* edtCompV_M = nullptr;
    QLineEdit* edtCompV_L = nullptr;
    QLineEdit* mskTC_L1 = nullptr;
    QLineEdit* mskTC_H2 = nullptr;
    QLineEdit* mskTC = nullptr;
    QList<int> placed;
};

} // namespace qvn
