#pragma once

#include <QObject>

#include <memory>

class HalcyteAppEngine;
class PlatformConfiguration;
enum class Platform : unsigned int;

// The configuration of the processor family of a platform code: 0 the W6,
// 1 the Q7, 2 the J4, 3 the KV70, 6 the X9; null for every other code.
// The engine's processor status record must be initialised for the
// platform first, since the family's status model reads it.
std::shared_ptr<PlatformConfiguration> createFamilyPlatformConfiguration(Platform platform, bool offline,
                                                                         bool hardwareInitAllowsProjectOpen,
                                                                         HalcyteAppEngine& engine, QObject* parent);
