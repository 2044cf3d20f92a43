/*
 * Tests the status tab page, which starts with empty read-only edits and lime lamps and is filled
 * by bind() from a UdpStatusView. Every check finds its widget by object name through findChild,
 * so the tests hold only while each child's objectName matches the view field it shows. gtest
 * builds a fresh fixture, and so a fresh page, for each test; no state carries over between tests.
 */
#include "udpconsole/forms/main/UdpStatusPage.h"

#include "shared/platform/PanelColor.h"
#include "tests/support/QtPrinters.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

class UdpStatusPageTest : public ::testing::Test {
protected:
    // A missing child only records a non-fatal failure and returns null, so each caller guards
    // with an if and the loop goes on to the remaining names.
    QLineEdit* edit(const QString& name) const {
        auto* found = page.findChild<QLineEdit*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    StatusLamp* lamp(const char* name) const {
        auto* found = page.findChild<StatusLamp*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Texts that differ from field to field, so an edit bound from the wrong field shows.
    static UdpStatusView sampleView() {
        UdpStatusView view;
        view.edtBCA = QStringLiteral("-12 A");
        view.edtBT1 = QStringLiteral("Open");
        view.edtChMode = QStringLiteral("B_TEST");
        view.edtDisMin = QStringLiteral("30 분");
        view.edtIP = QStringLiteral("192.168.30.70");
        view.edtGW = QStringLiteral("192.168.30.1");
        view.edtSM = QStringLiteral("255.255.255.0");
        view.edtDeviceID = QStringLiteral("1000000007");
        view.edtBqlAcCnt = QStringLiteral("4101");
        view.Lab_AcCnt = QStringLiteral("24 시간 (86400)초");
        // Range index n-1 feeds the edits whose names end in n1 and n2, so index 3 lands in
        // edtACL_DIP41 and edtACL_DIP42, and AclRanges[4] in edtACL_IP51 and edtACL_IP52.
        view.DefaultAclRanges[3] = {QStringLiteral("172.16.4.0"), QStringLiteral("172.16.4.255")};
        view.AclRanges[0] = {QStringLiteral("10.1.0.1"), QStringLiteral("10.1.0.254")};
        view.AclRanges[4] = {QStringLiteral("10.5.0.1"), QStringLiteral("10.5.0.254")};
        // Units[1] feeds edtUV2, edtUC2 and edtUA2; Units[0] stays empty, which the bind test
        // checks through edtUV1.
        view.Units[1] = {QStringLiteral("54.0 V"), QStringLiteral("10.0 A"), QStringLiteral("AF OT ")};
        // This is the only relay lamp set; the colour test expects spMA_RY red and spMF_RY lime,
        // so index 4 is the one bound to spMA_RY.
        view.RelayLamps[4] = LampColor::Red;
        view.AlarmLamps[1] = LampColor::Red;     // spACL
        view.AlarmLamps[12] = LampColor::Silver; // spBQL
        view.AlarmLamps[18] = LampColor::Red;    // spRF2
        return view;
    }

    UdpStatusPage page;
};

TEST_F(UdpStatusPageTest, IsTheStatusTab) {
    EXPECT_EQ(page.objectName(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(UdpStatusPage::caption(), QStringLiteral("Status Information  "));
}

TEST_F(UdpStatusPageTest, GroupBoxesCarryTheirCaptions) {
    QStringList titles;
    for (const QGroupBox* box : page.findChildren<QGroupBox*>())
        titles << box->title();
    // QStringList::contains compares exactly, so the trailing spaces in these titles must match
    // the page's captions.
    for (const char* title : {"현재 시간 정보 ", "F/W 버전 ", "계측값 ", "Watchdog ", "경보 설정값 ",
                              "운용  ", "정류기 IP 정보 ", "ACL (Access Control List)  정보 ", "Default ACL ",
                              "ACL 추가 대역", "BQL 정보 ", "경보접점 ", "경보 ", "정류유니트"})
        EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << title;
}

TEST_F(UdpStatusPageTest, EditsAreEmptyReadOnlyAndLampsLimeBeforeTheFirstReply) {
    for (const QLineEdit* found : page.findChildren<QLineEdit*>()) {
        EXPECT_TRUE(found->text().isEmpty()) << found->objectName().toStdString();
        EXPECT_TRUE(found->isReadOnly()) << found->objectName().toStdString();
    }
    for (const StatusLamp* found : page.findChildren<StatusLamp*>())
        EXPECT_EQ(found->color(), Colors::Lime) << found->objectName().toStdString();
    // Checking the count as well as the colours catches lamps beyond the relay and alarm sets.
    EXPECT_EQ(page.findChildren<StatusLamp*>().size(), RelayLampCount + AlarmLampCount);
}

TEST_F(UdpStatusPageTest, DefaultRangesAreDisabledAndTheOperatorsRangesNot) {
    struct Case {
        const char* prefix;
        int ranges;
        bool enabled;
    };
    for (const Case& c :
         {Case{"edtACL_DIP", DefaultAclRangeCount, false}, Case{"edtACL_IP", AclRangeCount, true}})
        for (int n = 1; n <= c.ranges; ++n)
            for (int side = 1; side <= 2; ++side) {
                // Names are the prefix plus a two-digit suffix of range and side, e.g. n = 3, side
                // = 2 gives "edtACL_DIP32".
                const QString name = QString::fromLatin1(c.prefix) + QString::number(n * 10 + side);
                if (QLineEdit* found = edit(name)) {
                    EXPECT_EQ(found->isEnabled(), c.enabled) << name.toStdString();
                }
            }
}

TEST_F(UdpStatusPageTest, LampsAreCaptionedWithTheirAlarm) {
    struct Case {
        const char* name;
        const char* caption;
    };
    for (const Case& c : {Case{"spACH", "AC VOLT HIGH"}, Case{"spOVP", "DC OVER VOLT PROTECT"},
                          Case{"spBPB2", "BATT TEMP2 SENSOR"}, Case{"spRF2", "RECT #2 FAIL"},
                          Case{"spACF_RY", "AC Fail"}, Case{"spMA_RY", "MA (통합경보)"}})
        if (StatusLamp* found = lamp(c.name)) {
            // The alarm caption is checked as the lamp's accessible name, not as a separate label.
            EXPECT_EQ(found->accessibleName(), QString::fromUtf8(c.caption)) << c.name;
        }
}

TEST_F(UdpStatusPageTest, CentredEditsAreTheDeviceIdAndTheRanges) {
    QStringList names;
    // A null entry becomes "(none)", so a missing edit shows up in the list comparison instead of
    // crashing; QStringList equality also checks the order.
    for (const QLineEdit* found : page.centredEdits())
        names << (found ? found->objectName() : QStringLiteral("(none)"));
    EXPECT_EQ(names,
              QStringList({"edtDeviceID", "edtACL_DIP11", "edtACL_DIP12", "edtACL_DIP21", "edtACL_DIP22",
                           "edtACL_DIP31", "edtACL_DIP32", "edtACL_DIP41", "edtACL_DIP42", "edtACL_IP11",
                           "edtACL_IP12", "edtACL_IP21", "edtACL_IP22", "edtACL_IP31", "edtACL_IP32",
                           "edtACL_IP41", "edtACL_IP42", "edtACL_IP51", "edtACL_IP52"}));
}

TEST_F(UdpStatusPageTest, BindWritesEachKindOfEdit) {
    page.bind(sampleView());
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c :
         {Case{"edtBCA", "-12 A"}, Case{"edtBT1", "Open"}, Case{"edtChMode", "B_TEST"},
          Case{"edtDisMin", "30 분"}, Case{"edtIP", "192.168.30.70"}, Case{"edtGW", "192.168.30.1"},
          Case{"edtSM", "255.255.255.0"}, Case{"edtDeviceID", "1000000007"}, Case{"edtBqlAcCnt", "4101"},
          Case{"edtACL_DIP41", "172.16.4.0"}, Case{"edtACL_DIP42", "172.16.4.255"},
          Case{"edtACL_IP11", "10.1.0.1"}, Case{"edtACL_IP52", "10.5.0.254"}, Case{"edtACL_IP21", ""},
          Case{"edtUV2", "54.0 V"}, Case{"edtUC2", "10.0 A"}, Case{"edtUA2", "AF OT "}, Case{"edtUV1", ""}})
        if (QLineEdit* found = edit(QString::fromLatin1(c.name))) {
            EXPECT_EQ(found->text(), QString::fromUtf8(c.text)) << c.name;
        }
    // Lab_AcCnt is a label member read directly, not looked up by name.
    EXPECT_EQ(page.Lab_AcCnt->text(), QStringLiteral("24 시간 (86400)초"));
}

TEST_F(UdpStatusPageTest, BindPaintsEachLampInItsColour) {
    page.bind(sampleView());
    struct Case {
        const char* name;
        QColor color;
    };
    for (const Case& c :
         {Case{"spACH", Colors::Lime}, Case{"spACL", Colors::Red}, Case{"spBQL", Colors::Silver},
          Case{"spRF2", Colors::Red}, Case{"spMF_RY", Colors::Lime}, Case{"spMA_RY", Colors::Red}})
        if (StatusLamp* found = lamp(c.name)) {
            EXPECT_EQ(found->color(), c.color) << c.name;
        }
}

// Each reply overwrites everything: a unit that went away empties its edits but keeps them on
// the page, and a lamp goes back to lime.
TEST_F(UdpStatusPageTest, NextReplyOverwritesAndHidesNothing) {
    page.bind(sampleView());
    // Binding a default-constructed view after the sample one shows that bind overwrites every
    // field, not only those the view fills.
    page.bind(UdpStatusView{});
    for (const QLineEdit* found : page.findChildren<QLineEdit*>()) {
        EXPECT_TRUE(found->text().isEmpty()) << found->objectName().toStdString();
        // isVisibleTo(&page) judges visibility relative to the page, which is never shown on
        // screen, so isVisible() would be false for every child.
        EXPECT_TRUE(found->isVisibleTo(&page)) << found->objectName().toStdString();
    }
    for (const StatusLamp* found : page.findChildren<StatusLamp*>()) {
        EXPECT_EQ(found->color(), Colors::Lime) << found->objectName().toStdString();
        EXPECT_TRUE(found->isVisibleTo(&page)) << found->objectName().toStdString();
    }
    EXPECT_TRUE(page.Lab_AcCnt->text().isEmpty());
}

} // namespace
} // namespace qvn::udp
