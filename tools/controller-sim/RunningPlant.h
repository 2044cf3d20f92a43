#pragma once

#include "PlantImage.h"

namespace sim {

// A controller with a plant running normally on float charge: two rectifiers, all five dry
// contacts in use, one environment alarm active (and so dry contact 1 in alarm), and an Ethernet
// side with an access list and two SNMP managers. Every value the console shows has a distinct,
// plausible reading so that a decoding slip shows.
PlantImage MakeRunningPlant();

} // namespace sim
