#pragma once

#include <memory>

class PlatformDefinition;

namespace HalcyteOperations {

// The open project's platform definition for the commands that ask hardware
// rules (paste, canvas capacity); the application object installs it when a
// project opens and removes it (null) when the project closes. Without one a
// paste is refused and the capacity command leaves the non-nominal flag as it
// is. GUI thread.
void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> definition);
std::shared_ptr<PlatformDefinition const> platformDefinition();

} // namespace HalcyteOperations
