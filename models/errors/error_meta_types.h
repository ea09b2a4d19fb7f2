#pragma once

#include <halcyte_objects/fixture/fixture_error.h>
#include <halcyte_objects/vocabulary/severity_level.h>

#include <QMetaType>

Q_DECLARE_METATYPE(SeverityLevel)
Q_DECLARE_METATYPE(FixtureErrorType)

namespace ErrorModels {

// Registers "SeverityLevel" and "FixtureErrorType" (after "PID", so that a
// panel's own error keys have the lower type id), once per process; any
// thread may call it.
void registerMetaTypes();

} // namespace ErrorModels
