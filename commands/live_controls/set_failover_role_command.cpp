/*
 * Ties a role to the role field of the failover properties; prepare lets it through only if it
 * differs from the stored role.
 */
#include <commands/live_controls/set_failover_role_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

SetFailoverRole::SetFailoverRole(FailoverRole value)
    : SingletonFieldCommand([] { return QObject::tr("Set Failover Role"); },
                            Halcyte::failoverPropertiesTag, &FailoverProperties::role, FailoverRole(value))
{
}

SetFailoverRole::~SetFailoverRole() = default;

bool SetFailoverRole::prepare()
{
    return differs();
}
