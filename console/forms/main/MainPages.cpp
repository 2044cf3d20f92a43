// The main window's status page: decoding block 0 onto it, the timers of its trees and its
// power-flow picture, and its clickable controls.
#include "console/forms/dialogs/AC_Count.h"
#include "console/forms/pages/AlarmTrees.h"
#include "console/forms/dialogs/Batt_Count.h"
#include "FormVariables.h"
#include "Main.h"
#include "MenuGating.h"
#include "console/forms/pages/PowerFlowPicture.h"
#include "RegisterBlock.h"
#include "console/forms/pages/StatusPage.h"
#include "console/forms/mapping/ContactAlarmStatusWindow.h"
#include "console/core/StatusView.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/platform/Timers.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

namespace qvn {

void TMain_Form::connectPages() {
    connect(Timer3, &QTimer::timeout, this, [this] { alarmTrees->Timer3Timer(state.InputRegs); });
    connect(Timer4, &QTimer::timeout, this, [this] { powerFlow->Timer4Timer(state.InputRegs); });
    // Each reacts only while enabled, to a click or to Enter or Space once Tab reached it; the
    // handlers check the login as well.
    connect(Image1, &ClickLabel::clicked, this, [this] { Image1Click(); });
    connect(TabSheet1->Label_AcCnt, &ClickLabel::clicked, this, [this] { Label_AcCntClick(); });
    connect(TabSheet1->Label_OpCnt, &ClickLabel::clicked, this, [this] { Label_OpCntClick(); });
    for (int i = 0; i < int(TabSheet1->Lable_Contact.size()); ++i)
        connect(TabSheet1->Lable_Contact[size_t(i)], &ClickLabel::clicked, this,
                [this, i] { Lable_ContactClick(i); });
}

void TMain_Form::Status_Display() {
    connectPictures->Image9->hide();
    PageControl1->show();
    GroupBox1->show();

    GateOnStatusBlock(menu, *Image1, state.ConnMode == ConnSerial, state.OperatorLevel);

    // The trees step on the previous block: the new one is stored below.
    alarmTrees->statusReadStep(state.InputRegs);

    alarmTrees->showTrees();
    EnableTimer(*Timer3);
    TabSheet1->showContent();
    EnableTimer(*Timer4);

    StoreBlock(state.RecvData, state.InputRegs, state.ReadBlocks[0].firstIndex,
               state.ReadBlocks[0].lastIndex);

    const StatusView view = DecodeStatus(state.InputRegs, state.DryContacts.table, state.OperatorLevel,
                                         TabSheet1->daLabelShown());
    state.DateText = view.DateText;
    state.TimeText = view.TimeText;
    state.LogValues = view.LogValues;
    ComSetting->setPanelText(0, view.ClockPanelText);
    ComSetting->setPanelText(3, view.LinkPanelText);
    TabSheet1->bind(view);
}

void TMain_Form::ShowConnectPicture() {
    connectPictures->ShowConnectPicture(Gauge->value());
}

void TMain_Form::Image1Click() {
    if (!operatorLoggedIn())
        return;
    countGroupShown = countGroupShown == 0 ? 1 : 0;
    TabSheet1->Count_GroupBox->setVisible(countGroupShown == 1);
}

// The count labels open the BQL counter dialogs at every operator level; who sees them is
// decided by the count picture, which the serial link gates by level.
void TMain_Form::Label_AcCntClick() {
    if (!operatorLoggedIn())
        return;
    holdLink();
    CreateForm(Forms().frmAC_Count, *this)->exec();
}

void TMain_Form::Label_OpCntClick() {
    if (!operatorLoggedIn())
        return;
    holdLink();
    CreateForm(Forms().frmBatt_Count, *this)->exec();
}

void TMain_Form::Lable_ContactClick(int index) {
    if (!operatorLoggedIn())
        return;
    state.DryContactIndex = index;
    CreateForm(Forms().Form1, *this)->exec();
}

} // namespace qvn
