/*
 * Switches the colour curves by swapping the wanted flag with the stored one.
 */
#include <commands/colour/set_colour_curves_enabled_command.h>

#include <commands/colour/colour_command_support_p.h>

#include <QObject>

#include <utility>

SetColourCurvesEnabledCommand::SetColourCurvesEnabledCommand(bool enabled)
    : ArchiveCommand([] { return QObject::tr("Set Colour Curves Enabled"); })
    , m_enabled(enabled)
{
}

bool SetColourCurvesEnabledCommand::prepare()
{
    Archive::ConstObjectPtr<Preset> const preset = ColourCommandSupport::committedEditPreset();
    ColourPreset const* colour = ColourCommandSupport::committedColour(preset);
    // Also refuses when there is no colour part to change.
    return colour && colour->colourCurves.enabled != m_enabled;
}

void SetColourCurvesEnabledCommand::archiveEdit()
{
    Archive::ObjectPtr<Preset> const preset = ColourCommandSupport::modifiedEditPreset();
    // Going from off to on, m_enabled holds false after the first run, which is what undo then
    // writes.
    std::swap(ColourCommandSupport::modifiedColour(preset).colourCurves.enabled, m_enabled);
}
