// The dry-contact mapping windows: ticks from the mapping as read, "저장 " into the edit copy
// (AC first; nothing ticked saves 0), the mark for mapped alarms no list holds, and neither
// window touching the link.
#include "console/forms/main/FormVariables.h"
#include "console/forms/mapping/ContactAlarmStatusWindow.h"
#include "console/forms/mapping/Define.h"
#include "shared/forms/AlarmCheckLists.h"
#include "shared/forms/SpeedButton.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

class MappingWindowTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    MappingWindowTest() {
        // Contact 2: BATT alarm 1 and AC alarm 0, in that order.
        form->state.DryContacts.map[1] = {2, 3, 1, 1, 0};
        form->state.DryContactIndex = 1;
        form->state.RectMode = rect_mode::DialogOwnsLink;
    }

    QList<int> editCopy(int contact, int elements) const {
        const auto& row = form->state.DryContactEditMap[size_t(contact)];
        return QList<int>(row.begin(), row.begin() + elements);
    }
    static QStringList ticked(const MappingWindow& window) {
        QStringList names;
        for (AlarmGroup group : AlarmGroups)
            for (int position : window.lists->tickedPositions(group))
                names << window.lists->list(group)->item(position)->text();
        return names;
    }
};

TEST_F(MappingWindowTest, SaveStoresTheTickedAlarmsAcFirst) {
    TfrmDefine window(*form);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("경보접점 알람설정 "));
    EXPECT_EQ(window.Label1->text(), QStringLiteral(" Dry Contact #2"));
    EXPECT_EQ(ticked(window), (QStringList{"AC VOLT HIGH", "BLVD OPEN"}));
    EXPECT_TRUE(window.LabelUnmapped->isHidden());
    EXPECT_TRUE(window.BitBtnOK->isEnabled());
    window.BitBtnOK->click();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(editCopy(1, 5), (QList<int>{2, 1, 3, 0, 1}));

    TfrmDefine second(*form);
    second.lists->setTicked(AlarmGroup::RECT, 1, true);
    second.lists->setTicked(AlarmGroup::DC, 4, true);
    second.lists->setTicked(AlarmGroup::DC, 2, true);
    second.BitBtnOK->click();
    // With the ticks read: AC 0, DC 2, DC 4, BATT 1, RECT 1.
    EXPECT_EQ(editCopy(1, 11), (QList<int>{5, 1, 2, 2, 3, 5, 0, 2, 4, 1, 1}));
}

TEST_F(MappingWindowTest, NothingTickedSavesACountOfZero) {
    TfrmDefine window(*form);
    window.lists->setTicked(AlarmGroup::AC, 0, false);
    window.lists->setTicked(AlarmGroup::BATT, 1, false);
    window.BitBtnOK->click();
    EXPECT_EQ(form->state.DryContactEditMap[1][0], 0);
    EXPECT_EQ(form->state.DryContacts.map[1][0], 2) << "the mapping as read stays";
}

// Opening either window starts the contact's edit copy afresh from what was read.
TEST_F(MappingWindowTest, OpeningDropsAMappingSavedAndNotSent) {
    for (const char* which : {"frmDefine", "Form1"}) {
        SCOPED_TRACE(which);
        form->state.DryContactEditMap[1] = {1, 5, 1};
        std::unique_ptr<MappingWindow> window;
        if (QLatin1String(which) == QLatin1String("Form1"))
            window = std::make_unique<TForm1>(*form);
        else
            window = std::make_unique<TfrmDefine>(*form);
        EXPECT_EQ(editCopy(1, 5), (QList<int>{2, 3, 1, 1, 0}));
    }
}

TEST_F(MappingWindowTest, OnTcpSaveIsDisabled) {
    form->state.ConnMode = ConnTcp;
    TfrmDefine window(*form);
    EXPECT_FALSE(window.BitBtnOK->isEnabled());
}

