/*
 * Draws the plant as pixmaps painted at fixed places on a 560 by 300 canvas. The constructor loads
 * every picture from the compiled resource and appends it to pictures_ with a name, a place and a
 * shown flag. Each strip takes FrameCount consecutive entries, starting at stripFirst_.
 * Timer4Timer shows the frames for flow_'s counters and then steps them from three registers.
 * showBattery switches between the two battery pictures and recolours the battery strip. Only
 * places whose shown state changes are repainted.
 */
#include "PowerFlowPicture.h"

#include "console/core/RegisterMap.h"
#include "tools/flow-pictures/FlowPictureSet.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

// The pictures live in a resource compiled into this static library; nothing else refers to
// it, so the linker would leave it out unless it is pulled in by name. The macro may not stand
// inside a namespace.
static void initFlowPictureResource() {
    Q_INIT_RESOURCE(flow_pictures);
}

namespace qvn {

namespace {

namespace fp = flow_pictures;

constexpr QSize CanvasSize{560, 300};

// Top row left to right, every picture centred on the row's middle line; the battery strip
// drops from the middle of the bus to the battery below it.
constexpr int RowMiddle = 90;
constexpr int SourceLeft = 10;
// Each left edge is the previous edge plus the previous picture's width, so the top row pieces
// touch without gaps.
constexpr int AcStripLeft = SourceLeft + fp::SourceSize.width();
constexpr int RectifierLeft = AcStripLeft + fp::StripSize.width();
constexpr int RectStripLeft = RectifierLeft + fp::RectifierSize.width();
constexpr int BusLeft = RectStripLeft + fp::StripSize.width();
constexpr int SysStripLeft = BusLeft + fp::BusSize.width();
constexpr int LoadLeft = SysStripLeft + fp::StripSize.width();
constexpr int BusMiddle = BusLeft + fp::BusSize.width() / 2;
// With the bus centred on RowMiddle, this is the bus's bottom edge, so the battery strip hangs
// from it.
constexpr int BattStripTop = RowMiddle + fp::BusSize.height() / 2;
constexpr int BatteryTop = BattStripTop + fp::BattStripSize.height();

// If a picture size changes so that the layout overflows the canvas, the build fails.
static_assert(LoadLeft + fp::LoadSize.width() <= CanvasSize.width());
static_assert(BatteryTop + fp::BatterySize.height() <= CanvasSize.height());

// Centres the picture vertically on RowMiddle; a picture 40 high gets its top at 90 - 20 = 70.
QRect onRow(int left, QSize size) {
    return QRect(QPoint(left, RowMiddle - size.height() / 2), size);
}

// Centres the picture horizontally on the bus's middle, starting at the given top.
QRect belowBus(int top, QSize size) {
    return QRect(QPoint(BusMiddle - size.width() / 2, top), size);
}

// A file that is not found gives a null QPixmap, not an error.
QPixmap loadPicture(const QString& file) {
    return QPixmap(fp::resourcePath(file), "PNG");
}

} // namespace

PowerFlowPicture::PowerFlowPicture(QWidget* parent) : QWidget(parent) {
    // The function-local static makes the resource initialise once per process, on the first
    // construction.
    static const bool resourceReady = (initFlowPictureResource(), true);
    Q_UNUSED(resourceReady);

    // The size is fixed because every place is an absolute position on the canvas.
    setFixedSize(CanvasSize);
    setAutoFillBackground(true);
    QPalette canvas = palette();
    canvas.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xF8));
    setPalette(canvas);

    addPicture(QStringLiteral("Image2"), loadPicture(fp::SourceFile), onRow(SourceLeft, fp::SourceSize));
    addPicture(QStringLiteral("Image6"), loadPicture(fp::RectifierFile),
               onRow(RectifierLeft, fp::RectifierSize));
    addPicture(QStringLiteral("Image_Bus"), loadPicture(fp::BusFile), onRow(BusLeft, fp::BusSize));
    addPicture(QStringLiteral("Image3"), loadPicture(fp::LoadFile), onRow(LoadLeft, fp::LoadSize));

    // The three plant strips share one set of frames. The charge and discharge sets are kept as
    // members because showBattery swaps them in later.
    FramePixmaps plantFrames;
    for (int k = 0; k < FrameCount; ++k) {
        // Frame files are numbered from 1, and file k + 1 is stored at index k.
        plantFrames[size_t(k)] = loadPicture(fp::frameFile(fp::ArrowSet::Plant, k + 1));
        chargeFrames_[size_t(k)] = loadPicture(fp::frameFile(fp::ArrowSet::Charge, k + 1));
        dischargeFrames_[size_t(k)] = loadPicture(fp::frameFile(fp::ArrowSet::Discharge, k + 1));
    }
    addStrip(AcStrip, QStringLiteral("Image_AC"), plantFrames, onRow(AcStripLeft, fp::StripSize));
    addStrip(RectStrip, QStringLiteral("Image_Rect"), plantFrames, onRow(RectStripLeft, fp::StripSize));
    addStrip(SysStrip, QStringLiteral("Image_Sys"), plantFrames, onRow(SysStripLeft, fp::StripSize));
    // The battery starts idle, which shows like discharging.
    addStrip(BattStrip, QStringLiteral("Image_Batt"), dischargeFrames_,
             belowBus(BattStripTop, fp::BattStripSize));

    // Both battery pictures share one place; showBattery keeps exactly one of them shown.
    const QRect batteryPlace = belowBus(BatteryTop, fp::BatterySize);
    battCh_ = addPicture(QStringLiteral("Image_BattCh"), loadPicture(fp::BatteryChargingFile), batteryPlace);
    battDCh_ =
        addPicture(QStringLiteral("Image_BattDCh"), loadPicture(fp::BatteryDischargingFile), batteryPlace);

    // Every picture is added as shown, so these calls hide all but the frames and the battery
    // picture for the starting counters.
    showFrames(flow_.frames());
    showBattery(flow_.Battery);
}

