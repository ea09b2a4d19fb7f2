#pragma once

// The kind of a drawn link line.
enum class FixtureLinkType : int {
    // A tentative segment: a line being drawn, or a proposal not yet accepted.
    Pending = 0,
    // A segment accepted into a chain being built.
    Placed = 1,
    // An existing link; every new line starts as one.
    Normal = 2,
    // A link picked in the link editor.
    Selected = 3,
};
