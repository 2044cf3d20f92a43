#pragma once

// The register map is shared with the UDP console and the simulator: it now lives in shared/.
#include "shared/controller/RegisterMap.h"
