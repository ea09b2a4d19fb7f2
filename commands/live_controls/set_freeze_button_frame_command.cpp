/*
 * Ties an optional frame number to the freezeButtonFrame field of the project properties; an empty
 * optional stays empty through the conversion to quint32, so it clears the frame.
 */
#include <commands/live_controls/set_freeze_button_frame_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetFreezeButtonFrameCommand::SetFreezeButtonFrameCommand(std::optional<unsigned int> value)
    : SingletonFieldCommand([] { return QObject::tr("Set Freeze Button Frame"); },
                            Halcyte::projectPropertiesTag, &ProjectProperties::freezeButtonFrame,
                            std::optional<quint32>(value))
{
}

SetFreezeButtonFrameCommand::~SetFreezeButtonFrameCommand() = default;
