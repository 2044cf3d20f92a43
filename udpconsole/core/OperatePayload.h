#pragma once

#include "StatusReply.h"
#include "shared/controller/RegisterImages.h"
#include "shared/forms/WriteBatch.h"

#include <QByteArray>
#include <QList>

// The operating-settings frame's payload and the values the operating dialog starts from. The
// dialog shares its items with the controller console's, which know their quantities by register
// number; these convert between those numbers and the UDP console's places.
namespace qvn::udp {

inline constexpr int OperatePayloadSize = 34;

// The change mask (bit n for item n), then the sixteen words of the items in mask order, 0 for
// an item not sent: 34 bytes. pairs are the ticked items' (register, word) pairs; a register
// that is no item of the frame is left out. Empty when no pair names an item.
QByteArray OperateSetPayload(const QList<RegisterWrite>& pairs);

// The setting words of a status reply put at their registers; every other register 0.
InputRegisterImage RegistersFromSettingWords(const std::array<quint16, SettingWordCount>& words);

} // namespace qvn::udp
