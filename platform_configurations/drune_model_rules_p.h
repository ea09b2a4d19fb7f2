#pragma once

#include <halcyte_objects/platform/platform_definition.h>

class QString;

// Rules that several Drune processor models share but the family as a whole
// does not; internal to the model definitions.
namespace DruneModelRules {

// Outputs 2k and 2k+1 form loop k. With redundancy enabled for the loop the
// first of the pair is the primary; loops from 32 up have no mask bit and
// never count as enabled.
unsigned int pairedPrimaryOutput(unsigned int output, unsigned int redundancyMask);
// The second output of the pair, whatever the mask.
unsigned int pairedBackupOutput(unsigned int output);

// The low-latency notes of models whose canvas must stay nominal to keep
// low latency optional; empty for every other kind of text.
QString nominalCanvasNote(PlatformDefinition::DisplayString which);

} // namespace DruneModelRules
