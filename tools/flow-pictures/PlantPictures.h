#pragma once

#include <QImage>

// The still pictures of the plant: AC source, rectifier, DC bus, load and the battery.
namespace qvn::flow_pictures {

QImage drawSource();
QImage drawRectifier();
QImage drawBus();
QImage drawLoad();
QImage drawBattery(bool charging);

} // namespace qvn::flow_pictures
