#pragma once

// The marker of a colour target; any other value draws nothing.
enum ColourTargetShape : unsigned int {
    Circle = 0,
    Square = 1,
};
