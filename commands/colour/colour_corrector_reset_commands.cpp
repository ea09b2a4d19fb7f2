/*
 * Puts parts of the colour corrector, or the colour replace record, back to default values. Each
 * command starts with a default m_value; prepare compares it with the committed preset, and
 * archiveEdit swaps it with the same part of the preset being modified. Prepare has to run before
 * the first edit, because the two whole-record resets complete m_value there.
 */
#include <commands/colour/colour_corrector_reset_commands.h>

#include <commands/colour/colour_command_support_p.h>

#include <QObject>

#include <utility>

namespace {

// The committed colour part, or null; keeps the preset alive while read.
struct CorrectorResetRead {
    Archive::ConstObjectPtr<Preset> preset = ColourCommandSupport::committedEditPreset();
    // Must stay declared after preset: members are initialised in declaration order, and this one
    // is looked up from it.
    ColourPreset const* colour = ColourCommandSupport::committedColour(preset);
};

} // namespace

ResetColourCorrectionColourCommand::ResetColourCorrectionColourCommand(ColourCorrection::Colour colour)
    : ArchiveCommand([] { return QObject::tr("Reset Colour Correction"); })
    , m_colour(colour)
{
}

bool ResetColourCorrectionColourCommand::prepare()
{
    // Tested before the array is indexed. ColourCount itself is refused, as it is one past the
    // last entry.
    if (m_colour < ColourCorrection::Red || m_colour >= ColourCorrection::ColourCount)
        return false;
    CorrectorResetRead const read;
    return read.colour && !(read.colour->colourCorrection.colours[m_colour] == m_value);
}

void ResetColourCorrectionColourCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    // After the first run m_value holds the old colour, so the second run, the undo, puts it back
    // and a third resets it again.
    std::swap(ColourCommandSupport::modifiedColour(preset).colourCorrection.colours[m_colour], m_value);
}

ResetColourCorrectionRgbOffsetsCommand::ResetColourCorrectionRgbOffsetsCommand(ColourCorrection::Component component)
    : ArchiveCommand([] { return QObject::tr("Reset Correction RGB Offsets"); })
    , m_component(component)
{
}

bool ResetColourCorrectionRgbOffsetsCommand::prepare()
{
    // The lowest index accepted is White; ComponentCount is the size of the offsets array and so
    // is refused.
    if (m_component < ColourCorrection::White || m_component >= ColourCorrection::ComponentCount)
        return false;
    CorrectorResetRead const read;
    return read.colour && !(read.colour->colourCorrection.offsets[m_component] == m_value);
}

void ResetColourCorrectionRgbOffsetsCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    std::swap(ColourCommandSupport::modifiedColour(preset).colourCorrection.offsets[m_component], m_value);
}

ResetColourCorrectionCommand::ResetColourCorrectionCommand()
    : ArchiveCommand([] { return QObject::tr("Reset 14-Way Colour Corrector To Default"); })
{
}

bool ResetColourCorrectionCommand::prepare()
{
    CorrectorResetRead const read;
    if (!read.colour)
        return false;
    // Taking over the current switch leaves it out of the comparison: a corrector that is on but
    // otherwise at its defaults compares equal and is refused. It also means the swap does not
    // change the switch.
    m_value.enabled = read.colour->colourCorrection.enabled;
    return m_value != read.colour->colourCorrection;
}

void ResetColourCorrectionCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    std::swap(ColourCommandSupport::modifiedColour(preset).colourCorrection, m_value);
}

SetColourReplaceResetCommand::SetColourReplaceResetCommand()
    : ArchiveCommand([] { return QObject::tr("Reset Colour Replace To Default"); })
{
}

bool SetColourReplaceResetCommand::prepare()
{
    CorrectorResetRead const read;
    if (!read.colour)
        return false;
    // Without this step the swap would write the default switch state along with the default
    // values.
    m_value.enabled = read.colour->colourReplace.enabled;
    return m_value != read.colour->colourReplace;
}

void SetColourReplaceResetCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    std::swap(ColourCommandSupport::modifiedColour(preset).colourReplace, m_value);
}
