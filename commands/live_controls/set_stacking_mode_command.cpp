/*
 * Exchanges the stored stacking mode with the held one on redo and undo alike, refusing an equal
 * mode; SetStackGroupEnabledCommand::prepare later tests this same field for Leader.
 */
#include <commands/live_controls/set_stacking_mode_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetStackingModeCommand::SetStackingModeCommand(StackingMode value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Set Stacking Mode"); },
                            Halcyte::stackingPropertiesTag, &StackingProperties::stackingMode,
                            StackingMode(value), parent)
{
}

SetStackingModeCommand::~SetStackingModeCommand() = default;

bool SetStackingModeCommand::prepare()
{
    return differs();
}
