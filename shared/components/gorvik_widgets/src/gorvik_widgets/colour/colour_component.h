#pragma once

#include <QMetaType>

#include <cstdint>

namespace ColourComponent {

// One colour component named by one bit; values from FirstCustom upward are
// free for components that a widget defines itself.
enum Component : uint32_t {
    Red = 1,
    Green = 2,
    Blue = 4,
    Hue = 8,
    Saturation = 16,
    Intensity = 32,
    Cyan = 64,     // 1 - red
    Magenta = 128, // 1 - green
    Yellow = 256,  // 1 - blue
    Alpha = 512,
    AllComponents = 1023,
    FirstCustom = 0x10000,
};

} // namespace ColourComponent

Q_DECLARE_METATYPE(ColourComponent::Component)
