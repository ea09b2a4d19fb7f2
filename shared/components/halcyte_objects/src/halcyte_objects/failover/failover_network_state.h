#pragma once

#include "failover_role.h"

#include <archive/object_base.h>

#include <QString>

#include <chrono>
#include <optional>

// The live state of a redundant pair as the processor reports it: whether
// this processor is the active one and what it knows of its partner. A live
// singleton (Halcyte::failoverNetworkStateTag), replicated from the
// processor and never saved; read on the thread that owns the database.
class FailoverNetworkState : public Archive::ObjectBase
{
public:
    // What this processor knows of its partner.
    struct Partner {
        FailoverRole role = FailoverRole::Primary;
        QString serial;
        QString name;
        // Seconds for which the partner, or its video source, has been lost;
        // 0 while it is present.
        quint32 lostFor = 0;
        quint32 videoLostFor = 0;
    };

    // Neither value is known.
    FailoverNetworkState() = default;

    // When the stored partner flag is false the partner record is left as it
    // was. No version branches.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    FailoverNetworkState* clone() const override;

    static unsigned int _getClassTag() { return 184; }

    // Creates the partner record (primary, no serial or name, nothing lost)
    // when there is none, then sets its role. The only way besides a stream
    // that a partner record comes into being.
    void setPartnerRole(FailoverRole role);
    // These change an existing partner record and do nothing without one.
    // The times are kept in 32 bits: a negative time is stored as 0 and one
    // beyond the range as its largest value.
    void setPartnerSerial(QString const& serial);
    void setPartnerName(QString const& name);
    void setPartnerLostFor(std::chrono::seconds lostFor);
    void setPartnerVideoLostFor(std::chrono::seconds videoLostFor);

    // Whether this processor is the active one of the pair; absent while not known.
    std::optional<bool> localActive;
    std::optional<Partner> partner;
};

// The type registry's factory: nothing known, as a stored object.
void* createFailoverNetworkState();
