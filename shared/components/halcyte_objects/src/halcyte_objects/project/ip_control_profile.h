#pragma once

#include <archive/object_base.h>

#include <QtGlobal>

// The processor's IP control: whether it is on and the ports it listens on.
// The ports are shown; only the flag is edited. A project singleton
// (Halcyte::ipControlProfileTag), saved with the project.
class IpControlProfile : public Archive::ObjectBase
{
public:
    IpControlProfile() = default;

    // Streams below format version 352 hold only the flag; the ports keep
    // their defaults then.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    IpControlProfile* clone() const override;

    static unsigned int _getClassTag() { return 241; }

    bool enabled = false;
    quint16 rawTcpPort = 23;
    quint16 httpPort = 80;
};

// The type registry's factory: the defaults, as a stored object.
void* createIpControlProfile();
