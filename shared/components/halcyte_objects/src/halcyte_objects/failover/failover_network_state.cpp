#include "failover_network_state.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

#include <algorithm>
#include <limits>

namespace {

TagFactoryRegistrar const s_failoverNetworkStateFactory(FailoverNetworkState::_getClassTag(),
                                                        &createFailoverNetworkState,
                                                        &typeid(Archive::ObjectBase));

quint32 storedSeconds(std::chrono::seconds seconds)
{
    using Rep = std::chrono::seconds::rep;
    Rep const largest = Rep(std::numeric_limits<quint32>::max());
    return quint32(std::clamp<Rep>(seconds.count(), 0, largest));
}

} // namespace

void FailoverNetworkState::load(InStream& in)
{
    in >> localActive;
    bool present = false;
    in >> present;
    if (present) {
        Partner read;
        in >> read.role >> read.serial >> read.name >> read.lostFor >> read.videoLostFor;
        partner = read;
    }
}

void FailoverNetworkState::save(OutStream& out) const
{
    out << localActive << bool(partner.has_value());
    if (partner)
        out << partner->role << partner->serial << partner->name << partner->lostFor << partner->videoLostFor;
}

unsigned int FailoverNetworkState::getInstanceTag() const
{
    return _getClassTag();
}

FailoverNetworkState* FailoverNetworkState::clone() const
{
    return new FailoverNetworkState(*this);
}

void FailoverNetworkState::setPartnerRole(FailoverRole role)
{
    if (!partner)
        partner = Partner();
    partner->role = role;
}

void FailoverNetworkState::setPartnerSerial(QString const& serial)
{
    if (partner)
        partner->serial = serial;
}

void FailoverNetworkState::setPartnerName(QString const& name)
{
    if (partner)
        partner->name = name;
}

void FailoverNetworkState::setPartnerLostFor(std::chrono::seconds lostFor)
{
    if (partner)
        partner->lostFor = storedSeconds(lostFor);
}

void FailoverNetworkState::setPartnerVideoLostFor(std::chrono::seconds videoLostFor)
{
    if (partner)
        partner->videoLostFor = storedSeconds(videoLostFor);
}

void* createFailoverNetworkState()
{
    return createAs<Archive::ObjectBase, FailoverNetworkState>();
}
