#pragma once

// The look of a switch that a property model offers: none (an ordinary,
// uncheckable action whose widget draws nothing), a push button, or a slide
// switch.
enum class ToggleControlType : int {
    None = 0,
    Button = 1,
    Slide = 2,
};
