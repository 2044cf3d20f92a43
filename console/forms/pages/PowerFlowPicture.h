#pragma once

#include "console/core/PowerFlow.h"
#include "console/core/RegisterImages.h"

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVarLengthArray>
#include <QWidget>

#include <array>
#include <vector>

namespace qvn {

// The plant on the status page: AC source, rectifier, DC bus with the load, and the battery,
// joined by four strips of moving arrows that show where the energy flows. A fixed canvas:
// every picture sits at its own place, the eleven frames of a strip all at the same one.
//
// The canvas paints its pictures itself. Timer4 moves the arrows ten times a second; as
// child widgets, each frame shown or hidden cost a pointer query to the display server and a
// repaint, which made the moving picture most of what steady polling cost. A tick now asks
// for one repaint of the places whose picture changed, and each picture is kept already laid
// on the canvas colour, so that the repaint copies it rather than blends it.
class PowerFlowPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int FrameCount = PowerFlow::FrameCount;

    // One picture of the canvas under the form's name for it: Image2 (AC source), Image6
    // (rectifier), Image_Bus, Image3 (load), Image_AC1 .. Image_AC11 (AC source to rectifier),
    // Image_Rect1 .. 11 (rectifier to bus), Image_Sys1 .. 11 (bus to load), Image_Batt1 .. 11
    // (bus and battery), Image_BattCh and Image_BattDCh (the battery charging, discharging).
    struct Picture {
        QString name;
        QString file;   // the picture file it shows, a resource path
        QPixmap pixmap; // as drawn: the file centred on the canvas colour, the size of the place;
                        // null if the file could not be read
        QRect place;
        bool shown = false;
    };
    // A picture file and how it is drawn at a place of one size.
    struct Look {
        QString file;
        QPixmap pixmap;
    };
    using FrameLooks = std::array<Look, FrameCount>; // [k] is frame k + 1

    explicit PowerFlowPicture(QWidget* parent = nullptr);

    // Timer4's tick: shows the frames of the counters as they stand, then steps the counters
    // from registers 7, 12 and 13 of the last decoded status block.
    void Timer4Timer(const InputRegisterImage& regs);

    PowerFlow& flow() { return flow_; }
    const PowerFlow& flow() const { return flow_; }

    // Null for a name the canvas has no picture of.
    const Picture* picture(const QString& name) const;
    const std::vector<Picture>& pictures() const { return pictures_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    enum StripIndex { AcStrip, RectStrip, SysStrip, BattStrip, StripCount };

    int addPicture(const QString& name, const Look& look, const QRect& place);
    void addStrip(StripIndex strip, const QString& prefix, const FrameLooks& looks, const QRect& place);
    void showFrames(const FlowFrames& frames);
    // Frame numbers outside 1..11 cannot come from the counters; they would show none.
    void showOnly(StripIndex strip, int frame);
    void showBattery(BattPicture picture);
    // Marks the picture's place for the tick's repaint only when it comes or goes.
    void setShown(int index, bool shown);
    void markChanged(const QRect& place);
    void repaintChanged();

    PowerFlow flow_;
    std::vector<Picture> pictures_;            // painted in this order
    std::array<int, StripCount> stripFirst_{}; // index of each strip's frame 1 in pictures_
    QVarLengthArray<QRect, 8> changed_;        // the places to repaint this tick
    int battCh_ = 0;
    int battDCh_ = 0;
    BattPicture battStripSet_ = BattPicture::Discharging;
    FrameLooks chargeFrames_;
    FrameLooks dischargeFrames_;
};

} // namespace qvn
