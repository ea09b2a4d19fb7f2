#pragma once

#include "gravisk_targets.h"

class QString;

namespace Gravisk {

// The display texts of the target choices; values beyond the choices give
// an empty text.
QString rgbTargetsToText(RgbTargets type);
QString whiteTargetsToText(WhiteTargets type);

} // namespace Gravisk
