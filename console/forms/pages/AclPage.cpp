/*
 * Builds the ACL tab from three group boxes and fills it from a decoded NetworkView. The
 * constructor makes the named edits, and addRangeRows lays out each range table as a grid. bind
 * copies each view field into its edit through ShowText. centredEdits hands the main window the
 * edits it centres.
 */
#include "AclPage.h"
#include "shared/forms/Named.h"
#include "shared/forms/ShowText.h"

#include "console/core/NetworkView.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvn {

namespace {

// Rows of "label start ~ end" edits named <prefix><row><1|2>.
template <size_t Rows>
void addRangeRows(QGroupBox& group, const QString& prefix, bool numberedRows,
                  std::array<std::array<QLineEdit*, 2>, Rows>& edits) {
    // The grid becomes the group's layout, so the group must not already have one.
    auto* grid = new QGridLayout(&group);
    for (size_t row = 0; row < Rows; ++row) {
        // Names and "#" labels count from 1: row index 2 gives n = 3 and edits named <prefix>31
        // and <prefix>32.
        const int n = int(row) + 1;
        int column = 0;
        // With the number label, the columns are "#n" 0, start 1, "~" 2 and end 3; without it,
        // start is 0, "~" is 1 and end is 2.
        if (numberedRows)
            grid->addWidget(new QLabel(QStringLiteral("#%1").arg(n), &group), int(row), column++);
        for (int side = 0; side < 2; ++side) {
            QLineEdit* edit =
                Named<QLineEdit>(QStringLiteral("%1%2%3").arg(prefix).arg(n).arg(side + 1), &group);
            // Range edits are read-only; only bind writes them.
            edit->setReadOnly(true);
            edits[row][size_t(side)] = edit;
            grid->addWidget(edit, int(row), column++);
            if (side == 0)
                grid->addWidget(new QLabel(QStringLiteral("~"), &group), int(row), column++);
        }
    }
}

} // namespace

AclPage::AclPage(QWidget* parent) : QWidget(parent) {
    auto* page = new QHBoxLayout(this);

    GroupBox9 = Named<QGroupBox>("GroupBox9", QStringLiteral("ACL (Access Control List)  정보 "), this);
    auto* aclColumn = new QVBoxLayout(GroupBox9);
    auto* aclForm = new QFormLayout;
    edtEthSpeed = Named<QLineEdit>(QStringLiteral("edtEthSpeed"), GroupBox9);
    edtDeviceID = Named<QLineEdit>(QStringLiteral("edtDeviceID"), GroupBox9);
    edtACLEn = Named<QLineEdit>(QStringLiteral("edtACLEn"), GroupBox9);
    aclForm->addRow(QStringLiteral("이더넷 속도 "), edtEthSpeed);
    aclForm->addRow(QStringLiteral("장비 ID"), edtDeviceID);
    aclForm->addRow(QStringLiteral("ACL 사용(공인망) / 미사용(QXR망) "), edtACLEn);
    aclColumn->addLayout(aclForm);

    // The extra-range box sits inside the ACL box, below its form, and takes numbered rows.
    GroupBox14 = Named<QGroupBox>("GroupBox14", QStringLiteral("ACL 추가 대역"), GroupBox9);
    addRangeRows(*GroupBox14, QStringLiteral("edtACL_IP"), true, edtACL_IP);
    aclColumn->addWidget(GroupBox14);

    GroupBox13 = Named<QGroupBox>("GroupBox13", QStringLiteral("Default ACL "), GroupBox9);
    addRangeRows(*GroupBox13, QStringLiteral("edtACL_DIP"), false, edtACL_DIP);
    // The default ranges are disabled as well as read-only, so they also cannot take focus or be
    // selected.
    for (auto& row : edtACL_DIP)
        for (QLineEdit* edit : row)
            edit->setEnabled(false);
    aclColumn->addWidget(GroupBox13);
    // Stretch 2 against the Watchdog box's 1 gives the ACL box two thirds of any spare width.
    page->addWidget(GroupBox9, 2);

    GroupBox12 = Named<QGroupBox>("GroupBox12", QStringLiteral("Watchdog "), this);
    auto* watchdogForm = new QFormLayout(GroupBox12);
    edtTcpFlag = Named<QLineEdit>(QStringLiteral("edtTcpFlag"), GroupBox12);
    edtTcpComFailCnt = Named<QLineEdit>(QStringLiteral("edtTcpComFailCnt"), GroupBox12);
    edtWatchdogCnt = Named<QLineEdit>(QStringLiteral("edtWatchdogCnt"), GroupBox12);
    watchdogForm->addRow(QStringLiteral("TCP 접속"), edtTcpFlag);
    watchdogForm->addRow(QStringLiteral("TCP 리셋 카운트 "), edtTcpComFailCnt);
    watchdogForm->addRow(QStringLiteral("Watchdog 카운트 "), edtWatchdogCnt);
    // The Watchdog box stays at the top, not stretched to the ACL box's height.
    page->addWidget(GroupBox12, 1, Qt::AlignTop);
}

void AclPage::bind(const NetworkView& view) {
    ShowText(*edtEthSpeed, view.EthSpeed);
    ShowText(*edtDeviceID, view.DeviceId);
    ShowText(*edtACLEn, view.AclEnable);
    for (size_t n = 0; n < edtACL_IP.size(); ++n) {
        // AclRangeTexts is flat, with all starts and then all ends: range 1 takes entries 0 and 5,
        // and range 5 takes 4 and 9, so it must hold at least ten texts.
        ShowText(*edtACL_IP[n][0], view.AclRangeTexts[n]);
        ShowText(*edtACL_IP[n][1], view.AclRangeTexts[n + edtACL_IP.size()]);
    }
    for (size_t n = 0; n < edtACL_DIP.size(); ++n) {
        // Default ranges come already paired, [n][0] start and [n][1] end.
        ShowText(*edtACL_DIP[n][0], view.DefaultRanges[n][0]);
        ShowText(*edtACL_DIP[n][1], view.DefaultRanges[n][1]);
    }
    ShowText(*edtTcpFlag, view.TcpFlag);
    ShowText(*edtTcpComFailCnt, view.TcpResetCount);
    ShowText(*edtWatchdogCnt, view.WatchdogCount);
}

QList<QLineEdit*> AclPage::centredEdits() const {
    // The list is the device ID, then the four default rows, then the five extra rows, each row
    // start then end: 19 edits in all.
    QList<QLineEdit*> edits{edtDeviceID};
    for (const auto& row : edtACL_DIP)
        edits << row[0] << row[1];
    for (const auto& row : edtACL_IP)
        edits << row[0] << row[1];
    return edits;
}

} // namespace qvn
