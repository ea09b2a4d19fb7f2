#pragma once

#include <archive/object_ptr.h>

class LiveControlProfile;

// The two steps the protocol and profile commands share: swapping whole
// versions of the project's live-control profile, and bringing the live
// values of array 5 and the process-wide live-control tracker in step with
// the profile as the open edit context sees it. Both need the open context
// of a command's run.
namespace LiveControlProfileExchange {

// Puts the kept version in the place of the stored profile and keeps the
// version it replaced, so that a second call undoes the first. A kept handle
// that is empty, or a missing profile, is a database error.
void exchangeLiveControlProfile(Archive::ConstObjectPtr<LiveControlProfile>& kept);

// Rebuilds the tracker from the profile, then leaves array 5 with exactly one
// value per control, under ids 0 to n - 1, each initialised from its control
// and waiting for the processor's value; values of other ids are removed.
void synchroniseLiveControlValues();

} // namespace LiveControlProfileExchange
