#pragma once

#include <QString>
#include <QtGlobal>

// What a live control addresses and what it sets, with the texts the
// live-control views show. The values are written into projects and template
// files and keep their numbers.
namespace Controllable {

enum Target : quint8 {
    Global = 0,
    VideoInput = 1,
    Group = 2,
    // A live value with no target.
    NoValueTarget = 3,
    // A control definition with no target.
    NoTarget = 255,
};

enum Property : quint8 {
    BlackLevel = 0,
    Contrast = 1,
    Hue = 2,
    Saturation = 3,
    RedShadow = 4,
    GreenShadow = 5,
    BlueShadow = 6,
    RedHighlight = 7,
    GreenHighlight = 8,
    BlueHighlight = 9,
    ActiveAreaTop = 10,
    ActiveAreaLeft = 11,
    ActiveAreaWidth = 12,
    ActiveAreaHeight = 13,
    XOffset = 14,
    YOffset = 15,
    RotationOffset = 16,
    RedGain = 17,
    GreenGain = 18,
    BlueGain = 19,
    IntensityGain = 20,
    TestPattern = 21,
    PresetActivate = 22,
    Brightness = 23,
    Temperature = 24,
    Gamma = 25,
    // Global properties without a text of their own.
    Unnamed26 = 26,
    Unnamed27 = 27,
    Freeze = 28,
    Blackout = 29,
    Unnamed30 = 30,
    InvalidProperty = 31,
};

// The number of valid properties: the width of a property bit set.
inline constexpr unsigned int propertyCount = 31;

// The texts are never translated; empty for a value without one.
QString toString(Target target);
QString toString(Property property);
// Exact, case-sensitive match; InvalidProperty when no text matches.
Property fromString(QString const& text);
// Which targets each property can be bound to; false for targets outside
// Global, VideoInput and Group.
bool isPropertyOfTarget(Property property, Target target);

} // namespace Controllable
