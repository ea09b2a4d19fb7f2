/*
 * Ties a clamped number of seconds to partnerVideoFailTimeout; edits in a row share one undo step.
 */
#include <commands/live_controls/set_failover_partner_video_timeout_command.h>

#include <halcyte_objects/data_model/well_known_tags.h>

#include <QObject>

#include <algorithm>
#include <limits>

// The clamp works on the wide count, so -1 becomes 0 instead of wrapping to 65535.
SetFailoverPartnerVideoTimeout::SetFailoverPartnerVideoTimeout(std::chrono::seconds timeout)
    : SingletonFieldCommand([] { return QObject::tr("Set Failover Partner Video Timeout"); }, Halcyte::failoverPropertiesTag,
                            &FailoverProperties::partnerVideoFailTimeout,
                            quint16(std::clamp<std::chrono::seconds::rep>(
                                timeout.count(), 0, std::numeric_limits<quint16>::max())))
{
}

SetFailoverPartnerVideoTimeout::~SetFailoverPartnerVideoTimeout() = default;

bool SetFailoverPartnerVideoTimeout::prepare()
{
    return differs();
}

int SetFailoverPartnerVideoTimeout::id() const
{
    // Drawn once, on the first call, and shared by every instance, because Qt offers a merge only
    // between commands with equal ids.
    static int const id_ = nextMergeId();
    return id_;
}

bool SetFailoverPartnerVideoTimeout::mergeWith(QUndoCommand const*)
{
    return true;
}
