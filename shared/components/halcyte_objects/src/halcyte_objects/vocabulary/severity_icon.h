#pragma once

#include "severity_level.h"

class QIcon;

namespace Halcyte {

// The 16-pixel icon of an information, warning or error level, made on first
// use and shared afterwards; a null icon for any other level. GUI thread only.
QIcon toIcon(SeverityLevel level);

} // namespace Halcyte
