/*
 * Binds each edit of the colour corrector to one field of the colourCorrection record. The
 * constructors hand the shared base a title function, two member pointers that lead from the
 * colour preset to the field, and the new value. The commands differ in the field, in whether the
 * edit also turns the corrector on, and in how they merge.
 */
#include <commands/colour/colour_correction_commands.h>

#include <QObject>

namespace {

QString titleSetColourCorrectionSpectrumCommand() { return QObject::tr("Set Colour Correction"); }

QString titleSetColourCorrectionRgbCommand() { return QObject::tr("Set Colour Correction"); }

QString titleSetColourCorrectionEnabledCommand() { return QObject::tr("Set Colour Correction Enabled"); }

} // namespace

SetColourCorrectionSpectrumCommand::SetColourCorrectionSpectrumCommand(
    std::array<ColourCorrection::Hsb, ColourCorrection::ColourCount> const& value, quint32 mergeKey)
    : SetColourRecordValueCommand<ColourCorrection, std::array<ColourCorrection::Hsb, ColourCorrection::ColourCount>>(
        titleSetColourCorrectionSpectrumCommand, &ColourPreset::colourCorrection, &ColourCorrection::colours, value,
        true, mergeKey)
{
}

int SetColourCorrectionSpectrumCommand::id() const
{
    // Set on the first call and kept, so all instances of this class report the same number; a
    // fresh number on each call would stop two commits of one edit from matching.
    static int const id_ = nextMergeId();
    return id_;
}

SetColourCorrectionRgbCommand::SetColourCorrectionRgbCommand(
    std::array<ColourCorrection::RgbOffset, ColourCorrection::ComponentCount> const& value, quint32 mergeKey)
    : SetColourRecordValueCommand<ColourCorrection,
        std::array<ColourCorrection::RgbOffset, ColourCorrection::ComponentCount>>(titleSetColourCorrectionRgbCommand,
        &ColourPreset::colourCorrection, &ColourCorrection::offsets, value, true, mergeKey)
{
}

int SetColourCorrectionRgbCommand::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

// Passes std::nullopt because the value is itself the switch; true, as in the two list edits,
// would ask for the corrector on even when the value is false.
SetColourCorrectionEnabledCommand::SetColourCorrectionEnabledCommand(bool value)
    : SetColourRecordValueCommand<ColourCorrection, bool>(titleSetColourCorrectionEnabledCommand,
        &ColourPreset::colourCorrection, &ColourCorrection::enabled, value, std::nullopt)
{
}
