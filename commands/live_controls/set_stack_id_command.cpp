/*
 * Binds the base's value swap to the stack id; prepare replaces the base's constant yes with
 * differs(), which is also false without the properties object.
 */
#include <commands/live_controls/set_stack_id_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetStackIdCommand::SetStackIdCommand(unsigned char value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Set Stacking ID"); },
                            Halcyte::stackingPropertiesTag, &StackingProperties::stackId, quint8(value), parent)
{
}

SetStackIdCommand::~SetStackIdCommand() = default;

bool SetStackIdCommand::prepare()
{
    return differs();
}
