/*
 * Ties the chosen behaviour to the freezeButtonBehaviour field of the project properties. The
 * class adds no prepare or edit of its own, so both come from the base class.
 */
#include <commands/live_controls/set_freeze_button_behaviour_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetFreezeButtonBehaviourCommand::SetFreezeButtonBehaviourCommand(ProjectProperties::FreezeButtonBehaviour value)
    : SingletonFieldCommand([] { return QObject::tr("Set Freeze Button Behaviour"); },
                            Halcyte::projectPropertiesTag, &ProjectProperties::freezeButtonBehaviour,
                            ProjectProperties::FreezeButtonBehaviour(value))
{
}

SetFreezeButtonBehaviourCommand::~SetFreezeButtonBehaviourCommand() = default;
