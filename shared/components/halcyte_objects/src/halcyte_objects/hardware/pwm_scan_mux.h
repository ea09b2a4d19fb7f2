#pragma once

#include <vector>

class QString;

// The scan multiplexer of a receiver card's driver chains and the reset of
// its PWM engine. Display texts translated (context "QObject") with "???"
// for a value without a text; key texts for storage with "???"; exact
// parsers giving -1 for an unknown text.
namespace PWM {

// Plain binary row addressing, or a row-driver chip named by its part number.
enum class ScanMuxMode : int {
    Binary = 0,
    RT5929 = 1,
    RT5956 = 2,
    RT5957 = 3,
    RT5958 = 4,
    RT5960 = 5,
    RT5960B = 6,
    RT5988 = 7,
    RT5990 = 8,
    AG5958 = 9,
    HX6058 = 10,
    ICND2018 = 11,
    ICND2019 = 12,
    ICND3018 = 13,
    ICND3019 = 14,
    TA5013 = 15,
    RT5953 = 16,
    HX6158H = 17,
};

enum class ScanMuxModePolarity : int {
    ActiveHigh = 0,
    ActiveLow = 1,
};

// The connector pins of the scan shift register's clock, enable and data lines.
enum class ScanMuxShiftRegisterPinSet : int {
    Pins131_167_135 = 0,
    Pins131_135_137 = 1,
};

enum class ResetTrigger : int {
    Never = 0,
    OnPowerUp = 1,
    BeforeLedErrorDetection = 2,
    OnPowerUpAndBeforeLedErrorDetection = 3,
    OnEveryReconfiguration = 4,
};

QString scanMuxModeUiStr(ScanMuxMode mode);
QString scanMuxModeToStr(ScanMuxMode mode);
ScanMuxMode strToScanMuxMode(QString const& text);

QString scanMuxModePolarityUiStr(ScanMuxModePolarity polarity);
QString scanMuxModePolarityToStr(ScanMuxModePolarity polarity);
ScanMuxModePolarity strToScanMuxModePolarity(QString const& text);

QString scanMuxShiftRegisterPinSetUiStr(ScanMuxShiftRegisterPinSet pins);
QString scanMuxShiftRegisterPinSetToStr(ScanMuxShiftRegisterPinSet pins);
ScanMuxShiftRegisterPinSet strToScanMuxShiftRegisterPinSet(QString const& text);

QString resetTriggerUiStr(ResetTrigger trigger);
QString resetTriggerToStr(ResetTrigger trigger);
ResetTrigger strToResetTrigger(QString const& text);

// Every reset trigger in ascending order; shared, any thread.
std::vector<ResetTrigger> const& resetTriggers();

} // namespace PWM
