/*
 * Names the undo text and the buttonsEnabled field of the project properties; there is no prepare
 * here, so this class does not compare values.
 */
#include <commands/live_controls/set_buttons_enabled_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetButtonsEnabledCommand::SetButtonsEnabledCommand(bool value)
    : SingletonFieldCommand([] { return QObject::tr("Set Buttons Enabled"); },
                            Halcyte::projectPropertiesTag, &ProjectProperties::buttonsEnabled, bool(value))
{
}

SetButtonsEnabledCommand::~SetButtonsEnabledCommand() = default;
