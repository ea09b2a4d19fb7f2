/*
 * Resets the curves by swapping a default set, built in the constructor, with the stored one.
 */
#include <commands/colour/set_colour_curves_reset_command.h>

#include <commands/colour/colour_command_support_p.h>

#include <QObject>

#include <utility>

SetColourCurvesResetCommand::SetColourCurvesResetCommand()
    : ArchiveCommand([] { return QObject::tr("Reset Colour Curves To Default"); })
{
    m_curves.resetToDefaults();
}

bool SetColourCurvesResetCommand::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = ColourCommandSupport::committedEditPreset();
    ColourPreset const* colour = ColourCommandSupport::committedColour(preset);
    if (!colour)
        return false;
    // The swap moves the whole object, switch included. Copying the current state keeps it
    // unchanged and leaves only the curves to decide the comparison below.
    m_curves.enabled = colour->colourCurves.enabled;
    return m_curves != colour->colourCurves;
}

void SetColourCurvesResetCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    std::swap(ColourCommandSupport::modifiedColour(preset).colourCurves, m_curves);
}
