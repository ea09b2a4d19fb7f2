/*
 * Ties a bool to the enabled flag of the failover properties and guards the risky direction. The
 * checks in prepare run from cheapest to most intrusive, so the user is asked only when the answer
 * matters.
 */
#include <commands/live_controls/set_failover_enabled_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/failover/failover_network_state.h>

#include <archive/object_access.h>

#include <QObject>
#include <QtDebug>

#include <utility>

SetFailoverEnabled::SetFailoverEnabled(bool enabled, std::function<bool()> confirmation)
    : SingletonFieldCommand([] { return QObject::tr("Set Failover Enabled"); }, Halcyte::failoverPropertiesTag,
                            &FailoverProperties::enabled, enabled)
    , m_confirmation(std::move(confirmation))
{
}

SetFailoverEnabled::~SetFailoverEnabled() = default;

bool SetFailoverEnabled::prepare()
{
    if (!differs())
        return false;
    if (value())
        return true;
    Archive::ConstObjectPtr<FailoverNetworkState> const network(Archive::get(Halcyte::failoverNetworkStateTag));
    // A missing network state, a missing partner record or a nonzero lostFor all count as no
    // partner in sight, and switching off goes ahead unasked.
    if (!network || !network->partner || network->partner->lostFor != 0)
        return true;
    if (!m_confirmation) {
        qWarning() << "SetFailoverEnabled: no confirmation to ask with while the partner is seen; nothing changed";
        return false;
    }
    return m_confirmation();
}
