#include "PowerFlowPicture.h"

#include "console/core/RegisterMap.h"
#include "FlowPictureSet.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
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
const QColor CanvasColour{0xF5, 0xF7, 0xF8};

// Top row left to right, every picture centred on the row's middle line; the battery strip
// drops from the middle of the bus to the battery below it.
constexpr int RowMiddle = 90;
constexpr int SourceLeft = 10;
constexpr int AcStripLeft = SourceLeft + fp::SourceSize.width();
constexpr int RectifierLeft = AcStripLeft + fp::StripSize.width();
constexpr int RectStripLeft = RectifierLeft + fp::RectifierSize.width();
constexpr int BusLeft = RectStripLeft + fp::StripSize.width();
constexpr int SysStripLeft = BusLeft + fp::BusSize.width();
constexpr int LoadLeft = SysStripLeft + fp::StripSize.width();
constexpr int BusMiddle = BusLeft + fp::BusSize.width() / 2;
constexpr int BattStripTop = RowMiddle + fp::BusSize.height() / 2;
constexpr int BatteryTop = BattStripTop + fp::BattStripSize.height();

static_assert(LoadLeft + fp::LoadSize.width() <= CanvasSize.width());
static_assert(BatteryTop + fp::BatterySize.height() <= CanvasSize.height());

QRect onRow(int left, QSize size) {
    return QRect(QPoint(left, RowMiddle - size.height() / 2), size);
}

QRect belowBus(int top, QSize size) {
    return QRect(QPoint(BusMiddle - size.width() / 2, top), size);
}

// The picture centred on a piece of canvas the size of its place, as a label would show it.
QPixmap onCanvas(const QPixmap& picture, QSize place) {
    if (picture.isNull())
        return {};
    QPixmap canvas(place);
    canvas.fill(CanvasColour);
    QPainter painter(&canvas);
    const QRect centred =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, picture.size(), QRect(QPoint(0, 0), place));
    painter.drawPixmap(centred.topLeft(), picture);
    return canvas;
}

// A picture file, loaded and laid on the canvas for a place of the given size. Only the laid
// picture is kept: a repaint copies it instead of blending the file's picture over the canvas.
// Read as an image: a pixmap read from a file would stay in the pixmap cache beside it.
PowerFlowPicture::Look loadLook(const QString& file, QSize place) {
    const QString path = fp::resourcePath(file);
    return {path, onCanvas(QPixmap::fromImage(QImage(path, "PNG")), place)};
}

PowerFlowPicture::FrameLooks loadFrames(fp::ArrowSet set, QSize place) {
    PowerFlowPicture::FrameLooks looks;
    for (int k = 0; k < PowerFlowPicture::FrameCount; ++k)
        looks[size_t(k)] = loadLook(fp::frameFile(set, k + 1), place);
    return looks;
}

} // namespace

PowerFlowPicture::PowerFlowPicture(QWidget* parent) : QWidget(parent) {
    static const bool resourceReady = (initFlowPictureResource(), true);
    Q_UNUSED(resourceReady);

    setFixedSize(CanvasSize);
    // The paint event covers every pixel itself: the pictures are opaque and it fills the rest.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette canvas = palette();
    canvas.setColor(QPalette::Window, CanvasColour);
    setPalette(canvas);

    auto addFixed = [this](const char* name, const char* file, const QRect& place) {
        return addPicture(QString::fromLatin1(name), loadLook(QString::fromLatin1(file), place.size()),
                          place);
    };
    addFixed("Image2", fp::SourceFile, onRow(SourceLeft, fp::SourceSize));
    addFixed("Image6", fp::RectifierFile, onRow(RectifierLeft, fp::RectifierSize));
    addFixed("Image_Bus", fp::BusFile, onRow(BusLeft, fp::BusSize));
    addFixed("Image3", fp::LoadFile, onRow(LoadLeft, fp::LoadSize));

    // The three strips of the top row share their frames.
    const FrameLooks plantFrames = loadFrames(fp::ArrowSet::Plant, fp::StripSize);
    chargeFrames_ = loadFrames(fp::ArrowSet::Charge, fp::BattStripSize);
    dischargeFrames_ = loadFrames(fp::ArrowSet::Discharge, fp::BattStripSize);
    addStrip(AcStrip, QStringLiteral("Image_AC"), plantFrames, onRow(AcStripLeft, fp::StripSize));
    addStrip(RectStrip, QStringLiteral("Image_Rect"), plantFrames, onRow(RectStripLeft, fp::StripSize));
    addStrip(SysStrip, QStringLiteral("Image_Sys"), plantFrames, onRow(SysStripLeft, fp::StripSize));
    // The battery starts idle, which shows like discharging.
    addStrip(BattStrip, QStringLiteral("Image_Batt"), dischargeFrames_,
             belowBus(BattStripTop, fp::BattStripSize));

    const QRect batteryPlace = belowBus(BatteryTop, fp::BatterySize);
    battCh_ = addFixed("Image_BattCh", fp::BatteryChargingFile, batteryPlace);
    battDCh_ = addFixed("Image_BattDCh", fp::BatteryDischargingFile, batteryPlace);

    showFrames(flow_.frames());
    showBattery(flow_.Battery);
    repaintChanged();
}

