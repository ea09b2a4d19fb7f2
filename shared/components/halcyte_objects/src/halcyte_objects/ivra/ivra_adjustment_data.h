#pragma once

#include <halcyte_objects/ivra/ivra_key_table.h>

#include <QtGlobal>

// The records the on-screen colour adjustment tool hands over for sending to
// the processor: plain values, copied freely between threads.

// The cursor and test colour to show.
struct IvraRedrawData
{
    // Cursor position in scene coordinates; -1 when there is none to show.
    double x = -1.0;
    double y = -1.0;
    // Test colour components, 0 to 255; -1 keeps the current colour.
    qint32 red = -1;
    qint32 green = -1;
    qint32 blue = -1;
    // The left mouse button is held: a selection is in progress.
    bool buttonDown = false;
    // The cursor has just come back onto a fixture after being off all of them.
    bool reentered = true;
    // Horizontal pixel pitch of the fixture type under the cursor, or 1.0;
    // -1.0 when no fixture is under it.
    double pitch = -1.0;
};

// One step of a seam adjustment (seam types are 11 to 13).
struct IvraSeamAdjustmentData
{
    // Signed, scaled by ivraAdjustmentAmount.
    qint32 amount = 0;
    Halcyte::IvraAdjustmentType adjustment = Halcyte::IvraAdjustmentType::NoAdjustment;
};

// One step of a module adjustment, with the test colour it was made on.
struct IvraModuleAdjustmentData
{
    qint32 amount = 0;
    Halcyte::IvraAdjustmentType adjustment = Halcyte::IvraAdjustmentType::NoAdjustment;
    quint32 red = 0;
    quint32 green = 0;
    quint32 blue = 0;
};

// Keeps (commit) or discards the adjustments made in the mode.
struct IvraFinaliseAdjustmentData
{
    bool commit = false;
};

// Resets one kind of adjustment; the colour is the test colour for module
// kinds and 0 for seams.
struct IvraResetAdjustmentData
{
    Halcyte::IvraAdjustmentType adjustment = Halcyte::IvraAdjustmentType::NoAdjustment;
    quint32 red = 0;
    quint32 green = 0;
    quint32 blue = 0;
};

// Resets the seam adjustments (seams) or the module adjustments.
struct IvraResetData
{
    bool seams = false;
};

// False when an adjustment key goes down; true when it is released or every
// held adjustment key is cleared.
struct IvraInterruptData
{
    bool interrupt = false;
};

// The amount of `steps` steps of an adjustment: 5 a step for hue and
// saturation, 50 a step for the other kinds.
constexpr qint32 ivraAdjustmentAmount(Halcyte::IvraAdjustmentType type, qint32 steps)
{
    return type == Halcyte::IvraAdjustmentType::ColourHue || type == Halcyte::IvraAdjustmentType::ColourSaturation
        ? steps * 5
        : steps * 50;
}
