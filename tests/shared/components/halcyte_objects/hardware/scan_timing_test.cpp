/*
 * Checks the texts, parsers and value lists of the scan timing and scan multiplexing enumerations.
 * Each enumeration is described by a table of expected texts, out-of-range values and fallbacks,
 * and one loop hands these tables to checkEnumeration. The ratio and voltrine tables are completed
 * by hand first, because the array of tables holds copies. Separate tests cover the rate factors
 * of the clocking modes and the lists that return the values in order.
 */
#include <halcyte_objects/hardware/scan_timing.h>

#include "../text_table_checks.h"

#include <halcyte_objects/hardware/pwm_scan_mux.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ScanTiming, TextsAndParsers)
{
    // The ratio texts must outlive the table that points at them.
    std::vector<std::string> ratioTexts;
    for (int ratio = 2; ratio <= 128; ++ratio)
        ratioTexts.push_back(std::to_string(ratio) + ":1");
    // Ratios 1 and -1 have texts that follow no pattern and are given here; the loop below adds 2
    // to 128. The values 0 and 129 sit just outside the valid range, and -2 just below Invalid.
    Enumeration ratios = withTexts(converters<ScanMuxRatio>("ScanMuxRatio", scanMuxRatioUiStr, scanMuxRatioStr,
                                                            strToScanMuxRatio),
                                   {{1, "Off (1:1)"}, {-1, "Invalid"}}, {0, 129, -2}, "???", "???", -1);
    for (int ratio = 2; ratio <= 128; ++ratio) {
        // Pointers are taken only now that ratioTexts has stopped growing, since a reallocation
        // would move short strings and leave the rows dangling. Ratio 2 is at position 0, so ratio
        // 128 reads position 126.
        ratios.rows.emplace_back(ratio, ratioTexts[std::size_t(ratio - 2)].c_str());
        ratios.untranslated.insert(ratio);
    }

    Enumeration voltrine = withTexts(converters<VoltrineCorrection>("VoltrineCorrection", voltrineCorrectionUiStr,
                                                                    voltrineToStr, strToVoltrineCorrection),
                                     {{0, "None"}, {1, "Channel"}, {2, "Scan Bank"}, {3, "Full"}}, {4, -1}, "", "???", 0);
    voltrine.uiFallback = MarkingTranslator::marked("QObject", QStringLiteral("Unknown"));

    // The elements are copies, so a change to ratios or voltrine after this point would not be
    // checked.
    Enumeration const enumerations[] = {
        ratios,
        voltrine,
        withTexts(converters<ClockingMode>("ClockingMode", clockingModeUiStr, clockingModeStr, strToClockingMode),
                  {{0, "Normal"}, {1, "x2 with buffers"}, {2, "x2 with flip-flops"}}, {3, -1}, "???", "???", -1),
        withTexts(converters<PWM::ScanMuxMode>("ScanMuxMode", PWM::scanMuxModeUiStr, PWM::scanMuxModeToStr,
                                               PWM::strToScanMuxMode),
                  {{0, "Binary"}, {1, "RT5929"}, {2, "RT5956"}, {3, "RT5957"}, {4, "RT5958"}, {5, "RT5960"},
                   {6, "RT5960B"}, {7, "RT5988"}, {8, "RT5990"}, {9, "AG5958"}, {10, "HX6058"}, {11, "ICND2018"},
                   {12, "ICND2019"}, {13, "ICND3018"}, {14, "ICND3019"}, {15, "TA5013"}, {16, "RT5953"},
                   {17, "HX6158H"}},
                  {18, -1}, "???", "???", -1),
        withTexts(converters<PWM::ScanMuxModePolarity>("ScanMuxModePolarity", PWM::scanMuxModePolarityUiStr,
                                                       PWM::scanMuxModePolarityToStr, PWM::strToScanMuxModePolarity),
                  {{0, "Active High"}, {1, "Active Low"}}, {2, -1}, "???", "???", -1),
        withTexts(converters<PWM::ScanMuxShiftRegisterPinSet>(
                      "ScanMuxShiftRegisterPinSet", PWM::scanMuxShiftRegisterPinSetUiStr,
                      PWM::scanMuxShiftRegisterPinSetToStr, PWM::strToScanMuxShiftRegisterPinSet),
                  {{0, "131 (SRCLK/LCK/DCLK) + 167 (OE/BK) + 135 (SER/DIN/SDIN)"},
                   {1, "131 (SRCLK/LCK/DCLK) + 135 (OE/BK) + 137 (SER/DIN/SDIN)"}},
                  {2, -1}, "???", "???", -1),
        withTexts(converters<PWM::ResetTrigger>("ResetTrigger", PWM::resetTriggerUiStr, PWM::resetTriggerToStr,
                                                PWM::strToResetTrigger),
                  {{0, "Never"}, {1, "Only on power-up"}, {2, "Only before LED error detection"},
                   {3, "On power-up and before LED error detection"}, {4, "On every PWM engine reconfiguration"}},
                  {5, -1}, "???", "???", -1),
    };
    for (Enumeration const& e : enumerations)
        checkEnumeration(e);

    // The text of ratio 1 is "Off (1:1)", so the bare "1:1" must be refused although it looks like
    // a ratio.
    EXPECT_EQ(strToScanMuxRatio(QStringLiteral("1:1")), ScanMuxRatio::Invalid);
    EXPECT_EQ(strToScanMuxRatio(QStringLiteral("129:1")), ScanMuxRatio::Invalid);
    // Reading the digits as a number would accept this as 2:1; the leading zero has to make it
    // Invalid.
    EXPECT_EQ(strToScanMuxRatio(QStringLiteral("02:1")), ScanMuxRatio::Invalid);
}

TEST(ScanTiming, ClockingModes)
{
    struct Case {
        int mode;
        unsigned int factor;
        bool registers;
    };
    // Modes 1 and 2 both double the rate, but only 2 uses registers, so neither result can be
    // derived from the other. The values 3 and -1 have to behave like mode 0.
    Case const cases[] = {{0, 1, false}, {1, 2, false}, {2, 2, true}, {3, 1, false}, {-1, 1, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(clockingModeRateFactor(ClockingMode(c.mode)), c.factor);
        EXPECT_EQ(clockingWithRegisters(ClockingMode(c.mode)), c.registers);
    }
}

TEST(ScanTiming, SharedListsHoldEveryValueInOrder)
{
    EXPECT_EQ(clockingModes(), (std::vector<ClockingMode>{ClockingMode(0), ClockingMode(1), ClockingMode(2)}));
    // Two calls must return the same object, not equal copies, so callers can hold a reference to
    // the list.
    EXPECT_EQ(&clockingModes(), &clockingModes());
    EXPECT_EQ(PWM::resetTriggers(), (std::vector<PWM::ResetTrigger>{PWM::ResetTrigger(0), PWM::ResetTrigger(1),
                                                                     PWM::ResetTrigger(2), PWM::ResetTrigger(3),
                                                                     PWM::ResetTrigger(4)}));
}

} // namespace
