// The factory reset dialog.
#include "FactoryInitial.h"

#include "console/core/RegisterMap.h"
#include "console/forms/main/Main.h"
#include "console/forms/widgets/RadioGroup.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/TabOrder.h"
#include "shared/platform/Timers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QMargins>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qvn {

namespace {

constexpr int ConfigurationReset = 4;
constexpr int EnvironmentReset = 8;

// The design's heights of the radio group, its panel and the form, with one item and with both.
struct Heights {
    int group;
    int panel;
    int form;
};
constexpr Heights OneItem{37, 51, 96};
constexpr Heights TwoItems{67, 81, 149};

// The group's caption and items close together, as in the design, so two items fit its height
// in the program's font.
constexpr QMargins GroupMargins{8, 0, 8, 2};
constexpr int GroupSpacing = 2;
constexpr int PanelMargin = 6;
constexpr QMargins FormMargins{11, 8, 11, 8};

// The design's height where the widget's content fits in it; otherwise (a larger font) the
// least height that shows all of it.
int fittedHeight(int design, const QWidget& widget) {
    return std::max(design, widget.minimumSizeHint().height());
}

} // namespace

TFactory_Initial::TFactory_Initial(TMain_Form& mainForm, QWidget* parent)
    : RegisterDialog(mainForm, "Factory_Initial", QStringLiteral("공장초기화 "), parent) {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    rgFactoryInitial = new RadioGroup("rgFactoryInitial", QStringLiteral("공장초기화 "), Panel1);
    rgFactoryInitial->layout()->setContentsMargins(GroupMargins);
    rgFactoryInitial->layout()->setSpacing(GroupSpacing);
    auto* frame = new QVBoxLayout(Panel1);
    frame->setContentsMargins(PanelMargin, PanelMargin, PanelMargin, PanelMargin);
    frame->addWidget(rgFactoryInitial);

    BitBtnI_OK = new SpeedButton("BitBtnI_OK", QStringLiteral("설정 "), this);
    BitBtnI_OK->onClick(this, &TFactory_Initial::BitBtnI_OKClick);
    BitBtnI_Cancel = new SpeedButton("BitBtnI_Cancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    BitBtnI_Cancel->onClick(this, &TFactory_Initial::BitBtnI_CancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnI_OK);
    buttons->addWidget(BitBtnI_Cancel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(FormMargins);
    column->addWidget(Panel1);
    column->addStretch(1); // the form's design height may leave room below the panel
    column->addLayout(buttons);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &TFactory_Initial::Timer1Timer);

    FormCreate();
}

bool TFactory_Initial::offersEnvironment() const {
    return main.state.OperatorLevel == 1 || main.state.OperatorLevel == 2;
}

void TFactory_Initial::FormCreate() {
    EnableTimer(*Timer1);
    QStringList items{QStringLiteral("구성정보 초기화")};
    if (offersEnvironment())
        items << QStringLiteral("환경정보 초기화");
    rgFactoryInitial->setItems(items);
    // The items, made after the buttons, come before them for Tab as they do on the screen.
    QList<QWidget*> chain;
    for (int i = 0; i < rgFactoryInitial->count(); ++i)
        chain << rgFactoryInitial->item(i);
    ChainTabOrder(chain << BitBtnI_OK << BitBtnI_Cancel);
    // The opener took the link on every link; on TCP polling goes on while the dialog is open.
    if (main.state.ConnMode == ConnTcp) {
        main.state.RectMode = rect_mode::Poll;
        main.state.ReadBlockIndex = 0;
    }
}

void TFactory_Initial::Timer1Timer() {
    // Sized once shown, in the font and style in use: the group first, then the panel around
    // it, then the form around the panel and the buttons.
    const Heights design = offersEnvironment() ? TwoItems : OneItem;
    rgFactoryInitial->setFixedHeight(fittedHeight(design.group, *rgFactoryInitial));
    Panel1->setFixedHeight(fittedHeight(design.panel, *Panel1));
    resize(width(), fittedHeight(design.form, *this));
    DisableTimer(*Timer1);
}

void TFactory_Initial::BitBtnI_OKClick() {
    const int item = rgFactoryInitial->itemIndex();
    if (item < 0 || !mayWrite())
        return;
    writeBatch({{reg::ControlCommand.number, item == 0 ? ConfigurationReset : EnvironmentReset}});
    rgFactoryInitial->setItemIndex(-1);
}

void TFactory_Initial::BitBtnI_CancelClick() {
    if (releaseLink())
        main.state.ReadBlockIndex = 0;
}

void TFactory_Initial::FormClose() {
    // The title bar and Esc leave as "나가기 " does: polling must not stay paused for good. A reset
    // still being written runs on to its echo and its box.
    BitBtnI_CancelClick();
}

} // namespace qvn
