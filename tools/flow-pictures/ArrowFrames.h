#pragma once

#include "console/forms/pages/FlowPictureSet.h"

#include <QImage>

// One frame of a strip of arrows. From frame to frame the chevrons move one step along the
// strip: right on the plant's strips, down on the battery strip. After the last frame the
// first continues the movement without a jump, because the counters wrap. The discharge
// chevrons point up: the battery counter runs those frames backwards, so they climb.
namespace qvn::flow_pictures {

// frame is 1 to FrameCount.
QImage drawArrowFrame(ArrowSet set, int frame);

} // namespace qvn::flow_pictures
