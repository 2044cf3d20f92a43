#pragma once

#include "console/core/StatusView.h"
#include "shared/forms/ClickLabel.h"

#include <QWidget>

#include <array>

class QFrame;
class QGroupBox;
class QLabel;

namespace qvn {

// Tab "Information" of the main window: the measured values and states of the last block-0
// reply, the dry-contact lamps and the counters. GroupBox1 stays hidden until the first reply;
// the main window puts the alarm trees into TreeSlot and the power-flow picture into FlowSlot.
class StatusPage : public QWidget {
    Q_OBJECT
public:
    explicit StatusPage(QWidget* parent = nullptr);

    // Shows the whole page as every decoded reply does; a logout or disconnect hides GroupBox1.
    void showContent();
    // Writes every value label, lamp and count label. The status bar panels are the main
    // window's; it takes them from the same view.
    void bind(const StatusView& view);
    // What DecodeStatus needs to know of the DA label before the next reply.
    bool daLabelShown() const;

    QGroupBox* GroupBox1 = nullptr;
    QWidget* TreeSlot = nullptr;
    QFrame* MainPanel = nullptr;
    QWidget* FlowSlot = nullptr;

    QLabel* Label_AC3R = nullptr;
    QLabel* Lable_DCV = nullptr;
    QLabel* Lable_DCA = nullptr;
    QLabel* Label_SetV = nullptr;
    QLabel* Label_ChMode = nullptr;
    QLabel* Label_DA = nullptr;

    QGroupBox* GroupBoxBatt = nullptr;
    QLabel* Lable_Batt = nullptr;
    QLabel* Label_BT = nullptr;
    QLabel* Label_BT2 = nullptr;

    QLabel* Lab_Alarm_Test = nullptr;

    QGroupBox* FlatGroupBoxDry = nullptr;
    // Index n - 1 holds ImDry<n>Nor, ImDry<n>Arm and Lable_Contact<n>.
    std::array<QLabel*, StatusContactCount> ImDryNor{};
    std::array<QLabel*, StatusContactCount> ImDryArm{};
    // The contact names open the contact's status window; the two count labels below the
    // counter dialogs. Each is pressed by a click or, reached by Tab, by Enter or Space.
    std::array<ClickLabel*, StatusContactCount> Lable_Contact{};

    QGroupBox* Count_GroupBox = nullptr;
    QLabel* Label_DchCnt = nullptr;
    ClickLabel* Label_AcCnt = nullptr;
    ClickLabel* Label_OpCnt = nullptr;

    QLabel* Label_RT = nullptr; // holds the rack temperature text; never shown

private:
    QWidget* buildMainPanel();
    QGroupBox* buildDryContacts();
    QGroupBox* buildCounts();
};

// The pictures that cover the main window while the connect sequence runs: Image4 while it
// connects, Image9 while it reads the controller's settings. Image5, Image7 and Image8 are only
// ever hidden. The main window keeps this in the page control's place, below it.
class ConnectPictures : public QWidget {
    Q_OBJECT
public:
    explicit ConnectPictures(QWidget* parent = nullptr);

    // gaugePercent: the connect gauge, 0 to 100. At 100 the last picture stays as it is.
    void ShowConnectPicture(int gaugePercent);

    QLabel* Image4 = nullptr;
    QLabel* Image5 = nullptr;
    QLabel* Image7 = nullptr;
    QLabel* Image8 = nullptr;
    QLabel* Image9 = nullptr;
};

} // namespace qvn
