#include "PowerFlowPicture.h"

#include "console/core/RegisterMap.h"
#include "tools/flow-pictures/FlowPictureSet.h"

#include <QLabel>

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

QPixmap loadPicture(const QString& file) {
    return QPixmap(fp::resourcePath(file), "PNG");
}

QLabel* picture(const QString& name, const QPixmap& pixmap, const QRect& place, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(place);
    label->setVisible(true);
    return label;
}

using FramePixmaps = std::array<QPixmap, PowerFlowPicture::FrameCount>;

FramePixmaps framePixmaps(fp::ArrowSet set) {
    FramePixmaps pixmaps;
    for (int k = 0; k < PowerFlowPicture::FrameCount; ++k)
        pixmaps[size_t(k)] = loadPicture(fp::frameFile(set, k + 1));
    return pixmaps;
}

PowerFlowPicture::Strip strip(const QString& prefix, const FramePixmaps& pixmaps, const QRect& place,
                              QWidget* parent) {
    PowerFlowPicture::Strip frames{};
    for (int k = 0; k < PowerFlowPicture::FrameCount; ++k)
        frames[size_t(k)] = picture(prefix + QString::number(k + 1), pixmaps[size_t(k)], place, parent);
    return frames;
}

// Frame numbers outside 1..11 cannot come from the counters; they would show none.
void showOnly(const PowerFlowPicture::Strip& frames, int frame) {
    for (int k = 0; k < PowerFlowPicture::FrameCount; ++k)
        frames[size_t(k)]->setVisible(k + 1 == frame);
}

} // namespace

PowerFlowPicture::PowerFlowPicture(QWidget* parent) : QWidget(parent) {
    static const bool resourceReady = (initFlowPictureResource(), true);
    Q_UNUSED(resourceReady);

    setFixedSize(CanvasSize);
    setAutoFillBackground(true);
    QPalette canvas = palette();
    canvas.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xF8));
    setPalette(canvas);

    Image2 = picture(QStringLiteral("Image2"), loadPicture(fp::SourceFile), onRow(SourceLeft, fp::SourceSize),
                     this);
    Image6 = picture(QStringLiteral("Image6"), loadPicture(fp::RectifierFile),
                     onRow(RectifierLeft, fp::RectifierSize), this);
    Image_Bus =
        picture(QStringLiteral("Image_Bus"), loadPicture(fp::BusFile), onRow(BusLeft, fp::BusSize), this);
    Image3 =
        picture(QStringLiteral("Image3"), loadPicture(fp::LoadFile), onRow(LoadLeft, fp::LoadSize), this);

    const FramePixmaps plantFrames = framePixmaps(fp::ArrowSet::Plant);
    chargeFrames_ = framePixmaps(fp::ArrowSet::Charge);
    dischargeFrames_ = framePixmaps(fp::ArrowSet::Discharge);
    Image_AC = strip(QStringLiteral("Image_AC"), plantFrames, onRow(AcStripLeft, fp::StripSize), this);
    Image_Rect = strip(QStringLiteral("Image_Rect"), plantFrames, onRow(RectStripLeft, fp::StripSize), this);
    Image_Sys = strip(QStringLiteral("Image_Sys"), plantFrames, onRow(SysStripLeft, fp::StripSize), this);
    // The battery starts idle, which shows like discharging.
    Image_Batt = strip(QStringLiteral("Image_Batt"), dischargeFrames_,
                       belowBus(BattStripTop, fp::BattStripSize), this);

    const QRect batteryPlace = belowBus(BatteryTop, fp::BatterySize);
    Image_BattCh =
        picture(QStringLiteral("Image_BattCh"), loadPicture(fp::BatteryChargingFile), batteryPlace, this);
    Image_BattDCh =
        picture(QStringLiteral("Image_BattDCh"), loadPicture(fp::BatteryDischargingFile), batteryPlace, this);

    showFrames(flow_.frames());
    showBattery(flow_.Battery);
}

void PowerFlowPicture::Timer4Timer(const InputRegisterImage& regs) {
    showFrames(flow_.frames());
    flow_.step(regs[reg::AcVoltage.number], regs[reg::LoadCurrent.number], regs[reg::BattCurrent.number]);
    showBattery(flow_.Battery);
}

void PowerFlowPicture::showFrames(const FlowFrames& frames) {
    showOnly(Image_AC, frames.ac);
    showOnly(Image_Rect, frames.rect);
    showOnly(Image_Batt, frames.batt);
    showOnly(Image_Sys, frames.sys);
}

void PowerFlowPicture::showBattery(BattPicture picture) {
    const bool charging = picture == BattPicture::Charging;
    Image_BattCh->setVisible(charging);
    Image_BattDCh->setVisible(!charging);
    // The battery strip takes the colour and the arrow direction of the battery picture.
    if (picture == battStripSet_)
        return;
    battStripSet_ = picture;
    const auto& pixmaps = charging ? chargeFrames_ : dischargeFrames_;
    for (int k = 0; k < FrameCount; ++k)
        Image_Batt[size_t(k)]->setPixmap(pixmaps[size_t(k)]);
}

} // namespace qvn
