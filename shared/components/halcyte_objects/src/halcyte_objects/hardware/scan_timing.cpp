/*
 * Supplies texts and parsers for scan ratios, driver chain correction and clocking modes, together
 * with the properties derived from a clocking mode. Each enumeration is looked up in its own
 * table, built on first use; the ratio table is generated by a loop, the others are written out.
 * Values without a row need care, because the fallbacks differ from one enumeration to the next.
 * The rate factor feeds the chain limit computed in the PWM code.
 */
#include "scan_timing.h"

#include <halcyte_objects/vocabulary/key_text_table.h>

#include <QCoreApplication>
#include <QString>

using Halcyte::KeyTextTable;

namespace {

// Marked for translation here because the ratio rows are built at run time as QString; the macro
// itself returns the literal unchanged.
char const* const offText = QT_TRANSLATE_NOOP("QObject", "Off (1:1)");
char const* const invalidText = QT_TRANSLATE_NOOP("QObject", "Invalid");
// Upper end of the generated rows; a larger ratio has no text and its text does not parse.
constexpr int maxRatio = 128;

KeyTextTable<ScanMuxRatio> const& scanMuxRatioStrings()
{
    // The lambda runs once, when the table is first needed, and yields 129 rows: Off, the 127
    // ratios from 2 to 128, and Invalid.
    static KeyTextTable<ScanMuxRatio> const table([] {
        std::vector<std::pair<ScanMuxRatio, QString>> rows;
        rows.emplace_back(ScanMuxRatio::Off, QString::fromLatin1(offText));
        // Starts at 2 because the value 1 is Off, which has its own wording. The enumeration names
        // no ratios, so each is made by a cast: 16 becomes the row "16:1".
        for (int ratio = 2; ratio <= maxRatio; ++ratio)
            rows.emplace_back(ScanMuxRatio(ratio), QStringLiteral("%1:1").arg(ratio));
        rows.emplace_back(ScanMuxRatio::Invalid, QString::fromLatin1(invalidText));
        return rows;
    }());
    return table;
}

KeyTextTable<VoltrineCorrection> const& voltrineCorrectionStrings()
{
    static KeyTextTable<VoltrineCorrection> const table{
        {VoltrineCorrection::None, QT_TRANSLATE_NOOP("QObject", "None")},
        {VoltrineCorrection::Channel, QT_TRANSLATE_NOOP("QObject", "Channel")},
        {VoltrineCorrection::ScanBank, QT_TRANSLATE_NOOP("QObject", "Scan Bank")},
        {VoltrineCorrection::Full, QT_TRANSLATE_NOOP("QObject", "Full")},
    };
    return table;
}

KeyTextTable<ClockingMode> const& clockingModeStrings()
{
    static KeyTextTable<ClockingMode> const table{
        {ClockingMode::Normal, QT_TRANSLATE_NOOP("QObject", "Normal")},
        {ClockingMode::DoubleWithBuffers, QT_TRANSLATE_NOOP("QObject", "x2 with buffers")},
        {ClockingMode::DoubleWithFlipFlops, QT_TRANSLATE_NOOP("QObject", "x2 with flip-flops")},
    };
    return table;
}

} // namespace

QString scanMuxRatioUiStr(ScanMuxRatio ratio)
{
    if (ratio == ScanMuxRatio::Off || ratio == ScanMuxRatio::Invalid)
        return scanMuxRatioStrings().displayText(ratio, "QObject", "???");
    // The ratios themselves are numbers, the same in every language.
    return scanMuxRatioStr(ratio);
}

QString scanMuxRatioStr(ScanMuxRatio ratio) { return scanMuxRatioStrings().keyText(ratio, "???"); }
ScanMuxRatio strToScanMuxRatio(QString const& text) { return scanMuxRatioStrings().parse(text, ScanMuxRatio::Invalid); }

QString voltrineCorrectionUiStr(VoltrineCorrection correction)
{
    if (!voltrineCorrectionStrings().text(correction))
        return QCoreApplication::translate("QObject", "Unknown");
    return voltrineCorrectionStrings().displayText(correction, "QObject", "???");
}

QString voltrineToStr(VoltrineCorrection correction) { return voltrineCorrectionStrings().keyText(correction, "???"); }

VoltrineCorrection strToVoltrineCorrection(QString const& text)
{
    return voltrineCorrectionStrings().parse(text, VoltrineCorrection::None);
}

QString clockingModeUiStr(ClockingMode mode) { return clockingModeStrings().displayText(mode, "QObject", "???"); }
QString clockingModeStr(ClockingMode mode) { return clockingModeStrings().keyText(mode, "???"); }
ClockingMode strToClockingMode(QString const& text) { return clockingModeStrings().parse(text, ClockingMode(-1)); }

unsigned int clockingModeRateFactor(ClockingMode mode)
{
    // The -1 from a failed strToClockingMode falls through to 1, so an unknown mode is counted
    // like Normal.
    return mode == ClockingMode::DoubleWithBuffers || mode == ClockingMode::DoubleWithFlipFlops ? 2 : 1;
}

bool clockingWithRegisters(ClockingMode mode)
{
    return mode == ClockingMode::DoubleWithFlipFlops;
}

std::vector<ClockingMode> const& clockingModes()
{
    // Kept apart from the text table; a new mode needs an entry in both, and a decision in the
    // rate factor above.
    static std::vector<ClockingMode> const modes{ClockingMode::Normal, ClockingMode::DoubleWithBuffers,
                                                 ClockingMode::DoubleWithFlipFlops};
    return modes;
}
