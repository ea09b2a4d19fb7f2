/*
 * Ties a clamped number of seconds to partnerFailTimeout and lets successive edits collapse into
 * one undo step through a shared id and an unconditional merge.
 */
#include <commands/live_controls/set_failover_partner_timeout_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

#include <algorithm>
#include <limits>

// Clamped before narrowing to 16 bits: 70000 becomes 65535, where a bare cast would wrap to 4464.
SetFailoverPartnerTimeout::SetFailoverPartnerTimeout(std::chrono::seconds timeout)
    : SingletonFieldCommand([] { return QObject::tr("Set Failover Partner Timeout"); }, Halcyte::failoverPropertiesTag,
                            &FailoverProperties::partnerFailTimeout,
                            quint16(std::clamp<std::chrono::seconds::rep>(
                                timeout.count(), 0, std::numeric_limits<quint16>::max())))
{
}

SetFailoverPartnerTimeout::~SetFailoverPartnerTimeout() = default;

bool SetFailoverPartnerTimeout::prepare()
{
    return differs();
}

int SetFailoverPartnerTimeout::id() const
{
    static int const id_ = nextMergeId();
    return id_;
}

bool SetFailoverPartnerTimeout::mergeWith(QUndoCommand const*)
{
    return true;
}
