#pragma once

// The key under which a platform configuration keeps the property model that
// edits one kind of object or one processing stage, 1 to 31; the engine
// names the property panels it shows by the same numbers. Widgets ask the
// configuration for the model of an id; 30 and 31 are kept without a model
// and only say that the network and the camera editors are offered. No
// family registers 10, though editors take 7 to 11 as video inputs.
enum class PropertyId : unsigned int {
    None = 0,
    Fixture = 1,
    Group = 2,
    Override = 3,
    ColourOverride = 4,
    Panel = 5,
    Preset = 6,
    DviInput0 = 7,
    SdiInput0 = 8,
    SdiInput1 = 9,
    HdmiInput0 = 11,
    Scaler = 12,
    ColourReplace = 13,
    ColourCorrection = 14,
    ColourCurves = 15,
    ColourLut = 16,
    TestPattern = 17,
    FallbackFrame = 18,
    Freeze = 19,
    Blackout = 20,
    GlobalColour = 21,
    Output = 22,
    LiveControlProfile = 23,
    Canvas = 24,
    Failover = 25,
    InputColourSpace = 26,
    OutputColourSpace = 27,
    HiddenMarkerGlobal = 28,
    HiddenMarkerOverride = 29,
    NetworkEditor = 30,
    CameraEditor = 31,
};
