#pragma once

#include "MainMenu.h"

class QWidget;

// The menu is enabled and disabled by events, not computed from a state: each function is
// one event's row of the gating table.
namespace qvn {

void GateOnLogin(MainMenuItems& menu);
void GateOnConnect(MainMenuItems& menu);
// Each decoded block 0; image1 is the picture that shows the BQL count group.
void GateOnStatusBlock(MainMenuItems& menu, QWidget& image1, bool serialLink, int operatorLevel);
// Takes away the link's commands (mDisconnect and the 14 items that need a controller).
void GateOffCommands(MainMenuItems& menu);
void GateOnDisconnect(MainMenuItems& menu);
void GateOnLogout(MainMenuItems& menu);

} // namespace qvn
