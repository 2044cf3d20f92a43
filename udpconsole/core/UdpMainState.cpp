#include "UdpMainState.h"
