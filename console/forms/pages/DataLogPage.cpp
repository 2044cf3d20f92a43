#include "DataLogPage.h"

#include "shared/forms/PlainButton.h"
#include "shared/platform/Notifier.h"
#include "shared/platform/Timers.h"
#include "shared/text/Cp949.h"

#include <QButtonGroup>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn {

namespace {

const QString StartCaption = QStringLiteral("Log Start");
const QString StopCaption = QStringLiteral("Log Stop");
const QString SavedCaption = QStringLiteral("Saved to ");

template <typename Widget> Widget* named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

DataLogPage::DataLogPage(QTimer& timer5, SampleSource sample, QString folder, QWidget* parent)
    : QWidget(parent), timer5(timer5), sample(std::move(sample)), folder(std::move(folder)) {
    auto* page = new QVBoxLayout(this);

    mmLogo = named(new QPlainTextEdit(this), "mmLogo");
    mmLogo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mmLogo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmLogo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab goes on to "Log Time" and the buttons, as everywhere else; a log line has no use for
    // a tab character.
    mmLogo->setTabChangesFocus(true);
    page->addWidget(mmLogo, 1);

    auto* controls = new QHBoxLayout;
    rgLogoTime = named(new QGroupBox(QStringLiteral("Log Time"), this), "rgLogoTime");
    auto* items = new QHBoxLayout(rgLogoTime);
    logTimeGroup = new QButtonGroup(rgLogoTime);
    static constexpr const char* captions[] = {"2sec", "10sec", "1Min",  "2Min",
                                               "5Min", "10Min", "30Min", "1Hour"};
    static_assert(std::size(captions) == DataLogIntervalsMs.size());
    for (int item = 0; item < int(std::size(captions)); ++item) {
        auto* button = new QRadioButton(QString::fromLatin1(captions[item]), rgLogoTime);
        logTimeGroup->addButton(button, item);
        items->addWidget(button);
        rgLogoTimeItems[size_t(item)] = button;
    }
    rgLogoTimeItems[0]->setChecked(true);
    controls->addWidget(rgLogoTime, 1);

    btnLogo = PlainButton("btnLogo", StartCaption, this);
    Button1 = PlainButton("Button1", QStringLiteral("Save"), this);
    Button2 = PlainButton("Button2", QStringLiteral("Delete"), this);
    for (QPushButton* button : {btnLogo, Button1, Button2})
        controls->addWidget(button);
    page->addLayout(controls);

    // idClicked and clicked come from the operator only, never from setChecked or setText.
    connect(logTimeGroup, &QButtonGroup::idClicked, this, [this] { rgLogoTimeClick(); });
    connect(btnLogo, &QPushButton::clicked, this, [this] { btnLogoClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(&timer5, &QTimer::timeout, this, [this] { Timer5Timer(); });
}

int DataLogPage::itemIndex() const {
    return logTimeGroup->checkedId();
}

void DataLogPage::btnLogoClick() {
    if (btnLogo->text() == StartCaption) {
        btnLogo->setText(StopCaption);
        EnableTimer(timer5);
        WriteLogHeader();
    } else {
        btnLogo->setText(StartCaption);
        DisableTimer(timer5);
    }
}

void DataLogPage::rgLogoTimeClick() {
    const int item = itemIndex();
    if (item >= 0)
        SetTimerInterval(timer5, DataLogIntervalsMs[size_t(item)]);
}

void DataLogPage::Timer5Timer() {
    DisableTimer(timer5);
    const DataLogSample now = sample();
    appendLine(FromCp949(SampleLine(now.DateText, now.TimeText, now.LogValues)));
    if (storedLineCount() > DataLogLineLimit) {
        if (SaveLog().isEmpty()) {
            // Logging has stopped with the timer; the button must offer to start it again.
            btnLogo->setText(StartCaption);
            return;
        }
        mmLogo->clear();
        WriteLogHeader();
    }
    // Re-enabled only now, so the next sample comes one full interval after this one.
    EnableTimer(timer5);
}

void DataLogPage::Button1Click() {
    // The memo says where the file went: the name alone leaves the operator searching for it.
    const QString path = SaveLog();
    if (!path.isEmpty())
        appendLine(SavedCaption + QDir::toNativeSeparators(path));
}

void DataLogPage::Button2Click() {
    mmLogo->clear();
}

QString DataLogPage::SaveLog() {
    const DataLogSaveResult result = SaveDataLog(folder, storedLines());
    if (!result.ok()) {
        Notifier::current().error(result.error);
        return {};
    }
    return result.path;
}

void DataLogPage::WriteLogHeader() {
    for (const QByteArray& line : DataLogHeader())
        appendLine(QString::fromLatin1(line));
}

// A new line goes into an empty last line if there is one (an empty memo, or one whose text
// the operator ended with Enter), else below the last line, so no blank line creeps in.
void DataLogPage::appendLine(const QString& line) {
    if (!mmLogo->document()->lastBlock().text().isEmpty()) {
        mmLogo->appendPlainText(line);
        return;
    }
    QTextCursor end(mmLogo->document());
    end.movePosition(QTextCursor::End);
    end.insertText(line);
}

// Stored lines are the memo's blocks, however they wrap on screen; an empty last block is
// where the next line will go, not a line of its own.
int DataLogPage::storedLineCount() const {
    const QTextDocument* document = mmLogo->document();
    return document->blockCount() - (document->lastBlock().text().isEmpty() ? 1 : 0);
}

QStringList DataLogPage::storedLines() const {
    QStringList lines = mmLogo->document()->toPlainText().split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace qvn
