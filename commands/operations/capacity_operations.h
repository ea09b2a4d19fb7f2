#pragma once

#include <commands/operations/operation_result.h>

// Whether the current project has room for more objects. Each check fails
// with a translated message naming the number asked for and the number still
// free; a check passes when the free count is at least the count asked for.
// Read-only; GUI thread.
namespace HalcyteOperations {

Result hasCapacityForFixtureTemplates(unsigned long count);
// Fixtures are checked first; only the first shortage is reported.
Result hasCapacityForFixtures(unsigned long fixtures, unsigned long rootNodes);
Result hasCapacityForGroups(unsigned long count);
Result hasCapacityForLayers(unsigned long count);
// Stored presets share the preset array with the edit preset.
Result hasCapacityForPresets(unsigned long count);

} // namespace HalcyteOperations
