#pragma once

#include <vector>

class QString;

// A receiver card's scan multiplex ratio: 1 for none, 2 to 128 for that
// many to one, -1 invalid. There is no value 0.
enum class ScanMuxRatio : int {
    Invalid = -1,
    Off = 1,
};

// The correction mode applied to a driver chain.
enum class VoltrineCorrection : int {
    None = 0,
    Channel = 1,
    ScanBank = 2,
    Full = 3,
};

// How the driver chains are clocked.
enum class ClockingMode : int {
    Normal = 0,
    DoubleWithBuffers = 1,
    DoubleWithFlipFlops = 2,
};

// Key texts: "Off (1:1)", "2:1" ... "128:1", "Invalid"; "???" for any other
// value. The display text translates only "Off (1:1)" and "Invalid".
QString scanMuxRatioUiStr(ScanMuxRatio ratio);
QString scanMuxRatioStr(ScanMuxRatio ratio);
// Exact; an unknown text gives -1.
ScanMuxRatio strToScanMuxRatio(QString const& text);

// A value without a text displays as the translated "Unknown" but has the key "???".
QString voltrineCorrectionUiStr(VoltrineCorrection correction);
QString voltrineToStr(VoltrineCorrection correction);
// Exact; an unknown text gives None (0).
VoltrineCorrection strToVoltrineCorrection(QString const& text);

// Translated (context "QObject"); "???" for a value without a text.
QString clockingModeUiStr(ClockingMode mode);
QString clockingModeStr(ClockingMode mode);
// Exact; an unknown text gives -1.
ClockingMode strToClockingMode(QString const& text);

// 2 for the two doubled modes, 1 for every other value.
unsigned int clockingModeRateFactor(ClockingMode mode);
// True for the mode clocked with flip-flops only.
bool clockingWithRegisters(ClockingMode mode);
// Every clocking mode in ascending order; shared, any thread.
std::vector<ClockingMode> const& clockingModes();
