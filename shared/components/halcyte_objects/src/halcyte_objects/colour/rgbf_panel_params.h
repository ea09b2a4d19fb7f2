#pragma once

#include "clarivane_spectra.h"

#include <array>

namespace Clarivane {

// The spectral model of an RGBF panel type: its emitter spectra and three
// groups of values that travel with the panel. This program stores, copies
// and streams the groups; the processor interprets them. A plain value.
struct RgbfPanelParams : Spectra
{
    std::array<double, 3> groupA{};
    std::array<double, 3> groupB{};
    // One per emitter, in LedEmitterColour order.
    std::array<double, 4> emitterGroup{};
};

} // namespace Clarivane

// The Spectra form, then each group as an "array" of counted doubles.
// Reading fills a group from its first element: stored values beyond its size
// are read and dropped, elements beyond a shorter count keep their values.
OutStream& operator<<(OutStream& out, Clarivane::RgbfPanelParams const& params);
InStream& operator>>(InStream& in, Clarivane::RgbfPanelParams& params);
