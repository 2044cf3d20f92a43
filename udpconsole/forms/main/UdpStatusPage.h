#pragma once

#include "udpconsole/core/StatusReply.h"

#include <QColor>
#include <QWidget>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace qvn::udp {

// A small lamp with soft corners, painted in its colour.
class StatusLamp : public QWidget {
    Q_OBJECT
public:
    explicit StatusLamp(const QString& name, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    QColor color() const { return lampColor; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor lampColor;
};

// Tab TabSheet1 of the main window: every value of the last status reply in read-only edits,
// the relay and alarm lamps and the rectifier units. Only bind() writes it; before the first
// reply the edits are empty and the lamps lime.
class UdpStatusPage : public QWidget {
    Q_OBJECT
public:
    explicit UdpStatusPage(QWidget* parent = nullptr);

    // The tab's caption in the page control.
    static QString caption();

    void bind(const UdpStatusView& view);

    // edtDeviceID, the default ACL edits and the ACL edits: the main window centres their text
    // when it is created.
    std::array<QLineEdit*, 19> centredEdits() const;

    QLineEdit* edtDate = nullptr;
    QLineEdit* edtTime = nullptr;
    QLineEdit* edtVer = nullptr;

    QLineEdit* edtACV = nullptr;
    QLineEdit* edtDCV = nullptr;
    QLineEdit* edtLCA = nullptr;
    QLineEdit* edtBCA = nullptr;
    QLineEdit* edtBT1 = nullptr;
    QLineEdit* edtBT2 = nullptr;

    QLineEdit* edtTcpFlag = nullptr;
    QLineEdit* edtTcpComFailCnt = nullptr;
    QLineEdit* edtWatchdogCnt = nullptr;

    QLineEdit* edtACH = nullptr;
    QLineEdit* edtACL = nullptr;
    QLineEdit* edtDCH = nullptr;
    QLineEdit* edtDCL = nullptr;
    QLineEdit* edtBOT1 = nullptr;
    QLineEdit* edtBOT2 = nullptr;
    QLineEdit* edtDCOVP = nullptr;
    QLineEdit* edtDCOC = nullptr;

    QLineEdit* edtChMode = nullptr;
    QLineEdit* edtSetV = nullptr;
    QLineEdit* edtFLV = nullptr;
    QLineEdit* edtEQV = nullptr;
    QLineEdit* edtB_Capa = nullptr;
    QLineEdit* edtChLimit = nullptr;
    QLineEdit* edtDisVolt = nullptr;
    QLineEdit* edtDisMin = nullptr;
    QLineEdit* edtTemp = nullptr;
    QLineEdit* edtCompVolt = nullptr;
    QLineEdit* edtCompCell = nullptr;

    QLineEdit* edtIP = nullptr;
    QLineEdit* edtGW = nullptr;
    QLineEdit* edtSM = nullptr;
    QLineEdit* edtMAC = nullptr;

    QLineEdit* edtACLEn = nullptr;
    QLineEdit* edtDeviceID = nullptr;
    QLineEdit* edtEthSpeed = nullptr;
    // [n - 1][0] is edtACL_DIP<n>1 (start), [n - 1][1] edtACL_DIP<n>2 (end).
    std::array<std::array<QLineEdit*, 2>, DefaultAclRangeCount> edtACL_DIP{};
    // [n - 1][0] is edtACL_IP<n>1, [n - 1][1] edtACL_IP<n>2.
    std::array<std::array<QLineEdit*, 2>, AclRangeCount> edtACL_IP{};

    QLineEdit* edtBqlAction = nullptr;
    QLineEdit* edtBqlHour = nullptr;
    QLabel* Lab_AcCnt = nullptr;
    QLineEdit* edtBqlAcCnt = nullptr;
    QLineEdit* edtBqlBaCnt = nullptr;

    // spACF_RY, spDCF_RY, spBF_RY, spMF_RY, spMA_RY.
    std::array<StatusLamp*, RelayLampCount> RelayLamps{};
    // In the order of AlarmLampBits: spACH ... spRF2.
    std::array<StatusLamp*, AlarmLampCount> AlarmLamps{};

    // Index 0 holds unit 1: edtUV1, edtUC1, edtUA1.
    std::array<QLineEdit*, RectUnitCount> edtUV{};
    std::array<QLineEdit*, RectUnitCount> edtUC{};
    std::array<QLineEdit*, RectUnitCount> edtUA{};

private:
    QGroupBox* buildClock();
    QGroupBox* buildVersion();
    QGroupBox* buildMeasurements();
    QGroupBox* buildWatchdog();
    QGroupBox* buildAlarmLimits();
    QGroupBox* buildOperation();
    QGroupBox* buildAddress();
    QGroupBox* buildAcl();
    QGroupBox* buildDefaultAcl(QWidget* parent);
    QGroupBox* buildAclRanges(QWidget* parent);
    QGroupBox* buildBql();
    QGroupBox* buildRelays();
    QGroupBox* buildAlarms();
    QGroupBox* buildUnits();
};

} // namespace qvn::udp
