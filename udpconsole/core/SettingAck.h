#pragma once

#include "UdpMainState.h"

// One setting frame on the link at a time, and one box for each: the acknowledgement of the frame
// awaited shows " Setting Sucess!!"; when none comes within a wait that follows the link (or the
// link is closed first), " Setting Fail!!" tells the operator that the setting may not have been
// made. Either ends the wait, so an acknowledgement that comes after it (late, a second copy, one of
// another kind) answers nothing and is dropped with a trace line.
namespace qvn::udp {

// A setting frame goes out once and is not repeated: a wait that runs out before its
// acknowledgement reports a setting the controller made as failed. Two seconds is twice the
// slowest round trip seen on a WAN, and the wait grows where what the link's answers took lately
// (status replies included) calls for more.
inline constexpr int SettingAckFloorMs = 2000;

// The setting frame of kind is written now: its acknowledgement is awaited from now. A frame that still
// awaited one is told as failed first (the dialogs send one at a time, so this does not happen).
void AwaitSettingAck(UdpMainState& state, SettingKind kind);

// A dialog's OK would leave another setting frame while one awaits its acknowledgement: it is
// refused with a box, nothing of it is sent, and the awaited frame's box then adds that it is the
// result of the setting made before. False when nothing awaits and the OK may go on.
bool RefuseSettingWhileAwaited(UdpMainState& state);

// One Timer1 tick: a wait that is over ends with " Setting Fail!!".
void CountSettingAckWait(UdpMainState& state);

// An acknowledgement of kind came: true when it answers the frame awaited, whose
// " Setting Sucess!!" is then shown; false (traced) when no frame of its kind awaits one.
bool TakeSettingAck(UdpMainState& state, SettingKind kind);

// The link was closed: a frame still awaited ends with " Setting Fail!!", since its
// acknowledgement can no longer come.
void CutSettingAckWait(UdpMainState& state);

} // namespace qvn::udp
