#pragma once

#include <halcyte_objects/platform/borealix_platform_definition.h>

// The X9 processor: the Borealix rules unchanged (eight outputs in four
// loops, no failover). Immutable.
class X9PlatformDefinition : public BorealixPlatformDefinition
{
public:
    Platform getPlatform() const override;
};
