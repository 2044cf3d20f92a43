/*
 * Tests how StatusPage shows the StatusView it is bound to, and how ConnectPictures picks a
 * picture from a gauge value. The fixture owns one page, looks labels up by object name, and
 * checks the captions and hidden parts before any bind. It then binds a hand-built view whose
 * texts all differ and checks texts and visibility. One test decodes register images with
 * DecodeStatus, once at ordinary values and once at their widest, and checks that no neighbouring
 * widget's geometry moves.
 */
#include "console/forms/pages/StatusPage.h"
#include "console/core/StatusView.h"
#include "shared/controller/RegisterMap.h"

#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace qvn {
namespace {

class StatusPageBind : public ::testing::Test {
protected:
    // A missing label records a failure and returns null instead of crashing; callers skip null
    // results.
    QLabel* label(const char* name) const {
        auto* found = page.findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Every text distinct, so a label bound from the wrong field shows.
    static StatusView sampleView() {
        StatusView view;
        view.Label_AC3R = QStringLiteral("AC전압 : 221 V");
        view.Lable_DCV = QStringLiteral("DC전압 : 53.5 V");
        view.Lable_DCA = QStringLiteral("DC전류 : 12 A");
        view.Label_SetV = QStringLiteral("Output Ref. : 54.80 V");
        view.Label_ChMode = QStringLiteral("충전모드 : 자동/FL모드");
        // Text and visibility pairs; Label_DA starts hidden here so a later bind can show it
        // again.
        view.Label_DA = {QStringLiteral("DA : 345"), false};
        view.Lable_Batt = QStringLiteral("전류 : -5 A");
        view.Label_BT = {QStringLiteral("온도1 : Open"), true};
        view.Label_BT2 = {QStringLiteral("온도2 : +25 C"), false};
        view.Label_RT = QStringLiteral("제어내부 온도: +31 C");
        // Each contact gives its text, then whether its label, its alarm lamp and its normal lamp
        // are shown, as ContactLampsAndLabelsShowAsDecoded reads them back.
        view.Contacts[0] = {QStringLiteral("Door"), true, true, false};
        view.Contacts[1] = {QStringLiteral("Fan"), true, false, true};
        view.Contacts[2] = {QStringLiteral("Spare"), false, false, false};
        view.Label_DchCnt = {QStringLiteral("방전시험 30분 (1800초) : 12"), false};
        view.Label_AcCnt = {QStringLiteral("AC 복전 후 24시간 (86400) : 65538"), true};
        view.Label_OpCnt = {QStringLiteral("평상시 운용 24시간 (86400) : 7"), true};
        view.Lab_Alarm_TestVisible = true;
        return view;
    }

    StatusPage page;
};

TEST_F(StatusPageBind, FormCaptionsBeforeTheFirstReply) {
    struct Case {
        const char* name;
        const char* caption;
    };
    // Lable_Contact1 and Lable_Contact5 stand for the first and fifth contact captions.
    for (const Case& c :
         {Case{"Label_AC3R", "AC전압 : 0V"}, Case{"Lable_DCV", "DC전압 : 0V"},
          Case{"Lable_DCA", "DC전류 : 0A"}, Case{"Label_SetV", "설정전압 : 0V"},
          Case{"Label_ChMode", "충전모드 : "}, Case{"Label_DA", "DA :"}, Case{"Lable_Batt", "전류 : 0A"},
          Case{"Label_BT", "온도1 : 0C"}, Case{"Label_BT2", "온도2 : 0C"},
          Case{"Label_DchCnt", "방전시험시간 : "}, Case{"Label_AcCnt", "AC 복전 후 :"},
          Case{"Label_OpCnt", "평상시 운용 :"}, Case{"Lable_Contact1", "Dry Contact #1"},
          Case{"Lable_Contact5", "Dry Contact #5"},
          Case{"Lab_Alarm_Test", "경보시험 중이며 PC접속이 3분이상 되지 않으면 자동복귀합니다"},
          Case{"Label_RT", "제어내부 온도: 0C"}})
        if (QLabel* found = label(c.name)) {
            // fromUtf8 because the captions are narrow literals in a UTF-8 source file.
            EXPECT_EQ(found->text(), QString::fromUtf8(c.caption)) << c.name;
        }
}

TEST_F(StatusPageBind, HiddenPartsBeforeTheFirstReply) {
    EXPECT_TRUE(page.GroupBox1->isHidden());
    EXPECT_TRUE(page.Count_GroupBox->isHidden());
    EXPECT_TRUE(page.Lab_Alarm_Test->isHidden());
    EXPECT_TRUE(page.Label_RT->isHidden());
    // The DA label counts as shown before the first reply, though a bind can hide it.
    EXPECT_TRUE(page.daLabelShown());
    EXPECT_EQ(page.FlatGroupBoxDry->title(), QStringLiteral("Dry Contact Alarm"));
    EXPECT_EQ(page.Count_GroupBox->title(), QStringLiteral("Count "));
}

TEST_F(StatusPageBind, WritesTheTextsOfEveryKindOfLabel) {
    page.bind(sampleView());
    EXPECT_EQ(label("Label_AC3R")->text(), QStringLiteral("AC전압 : 221 V"));
    EXPECT_EQ(label("Label_SetV")->text(), QStringLiteral("Output Ref. : 54.80 V"));
    EXPECT_EQ(label("Label_ChMode")->text(), QStringLiteral("충전모드 : 자동/FL모드"));
    EXPECT_EQ(label("Label_DA")->text(), QStringLiteral("DA : 345"));
    EXPECT_EQ(label("Lable_Batt")->text(), QStringLiteral("전류 : -5 A"));
    EXPECT_EQ(label("Label_BT")->text(), QStringLiteral("온도1 : Open"));
    EXPECT_EQ(label("Label_BT2")->text(), QStringLiteral("온도2 : +25 C"));
    EXPECT_EQ(label("Label_RT")->text(), QStringLiteral("제어내부 온도: +31 C"));
    EXPECT_EQ(label("Lable_Contact2")->text(), QStringLiteral("Fan"));
    EXPECT_EQ(label("Lable_Contact3")->text(), QStringLiteral("Spare"));
    EXPECT_EQ(label("Label_AcCnt")->text(), QStringLiteral("AC 복전 후 24시간 (86400) : 65538"));
}

TEST_F(StatusPageBind, ContactLampsAndLabelsShowAsDecoded) {
    page.bind(sampleView());
    struct Case {
        const char* name;
        bool shown;
    };
    for (const Case& c : {Case{"ImDry1Arm", true}, Case{"ImDry1Nor", false}, Case{"Lable_Contact1", true},
                          Case{"ImDry2Arm", false}, Case{"ImDry2Nor", true}, Case{"Lable_Contact2", true},
                          Case{"ImDry3Arm", false}, Case{"ImDry3Nor", false}, Case{"Lable_Contact3", false}})
        if (QLabel* found = label(c.name)) {
            // isHidden reads the widget's own flag, so this works although the page is never
            // shown.
            EXPECT_EQ(!found->isHidden(), c.shown) << c.name;
        }
}

TEST_F(StatusPageBind, LabelVisibilityFollowsTheViewButTheRackTemperatureStaysHidden) {
    page.bind(sampleView());
    EXPECT_FALSE(page.daLabelShown());
    // Label_BT2 and Label_DchCnt follow their false flags, while Label_RT stays hidden even though
    // the view gives it text.
    EXPECT_FALSE(page.Label_BT->isHidden());
    EXPECT_TRUE(page.Label_BT2->isHidden());
    EXPECT_TRUE(page.Label_DchCnt->isHidden());
    EXPECT_FALSE(page.Label_AcCnt->isHidden());
    EXPECT_FALSE(page.Lab_Alarm_Test->isHidden());
    EXPECT_TRUE(page.Label_RT->isHidden());
    // The count group is the operator's to open; a reply never does it.
    EXPECT_TRUE(page.Count_GroupBox->isHidden());

    // Flipping two flags on an otherwise equal view checks that a later bind both shows a hidden
    // DA label and hides the alarm-test label again.
    StatusView next = sampleView();
    next.Label_DA.visible = true;
    next.Lab_Alarm_TestVisible = false;
    page.bind(next);
    EXPECT_TRUE(page.daLabelShown());
    EXPECT_TRUE(page.Lab_Alarm_Test->isHidden());
}

TEST_F(StatusPageBind, ShowContentAfterALogoutHidTheGroup) {
    page.showContent();
    EXPECT_FALSE(page.GroupBox1->isHidden());
    page.GroupBox1->hide();
    // A second call after an outside hide shows the group again.
    page.showContent();
    // isVisibleTo measures against the page, which is not shown here.
    EXPECT_TRUE(page.GroupBox1->isVisibleTo(&page));
    EXPECT_TRUE(page.MainPanel->isVisibleTo(&page));
    EXPECT_TRUE(page.FlatGroupBoxDry->isVisibleTo(&page));
}

// Lets every nested layout take the new sizes: each level posts its request to the next.
void settle() {
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::processEvents();
}

// Counters and values grow from one digit to ten while the operator watches: the labels keep
// room for their widest value, so the trees, the picture and the groups beside them stay put.
TEST_F(StatusPageBind, WidestValuesMoveNothing) {
    // A fixed size, so only the label contents can move the neighbours.
    page.resize(1160, 640);
    page.showContent();
    // The count group is opened by hand because no bind opens it.
    page.Count_GroupBox->show();
    page.show();
    InputRegisterImage regs{};
    for (const Register& flag : {reg::DischargeCountFlag, reg::AcRecovCountFlag, reg::NormalOpCountFlag})
        regs[size_t(flag.number)] = 1;
    // The charge-current limit mode shows the DA value too.
    regs[size_t(reg::ChargeLimitActive.number)] = 1;
    // The contact table and the arguments 2 and true are the same for both decodes, so only the
    // register values differ.
    const DryContactTable contacts{};
    page.bind(DecodeStatus(regs, contacts, 2, true));
    settle();
    const QList<QWidget*> neighbours{page.TreeSlot,        page.MainPanel,      page.FlowSlot,
                                     page.FlatGroupBoxDry, page.Count_GroupBox, page.GroupBoxBatt};
    QList<QRect> before;
    for (QWidget* widget : neighbours)
        before.append(widget->geometry());

    // Each unsigned value word is set to its maximum, 0xFFFF.
    for (const Register& widest :
         {reg::AcVoltage, reg::DcVoltage, reg::LoadCurrent, reg::SetVoltage, reg::DaValue, reg::BattTestTime,
          reg::BattTestElapsed, reg::BqlCheckHour, reg::BqlAcRecovCountHigh, reg::BqlAcRecovCountLow,
          reg::BqlBattCurrentCountHigh, reg::BqlBattCurrentCountLow})
        regs[size_t(widest.number)] = 0xFFFF;
    // 0x8000 is the most negative 16-bit value, the longest signed text.
    for (const Register& signedWord : {reg::BattCurrent, reg::BattTemp1, reg::BattTemp2})
        regs[size_t(signedWord.number)] = 0x8000;
    const StatusView widest = DecodeStatus(regs, contacts, 2, true);
    // Ten digits, 2^32 − 1, show that a pair of 0xFFFF words was combined into one 32-bit count,
    // so the widest case is really reached before geometry is compared.
    ASSERT_TRUE(widest.Label_OpCnt.text.endsWith(QStringLiteral("4294967295")))
        << widest.Label_OpCnt.text.toStdString();
    page.bind(widest);
    settle();
    for (qsizetype i = 0; i < neighbours.size(); ++i)
        EXPECT_EQ(neighbours[i]->geometry(), before[i]) << neighbours[i]->objectName().toStdString();
}

TEST(ConnectPictures, AllHiddenAtStartAndPainted) {
    ConnectPictures pictures;
    for (QLabel* image :
         {pictures.Image4, pictures.Image5, pictures.Image7, pictures.Image8, pictures.Image9})
        EXPECT_TRUE(image->isHidden()) << qPrintable(image->objectName());
    // A loaded picture is checked only on Image4 and Image9.
    EXPECT_FALSE(pictures.Image4->pixmap().isNull());
    EXPECT_FALSE(pictures.Image9->pixmap().isNull());
}

TEST(ConnectPictures, GaugeChoosesThePicture) {
    struct Case {
        int before; // -1: nothing shown yet
        int gauge;
        QLabel* ConnectPictures::*shown; // nullptr: none
    };
    // Values below 50 show Image4 and values from 50 to 99 show Image9; 100 keeps the picture of
    // the value before, as in 99 then 100 and 0 then 100, and from a fresh start shows neither.
    const Case cases[] = {
        {-1, 0, &ConnectPictures::Image4},
        {-1, 49, &ConnectPictures::Image4},
        {-1, 50, &ConnectPictures::Image9},
        {-1, 99, &ConnectPictures::Image9},
        {99, 49, &ConnectPictures::Image4},
        {0, 50, &ConnectPictures::Image9},
        {99, 100, &ConnectPictures::Image9},
        {0, 100, &ConnectPictures::Image4},
        {-1, 100, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so no earlier case's picture carries over.
        ConnectPictures pictures;
        // Image5, 7 and 8 are hidden by every step; make them visible to see that.
        for (QLabel* image : {pictures.Image5, pictures.Image7, pictures.Image8})
            image->show();
        if (c.before >= 0)
            pictures.ShowConnectPicture(c.before);
        pictures.ShowConnectPicture(c.gauge);
        // Member pointers let one loop check both pictures against the expected one.
        for (QLabel* ConnectPictures::*member : {&ConnectPictures::Image4, &ConnectPictures::Image9}) {
            QLabel* image = pictures.*member;
            EXPECT_EQ(!image->isHidden(), member == c.shown)
                << "from " << c.before << " to " << c.gauge << ": " << qPrintable(image->objectName());
        }
        // Only the case of 100 with nothing before is left out of this check.
        if (c.before >= 0 || c.gauge < 100) {
            for (QLabel* image : {pictures.Image5, pictures.Image7, pictures.Image8})
                EXPECT_TRUE(image->isHidden()) << c.gauge << ": " << qPrintable(image->objectName());
        }
    }
}

} // namespace
} // namespace qvn