int PowerFlowPicture::addPicture(const QString& name, const Look& look, const QRect& place) {
    pictures_.push_back(Picture{name, look.file, look.pixmap, place, true});
    return int(pictures_.size()) - 1;
}

void PowerFlowPicture::addStrip(StripIndex strip, const QString& prefix, const FrameLooks& looks,
                                const QRect& place) {
    stripFirst_[strip] = int(pictures_.size());
    for (int k = 0; k < FrameCount; ++k)
        addPicture(prefix + QString::number(k + 1), looks[size_t(k)], place);
}

const PowerFlowPicture::Picture* PowerFlowPicture::picture(const QString& name) const {
    for (const Picture& picture : pictures_)
        if (picture.name == name)
            return &picture;
    return nullptr;
}

void PowerFlowPicture::Timer4Timer(const InputRegisterImage& regs) {
    showFrames(flow_.frames());
    flow_.step(regs[reg::AcVoltage.number], regs[reg::LoadCurrent.number], regs[reg::BattCurrent.number]);
    showBattery(flow_.Battery);
    repaintChanged();
}

void PowerFlowPicture::showFrames(const FlowFrames& frames) {
    showOnly(AcStrip, frames.ac);
    showOnly(RectStrip, frames.rect);
    showOnly(BattStrip, frames.batt);
    showOnly(SysStrip, frames.sys);
}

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
    const FrameLooks& looks = charging ? chargeFrames_ : dischargeFrames_;
    for (int k = 0; k < FrameCount; ++k) {
        Picture& frame = pictures_[size_t(stripFirst_[BattStrip] + k)];
        frame.file = looks[size_t(k)].file;
        frame.pixmap = looks[size_t(k)].pixmap;
    }
    markChanged(pictures_[size_t(stripFirst_[BattStrip])].place);
}

void PowerFlowPicture::setShown(int index, bool shown) {
    Picture& picture = pictures_[size_t(index)];
    if (picture.shown == shown)
        return;
    picture.shown = shown;
    markChanged(picture.place);
}

void PowerFlowPicture::markChanged(const QRect& place) {
    // The pictures that change together share their place: a strip's old and new frame.
    if (changed_.isEmpty() || changed_.back() != place)
        changed_.append(place);
}

void PowerFlowPicture::repaintChanged() {
    if (changed_.isEmpty())
        return;
    QRegion region;
    for (const QRect& place : changed_)
        region += place;
    update(region);
    changed_.clear();
}

void PowerFlowPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Everything is drawn clipped to one rectangle: clipped to the region of a tick, several
    // rectangles, Qt would blend even an opaque picture, on its worker threads.
    QRegion canvas = event->region();
    for (const Picture& picture : pictures_) {
        // A picture that failed to load leaves its place to the canvas, as an empty label would.
        if (!picture.shown || picture.pixmap.isNull() || !canvas.intersects(picture.place))
            continue;
        painter.setClipRect(picture.place);
        painter.drawPixmap(picture.place.topLeft(), picture.pixmap);
        canvas -= picture.place;
    }
    for (const QRect& rect : canvas) {
        painter.setClipRect(rect);
        painter.fillRect(rect, CanvasColour);
    }
}

} // namespace qvn
