#pragma once

namespace HalcyteOperations {

// Clears the live video snapshot state inside the calling thread's open edit
// context of the current database, and counts one more request when
// `countRequest` is true. Returns whether the state exists; without an open
// context it returns false and touches nothing.
bool resetSnapshot(bool countRequest);

} // namespace HalcyteOperations
