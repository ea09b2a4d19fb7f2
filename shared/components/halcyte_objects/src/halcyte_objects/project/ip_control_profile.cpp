#include "ip_control_profile.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

TagFactoryRegistrar const s_ipControlProfileFactory(IpControlProfile::_getClassTag(), &createIpControlProfile,
                                                    &typeid(Archive::ObjectBase));

// The format version that added the ports.
constexpr quint16 portsVersion = 352;

} // namespace

void IpControlProfile::load(InStream& in)
{
    in >> enabled;
    if (in.version() >= portsVersion)
        in >> rawTcpPort >> httpPort;
}

void IpControlProfile::save(OutStream& out) const
{
    out << enabled << rawTcpPort << httpPort;
}

unsigned int IpControlProfile::getInstanceTag() const
{
    return _getClassTag();
}

IpControlProfile* IpControlProfile::clone() const
{
    return new IpControlProfile(*this);
}

void* createIpControlProfile()
{
    return createAs<Archive::ObjectBase, IpControlProfile>();
}
