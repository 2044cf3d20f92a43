#pragma once

// The register images are shared with the UDP console's operating dialog: they now live in shared/.
#include "shared/controller/RegisterImages.h"