// An entry no list item stands for is marked with its group and index, not skipped.
TEST_F(MappingWindowTest, MappedAlarmsInNoListAreMarked) {
    form->state.DryContacts.map[1] = {4, 1, 5, 9, 2, 7, 0, 0, 3};
    for (const char* which : {"frmDefine", "Form1"}) {
        SCOPED_TRACE(which);
        std::unique_ptr<MappingWindow> window;
        if (QLatin1String(which) == QLatin1String("Form1"))
            window = std::make_unique<TForm1>(*form);
        else
            window = std::make_unique<TfrmDefine>(*form);
        EXPECT_EQ(ticked(*window), (QStringList{"DC OVER VOLT PROTECT", "RECT #1 FAIL"}));
        EXPECT_FALSE(window->LabelUnmapped->isHidden());
        EXPECT_EQ(window->LabelUnmapped->text(),
                  QStringLiteral("Mapped, in no list: AC alarm 7, group 9 alarm 0"));
    }
}

// The read mapping of a contact; ticks changed there go nowhere.
TEST_F(MappingWindowTest, StatusWindowShowsTheMappingAsReadAndKeepsNothing) {
    form->state.DryContactIndex = 1;
    TForm1 window(*form);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("경보접점 알람상태 "));
    EXPECT_EQ(ticked(window), (QStringList{"AC VOLT HIGH", "BLVD OPEN"}));
    EXPECT_EQ(window.findChild<SpeedButton*>(QStringLiteral("BitBtnOK")), nullptr);
    window.lists->setTicked(AlarmGroup::ENV, 3, true);
    window.BitBtnCancel->click();
    EXPECT_TRUE(window.isHidden());
    EXPECT_EQ(editCopy(1, 5), (QList<int>{2, 3, 1, 1, 0}));
}

// The status window keeps nothing, so its lists take no ticks: a click on an item's box or Space
// on an item changes nothing there, while the mapping window takes both.
TEST_F(MappingWindowTest, StatusWindowListsTakeNoTicks) {
    auto clickAndSpace = [](MappingWindow& window) {
        window.show();
        QListWidget* list = window.lists->list(AlarmGroup::ENV);
        // The box sits at the left of the item.
        const QRect clicked = list->visualItemRect(list->item(3));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(clicked.left() + 10, clicked.center().y()));
        list->setFocus();
        list->setCurrentItem(list->item(0));
        QTest::keyClick(list, Qt::Key_Space);
        return ticked(window);
    };
    form->state.DryContactIndex = 1;
    TForm1 status(*form);
    EXPECT_EQ(clickAndSpace(status), (QStringList{"AC VOLT HIGH", "BLVD OPEN"}));
    TfrmDefine mapping(*form);
    EXPECT_EQ(clickAndSpace(mapping),
              (QStringList{"AC VOLT HIGH", "BLVD OPEN", "BATT HIGH TEMP1", "BATT TEMP2 SENSOR"}));
}

// The contact labels of the status page open the status window of their contact.
TEST_F(MappingWindowTest, ContactLabelsOfTheMainWindowOpenTheStatusWindow) {
    form->state.LoggedIn = 1;
    form->state.DryContacts.map[3] = {1, 4, 2};
    QString title;
    QStringList shown;
    QTimer::singleShot(0, [&] {
        if (auto* window = qobject_cast<TForm1*>(QApplication::activeModalWidget())) {
            title = window->Label1->text();
            shown = ticked(*window);
            window->close();
        }
    });
    form->Lable_ContactClick(3);
    EXPECT_EQ(title, QStringLiteral(" Dry Contact #4"));
    EXPECT_EQ(shown, QStringList{"BATT TEMP1 SENSOR"});
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    DestroyKeptForms();
    Forms() = ConsoleForms{};
}

// Neither window takes or gives back the link, whichever way it is left.
TEST_F(MappingWindowTest, NeitherWindowTouchesTheLink) {
    const std::pair<const char*, std::function<void(MappingWindow&)>> ways[] = {
        {"나가기", [](MappingWindow& w) { w.BitBtnCancel->click(); }},
        {"title bar", [](MappingWindow& w) { w.close(); }},
        {"Esc",
         [](MappingWindow& w) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &esc);
         }},
    };
    for (const auto& [what, close] : ways) {
        SCOPED_TRACE(what);
        form->state.SendNow = 0;
        TfrmDefine define(*form);
        define.show();
        close(define);
        TForm1 status(*form);
        status.show();
        close(status);
        EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
        EXPECT_EQ(form->state.SendNow, 0);
    }
}

} // namespace
} // namespace qvn
