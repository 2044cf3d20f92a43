#pragma once

#include "console/core/RectifierView.h"
#include "shared/forms/SettingsDialog.h"

class QFrame;
class QTableWidget;
class QTabWidget;

namespace qvn {

class SpeedButton;
class TMain_Form;

// The rectifier window: the state of the controller's two rectifier units in a grid, rewritten
// by every rectifier table reply while the window is open. Its opener turns the main window's
// scheduler to the rectifier table; every way of closing turns it back to polling from block 0.
class TfrmRect : public SettingsDialog {
    Q_OBJECT
public:
    explicit TfrmRect(TMain_Form& main, QWidget* parent = nullptr);

    // Controls, named as the form names them.
    SpeedButton* BitBtnCancel = nullptr; // "나가기 ", closes
    QFrame* Panel1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr; // "정류유니트 상태 "
    // Row 0 the header, rows 1 and 2 the units. The alarm cell of a unit's row is drawn over its
    // text as StringGridRectDrawCell says.
    QTableWidget* StringGridRect = nullptr;

    // Writes the header row.
    void FormCreate();
    // Writes one unit row (1 or 2).
    void showRow(int row, const RectRowTexts& texts);
    // How the cell at row, column is drawn over its text: a unit's alarm cell (yellow "Unused", or
    // red for a failed unit in use) from the main window's RectTable and RectAlarmMask; None for
    // every other cell.
    RectAlarmLook StringGridRectDrawCell(int row, int column) const;
    void BitBtnCancelClick();
    // Every way of closing: the scheduler polls again from block 0.
    void FormClose() override;

private:
    void buildForm();
    // The close steps: RectMode 0 from block 0, Timer1 on, the window's own requests over, a send due.
    void backToPolling();

    TMain_Form& main;
};

} // namespace qvn
