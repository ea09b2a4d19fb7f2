/*
 * Gives four scan and reset enumerations their display texts, key texts and parsers, each set of
 * three functions sharing one table. A call fetches the table, which is built on first use, and
 * looks up either the value or the text in it. The tables are constant once built, so the
 * functions share no changing state. The reset triggers are also offered as a list, kept
 * separately from their table.
 */
#include "pwm_scan_mux.h"

#include <halcyte_objects/vocabulary/key_text_table.h>

#include <QString>

using Halcyte::KeyTextTable;

namespace PWM {
namespace {

// Passed to each displayText call here, and has to match the context literal in the
// QT_TRANSLATE_NOOP rows. That macro only marks a text for extraction and leaves it unchanged, so
// the translation itself happens at display time.
char const* const scanMuxContext = "QObject";

KeyTextTable<ScanMuxMode> const& scanMuxModeStrings()
{
    // Part numbers of row-driver chips.
    static KeyTextTable<ScanMuxMode> const table{
        {ScanMuxMode::Binary, QT_TRANSLATE_NOOP("QObject", "Binary")},
        {ScanMuxMode::RT5929, QT_TRANSLATE_NOOP("QObject", "RT5929")},
        {ScanMuxMode::RT5956, QT_TRANSLATE_NOOP("QObject", "RT5956")},
        {ScanMuxMode::RT5957, QT_TRANSLATE_NOOP("QObject", "RT5957")},
        {ScanMuxMode::RT5958, QT_TRANSLATE_NOOP("QObject", "RT5958")},
        {ScanMuxMode::RT5960, QT_TRANSLATE_NOOP("QObject", "RT5960")},
        {ScanMuxMode::RT5960B, QT_TRANSLATE_NOOP("QObject", "RT5960B")},
        {ScanMuxMode::RT5988, QT_TRANSLATE_NOOP("QObject", "RT5988")},
        {ScanMuxMode::RT5990, QT_TRANSLATE_NOOP("QObject", "RT5990")},
        {ScanMuxMode::AG5958, QT_TRANSLATE_NOOP("QObject", "AG5958")},
        {ScanMuxMode::HX6058, QT_TRANSLATE_NOOP("QObject", "HX6058")},
        {ScanMuxMode::ICND2018, QT_TRANSLATE_NOOP("QObject", "ICND2018")},
        {ScanMuxMode::ICND2019, QT_TRANSLATE_NOOP("QObject", "ICND2019")},
        {ScanMuxMode::ICND3018, QT_TRANSLATE_NOOP("QObject", "ICND3018")},
        {ScanMuxMode::ICND3019, QT_TRANSLATE_NOOP("QObject", "ICND3019")},
        {ScanMuxMode::TA5013, QT_TRANSLATE_NOOP("QObject", "TA5013")},
        {ScanMuxMode::RT5953, QT_TRANSLATE_NOOP("QObject", "RT5953")},
        {ScanMuxMode::HX6158H, QT_TRANSLATE_NOOP("QObject", "HX6158H")},
    };
    return table;
}

// The texts contain a space, "Active High" and "Active Low", and parsing is exact, so "ActiveHigh"
// is an unknown text.
KeyTextTable<ScanMuxModePolarity> const& scanMuxModePolarityStrings()
{
    static KeyTextTable<ScanMuxModePolarity> const table{
        {ScanMuxModePolarity::ActiveHigh, QT_TRANSLATE_NOOP("QObject", "Active High")},
        {ScanMuxModePolarity::ActiveLow, QT_TRANSLATE_NOOP("QObject", "Active Low")},
    };
    return table;
}

KeyTextTable<ScanMuxShiftRegisterPinSet> const& scanMuxShiftRegPinSetStrings()
{
    // Pin 135 changes its role between the two sets: it carries data in the first and the enable
    // in the second, where data moves to pin 137. Pin 131 is the clock in both. The whole
    // descriptive text, pin functions included, is also the key, so even a small change to its
    // wording stops stored texts from matching.
    static KeyTextTable<ScanMuxShiftRegisterPinSet> const table{
        {ScanMuxShiftRegisterPinSet::Pins131_167_135,
         QT_TRANSLATE_NOOP("QObject", "131 (SRCLK/LCK/DCLK) + 167 (OE/BK) + 135 (SER/DIN/SDIN)")},
        {ScanMuxShiftRegisterPinSet::Pins131_135_137,
         QT_TRANSLATE_NOOP("QObject", "131 (SRCLK/LCK/DCLK) + 135 (OE/BK) + 137 (SER/DIN/SDIN)")},
    };
    return table;
}

KeyTextTable<ResetTrigger> const& resetTriggerStrings()
{
    // These sentences double as stored keys. To change what the operator reads without touching
    // stored data, change the translation and leave the source text alone.
    static KeyTextTable<ResetTrigger> const table{
        {ResetTrigger::Never, QT_TRANSLATE_NOOP("QObject", "Never")},
        {ResetTrigger::OnPowerUp, QT_TRANSLATE_NOOP("QObject", "Only on power-up")},
        {ResetTrigger::BeforeLedErrorDetection, QT_TRANSLATE_NOOP("QObject", "Only before LED error detection")},
        {ResetTrigger::OnPowerUpAndBeforeLedErrorDetection,
         QT_TRANSLATE_NOOP("QObject", "On power-up and before LED error detection")},
        {ResetTrigger::OnEveryReconfiguration, QT_TRANSLATE_NOOP("QObject", "On every PWM engine reconfiguration")},
    };
    return table;
}

} // namespace

QString scanMuxModeUiStr(ScanMuxMode mode) { return scanMuxModeStrings().displayText(mode, scanMuxContext, "???"); }
QString scanMuxModeToStr(ScanMuxMode mode) { return scanMuxModeStrings().keyText(mode, "???"); }
// The enumeration's underlying type is fixed as int, so -1 is a valid value to hold although no
// enumerator has it. Callers must compare with ScanMuxMode(-1) before using the result, since 0 is
// a real mode, Binary.
ScanMuxMode strToScanMuxMode(QString const& text) { return scanMuxModeStrings().parse(text, ScanMuxMode(-1)); }

QString scanMuxModePolarityUiStr(ScanMuxModePolarity polarity)
{
    return scanMuxModePolarityStrings().displayText(polarity, scanMuxContext, "???");
}

QString scanMuxModePolarityToStr(ScanMuxModePolarity polarity)
{
    return scanMuxModePolarityStrings().keyText(polarity, "???");
}

ScanMuxModePolarity strToScanMuxModePolarity(QString const& text)
{
    // The fallback is -1 and not 0, because 0 is ActiveHigh and an unreadable text would otherwise
    // pass for a real polarity.
    return scanMuxModePolarityStrings().parse(text, ScanMuxModePolarity(-1));
}

QString scanMuxShiftRegisterPinSetUiStr(ScanMuxShiftRegisterPinSet pins)
{
    return scanMuxShiftRegPinSetStrings().displayText(pins, scanMuxContext, "???");
}

QString scanMuxShiftRegisterPinSetToStr(ScanMuxShiftRegisterPinSet pins)
{
    return scanMuxShiftRegPinSetStrings().keyText(pins, "???");
}

ScanMuxShiftRegisterPinSet strToScanMuxShiftRegisterPinSet(QString const& text)
{
    return scanMuxShiftRegPinSetStrings().parse(text, ScanMuxShiftRegisterPinSet(-1));
}

QString resetTriggerUiStr(ResetTrigger trigger) { return resetTriggerStrings().displayText(trigger, scanMuxContext, "???"); }
QString resetTriggerToStr(ResetTrigger trigger) { return resetTriggerStrings().keyText(trigger, "???"); }
// Expects the untranslated key text; a translated display text is not in the table and gives -1.
ResetTrigger strToResetTrigger(QString const& text) { return resetTriggerStrings().parse(text, ResetTrigger(-1)); }

std::vector<ResetTrigger> const& resetTriggers()
{
    // This list repeats the enumerators of the table above, so a new trigger has to be added in
    // both places: with a row alone it would have a text but be missing from this list. The vector
    // is built once, and callers get a reference to it, not a copy.
    static std::vector<ResetTrigger> const triggers{
        ResetTrigger::Never, ResetTrigger::OnPowerUp, ResetTrigger::BeforeLedErrorDetection,
        ResetTrigger::OnPowerUpAndBeforeLedErrorDetection, ResetTrigger::OnEveryReconfiguration};
    return triggers;
}

} // namespace PWM
