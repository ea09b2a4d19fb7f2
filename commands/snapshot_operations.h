#pragma once

// Clearing the project's video snapshot once its image has been used.
namespace HalcyteOperations {

// Inside the open edit context of the current database: clears the video
// snapshot state (request, answer, source and image) and, when `countIt`,
// advances its capture counter by one. False, changing nothing, when no
// edit context is open or the project has no snapshot state.
bool resetSnapshot(bool countIt);

} // namespace HalcyteOperations
