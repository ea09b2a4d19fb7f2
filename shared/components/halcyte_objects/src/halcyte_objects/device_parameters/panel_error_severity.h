#pragma once

#include <halcyte_objects/vocabulary/severity_level.h>

namespace Halcyte {

// The severity of a panel error reported under the parameter id; None for an
// id that is no error. Any thread may call it.
SeverityLevel getErrorSeverity(unsigned int parameterId);

} // namespace Halcyte
