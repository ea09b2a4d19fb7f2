#include "platform_context.h"

// Defined here so that the class's type information lives in this library.
PlatformContext::~PlatformContext() = default;
