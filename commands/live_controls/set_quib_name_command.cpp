/*
 * Gives the listed units one common name by handing the base class a comparison and an assignment,
 * which initialise applies to each unit in turn.
 */
#include <commands/live_controls/set_quib_name_command.h>

#include <QObject>

SetQuibNameCommand::SetQuibNameCommand(std::set<QuibPosition> const& positions, QString const& value)
    : SetQuibPropertiesCommand([] { return QObject::tr("Set Distribution Unit Name"); })
{
    initialise(positions, {[value](QuibProperties const& p) { return p.name == value; },
                           [value](QuibProperties& p) { p.name = value; }});
}

SetQuibNameCommand::~SetQuibNameCommand() = default;
