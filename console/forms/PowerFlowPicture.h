#pragma once

#include "console/core/PowerFlow.h"
#include "console/core/RegisterImages.h"

#include <QPixmap>
#include <QWidget>

#include <array>

class QLabel;

namespace qvn {

// The plant on the status page: AC source, rectifier, DC bus with the load, and the battery,
// joined by four strips of moving arrows that show where the energy flows. A fixed canvas:
// every picture sits at its own place, the eleven frames of a strip all at the same one.
class PowerFlowPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameCount = PowerFlow::FrameCount;
    using Strip = std::array<QLabel*, FrameCount>; // [k] is frame k + 1

    explicit PowerFlowPicture(QWidget* parent = nullptr);

    // Timer4's tick: shows the frames of the counters as they stand, then steps the counters
    // from registers 7, 12 and 13 of the last decoded status block.
    void Timer4Timer(const InputRegisterImage& regs);

    PowerFlow& flow() { return flow_; }
    const PowerFlow& flow() const { return flow_; }

    QLabel* Image2 = nullptr; // AC source
    QLabel* Image6 = nullptr; // rectifier
    QLabel* Image3 = nullptr; // load
    QLabel* Image_Bus = nullptr;
    Strip Image_AC{};   // Image_AC1 .. Image_AC11: AC source to rectifier
    Strip Image_Rect{}; // Image_Rect1 .. Image_Rect11: rectifier to bus
    Strip Image_Sys{};  // Image_Sys1 .. Image_Sys11: bus to load
    Strip Image_Batt{}; // Image_Batt1 .. Image_Batt11: bus and battery
    QLabel* Image_BattCh = nullptr;
    QLabel* Image_BattDCh = nullptr;

private:
    void showFrames(const FlowFrames& frames);
    void showBattery(BattPicture picture);

    PowerFlow flow_;
    BattPicture battStripSet_ = BattPicture::Discharging;
    std::array<QPixmap, FrameCount> chargeFrames_;
    std::array<QPixmap, FrameCount> dischargeFrames_;
};

} // namespace qvn
