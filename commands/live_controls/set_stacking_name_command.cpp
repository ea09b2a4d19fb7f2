/*
 * Exchanges the stored stack name with the held string on each run; prepare compares with
 * QString's exact equality, so a change of letter case alone is accepted.
 */
#include <commands/live_controls/set_stacking_name_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetStackingNameCommand::SetStackingNameCommand(QString const& value, QUndoCommand* parent)
    : SingletonFieldCommand([] { return QObject::tr("Set Stacking Name"); },
                            Halcyte::stackingPropertiesTag, &StackingProperties::stackingName, QString(value), parent)
{
}

SetStackingNameCommand::~SetStackingNameCommand() = default;

bool SetStackingNameCommand::prepare()
{
    return differs();
}
