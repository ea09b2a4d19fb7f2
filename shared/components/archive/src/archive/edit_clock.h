#pragma once

namespace Archive {

// The clock that stamps each commit's edit time (whole seconds since the
// epoch; the stored slots and the edit batches carry it). A caller that
// compares the bytes two commits leave behind sets a fixed clock for as long
// as it compares; nullptr brings back the system clock.
using EditClock = unsigned int (*)();
void setEditClock(EditClock clock);

} // namespace Archive
