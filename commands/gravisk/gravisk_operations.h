#pragma once

#include <halcyte_objects/gravisk/gravisk_targets.h>

#include <QPointF>

// Edits of a set of dynamic-calibration targets, as the target commands
// apply them once per key when they are built. Moving a primary's point by
// hand makes it Custom; a primary's y is kept above zero so that later
// colour-space arithmetic never divides by it.
namespace GraviskOperations {

// The smallest y a primary may hold: 2^-52.
double sanitiseChromaticityY(double y);

void setTargetsType(Gravisk::RgbTargets type, Gravisk::Targets& targets);
void setPrimaryTargetType(Gravisk::RgbTargets type, Gravisk::TargetColour colour, Gravisk::Targets& targets);
// The primary becomes Custom at its current point (for an Achievable one,
// the dynamic-calibration state's point when the state exists), with x or y
// replaced.
void setPrimaryTargetX(double x, Gravisk::TargetColour colour, Gravisk::Targets& targets);
void setPrimaryTargetY(double y, Gravisk::TargetColour colour, Gravisk::Targets& targets);
void setPrimaryTarget(QPointF const& point, Gravisk::TargetColour colour, Gravisk::Targets& targets);

void setWhiteTargetType(Gravisk::WhiteTargets type, Gravisk::Targets& targets);
void setWhiteTargetX(double x, Gravisk::Targets& targets);
// Unclamped.
void setWhiteTargetY(double y, Gravisk::Targets& targets);
// In colour-temperature mode a point that converts sets the temperature;
// otherwise the white becomes Custom at the point.
void setWhiteTarget(QPointF const& point, Gravisk::Targets& targets);
void setWhiteTemperature(unsigned short kelvin, Gravisk::Targets& targets);

} // namespace GraviskOperations
