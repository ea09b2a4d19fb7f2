#pragma once

#include <functional>

// How the failover model asks the connected processor pair to swap the
// active processor. The models sit below the application object, so it
// installs its request at launch and removes it before it goes; until then
// no request goes out. GUI thread only.
namespace FailoverRequest {

// Replaces the installed request (an empty function removes it).
void install(std::function<bool()> request);
// Whether a request went out; false while none is installed.
bool request();

} // namespace FailoverRequest
