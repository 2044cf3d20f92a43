#pragma once

#include <QWidget>

#include <array>

class QGroupBox;
class QLineEdit;

namespace qvn {

struct NetworkView;

// Tab "ACL " of the main window: the controller's Ethernet speed, device ID, ACL use and
// ranges, and its TCP watchdog counters. It only displays what block 1 reports.
class AclPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int RangeCount = 5;
    static constexpr int DefaultRangeCount = 4;

    explicit AclPage(QWidget* parent = nullptr);

    // The edits whose text the main window centres: the device ID and the eighteen range edits.
    QList<QLineEdit*> centredEdits() const;
    // Shows a decoded block 1; text the operator typed into the edits is overwritten.
    void bind(const NetworkView& view);

    QGroupBox* GroupBox9 = nullptr;
    QLineEdit* edtEthSpeed = nullptr;
    QLineEdit* edtDeviceID = nullptr;
    QLineEdit* edtACLEn = nullptr;

    QGroupBox* GroupBox14 = nullptr;
    // [n][0] start, [n][1] end of range n + 1: edtACL_IP11 / edtACL_IP12 ... edtACL_IP51 / edtACL_IP52
    std::array<std::array<QLineEdit*, 2>, RangeCount> edtACL_IP{};

    QGroupBox* GroupBox13 = nullptr;
    // edtACL_DIP11 / edtACL_DIP12 ... edtACL_DIP41 / edtACL_DIP42
    std::array<std::array<QLineEdit*, 2>, DefaultRangeCount> edtACL_DIP{};

    QGroupBox* GroupBox12 = nullptr;
    QLineEdit* edtTcpFlag = nullptr;
    QLineEdit* edtTcpComFailCnt = nullptr;
    QLineEdit* edtWatchdogCnt = nullptr;
};

} // namespace qvn