// Pictures are only ever appended, so the returned index stays valid for the widget's life.
int PowerFlowPicture::addPicture(const QString& name, const QPixmap& pixmap, const QRect& place) {
    pictures_.push_back(Picture{name, pixmap, place, true});
    return int(pictures_.size()) - 1;
}

void PowerFlowPicture::addStrip(StripIndex strip, const QString& prefix, const FramePixmaps& pixmaps,
                                const QRect& place) {
    // Records the index of frame 1. The frames are named prefix plus 1 to FrameCount, for example
    // Image_AC1.
    stripFirst_[strip] = int(pictures_.size());
    for (int k = 0; k < FrameCount; ++k)
        addPicture(prefix + QString::number(k + 1), pixmaps[size_t(k)], place);
}

// Linear search that returns the first picture with the name, or nullptr if there is none.
const PowerFlowPicture::Picture* PowerFlowPicture::picture(const QString& name) const {
    for (const Picture& picture : pictures_)
        if (picture.name == name)
            return &picture;
    return nullptr;
}

void PowerFlowPicture::Timer4Timer(const InputRegisterImage& regs) {
    // The frames are shown before the step, so each tick displays the counters as the previous
    // tick left them.
    showFrames(flow_.frames());
    flow_.step(regs[reg::AcVoltage.number], regs[reg::LoadCurrent.number], regs[reg::BattCurrent.number]);
    showBattery(flow_.Battery);
}

void PowerFlowPicture::showFrames(const FlowFrames& frames) {
    showOnly(AcStrip, frames.ac);
    showOnly(RectStrip, frames.rect);
    showOnly(BattStrip, frames.batt);
    showOnly(SysStrip, frames.sys);
}

// The frame number counts from 1. A value outside 1 to FrameCount hides every frame of the strip.
void PowerFlowPicture::showOnly(StripIndex strip, int frame) {
    for (int k = 0; k < FrameCount; ++k)
        setShown(stripFirst_[strip] + k, k + 1 == frame);
}

void PowerFlowPicture::showBattery(BattPicture picture) {
    const bool charging = picture == BattPicture::Charging;
    setShown(battCh_, charging);
    setShown(battDCh_, !charging);
    // The battery strip takes the colour and the arrow direction of the battery picture.
    if (picture == battStripSet_)
        return;
    battStripSet_ = picture;
    const FramePixmaps& pixmaps = charging ? chargeFrames_ : dischargeFrames_;
    for (int k = 0; k < FrameCount; ++k)
        pictures_[size_t(stripFirst_[BattStrip] + k)].pixmap = pixmaps[size_t(k)];
    // All frames of a strip share one place, so repainting the first frame's place covers them
    // all.
    update(pictures_[size_t(stripFirst_[BattStrip])].place);
}

void PowerFlowPicture::setShown(int index, bool shown) {
    Picture& picture = pictures_[size_t(index)];
    // Unchanged state schedules no repaint.
    if (picture.shown == shown)
        return;
    picture.shown = shown;
    update(picture.place);
}

void PowerFlowPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Pictures are painted in insertion order, so later pictures cover earlier ones; pictures
    // outside the dirty region are skipped.
    for (const Picture& picture : pictures_)
        if (picture.shown && event->region().intersects(picture.place))
            style()->drawItemPixmap(&painter, picture.place, Qt::AlignCenter, picture.pixmap);
}

} // namespace qvn
