#include "pid.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/tag_registry.h>

namespace {

// PIDs, and a PID with its raw value, travel in variants and queued signals.
struct MetaTypeRegistration {
    MetaTypeRegistration()
    {
        qRegisterMetaType<PID>("PID");
        qRegisterMetaType<PIDValue>("PIDValue");
        qRegisterMetaType<PIDValue>("std::pair<PID,QByteArray>");
    }
};

MetaTypeRegistration const s_metaTypes;
TagFactoryRegistrar const s_pidFactory(PID::_getClassTag(), &createPID, &typeid(PID));

} // namespace

void PID::load(InStream& in)
{
    in >> id >> instance;
}

void PID::save(OutStream& out) const
{
    out << id << instance;
}

void* createPID()
{
    return new PID;
}
