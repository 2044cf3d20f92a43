#pragma once

#include "PlantImage.h"

#include <QByteArray>
#include <QDateTime>

namespace sim {

// The UDP console's whole view of the controller, as one 311-byte reply to its status request.
// Every field comes from the same image the Modbus side answers from, so both consoles show one
// plant. Fields are copied word for word from their registers, as the controller does; where the
// two consoles decode a field differently (the BQL counters' multiplier, the UV and OV bits of the
// rectifier fault words) each console shows its own reading of the same word.
inline constexpr int StatusReplySize = 311;

QByteArray StatusReply(const PlantImage& plant, const QDateTime& now);

} // namespace sim
