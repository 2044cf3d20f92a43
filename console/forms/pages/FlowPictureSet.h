#pragma once

#include <QSize>
#include <QString>

// The pictures of the console's power-flow picture: their sizes and names. flow-pictures draws
// them at build time into a resource file; the console loads them from there. Both read this
// header, so every picture fits the place the console gives it.
namespace qvn::flow_pictures {

inline constexpr int FrameCount = 11;

inline constexpr QSize SourceSize{80, 80};
inline constexpr QSize RectifierSize{90, 90};
inline constexpr QSize BusSize{70, 24};
inline constexpr QSize LoadSize{80, 80};
inline constexpr QSize BatterySize{80, 90};
inline constexpr QSize StripSize{70, 30};     // the horizontal strips, arrows to the right
inline constexpr QSize BattStripSize{30, 98}; // the vertical strip, bus above, battery below

inline constexpr char SourceFile[] = "ac_source.png";
inline constexpr char RectifierFile[] = "rectifier.png";
inline constexpr char BusFile[] = "dc_bus.png";
inline constexpr char LoadFile[] = "load.png";
inline constexpr char BatteryChargingFile[] = "battery_charging.png";
inline constexpr char BatteryDischargingFile[] = "battery_discharging.png";
inline constexpr char ResourceFile[] = "flow_pictures.qrc";
inline constexpr char ResourcePrefix[] = "/flow";

// The arrow frames: one set for the plant's strips, two for the battery strip.
enum class ArrowSet { Plant, Charge, Discharge };

// frame is 1 to FrameCount.
inline QString frameFile(ArrowSet set, int frame) {
    const char* name = set == ArrowSet::Plant ? "plant" : set == ArrowSet::Charge ? "charge" : "discharge";
    return QStringLiteral("arrow_%1_%2.png").arg(QLatin1String(name)).arg(frame);
}

// Where the console finds a picture of this set.
inline QString resourcePath(const QString& file) {
    return QStringLiteral(":%1/%2").arg(QLatin1String(ResourcePrefix), file);
}

} // namespace qvn::flow_pictures
