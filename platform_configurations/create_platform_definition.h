#pragma once

#include <memory>

enum class Platform : unsigned int;
class PlatformDefinition;

// A new definition of the processor model of a platform code: W6, Q7, J4,
// KV70 or X9; none for the desktop host, unused and unknown codes.
std::shared_ptr<PlatformDefinition> createPlatformDefinition(Platform platform);
