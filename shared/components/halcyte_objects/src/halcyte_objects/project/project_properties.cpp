#include "project_properties.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>

#include <QCoreApplication>

namespace {

TagFactoryRegistrar const s_projectPropertiesFactory(ProjectProperties::_getClassTag(), &createProjectProperties,
                                                     &typeid(Archive::ObjectBase));

// The format version that added the freeze button frame.
constexpr quint16 freezeButtonFrameVersion = 439;

constexpr unsigned int loopBits = 32;

} // namespace

void ProjectProperties::load(InStream& in)
{
    quint8 behaviour = 0;
    in >> platform >> buttonsEnabled >> behaviour;
    freezeButtonBehaviour = FreezeButtonBehaviour(behaviour);
    if (in.version() >= freezeButtonFrameVersion)
        in >> freezeButtonFrame;
    else
        freezeButtonFrame.reset();
    in >> redundantNetworkLoops >> blackoutFadeTime;
}

void ProjectProperties::save(OutStream& out) const
{
    out << platform << buttonsEnabled << quint8(freezeButtonBehaviour) << freezeButtonFrame << redundantNetworkLoops
        << blackoutFadeTime;
}

unsigned int ProjectProperties::getInstanceTag() const
{
    return _getClassTag();
}

ProjectProperties* ProjectProperties::clone() const
{
    return new ProjectProperties(*this);
}

bool ProjectProperties::isRedundantNetworkLoopEnabled(unsigned int loop) const
{
    return loop < loopBits && (redundantNetworkLoops >> loop) & 1u;
}

void ProjectProperties::setRedundantNetworkLoopEnabled(unsigned int loop, bool enabled)
{
    if (loop >= loopBits)
        return;
    quint32 const bit = quint32(1) << loop;
    redundantNetworkLoops = enabled ? redundantNetworkLoops | bit : redundantNetworkLoops & ~bit;
}

QString freezeButtonBehaviourUiStr(ProjectProperties::FreezeButtonBehaviour behaviour)
{
    switch (behaviour) {
    case ProjectProperties::FreezeButtonBehaviour::Freeze:
        return QCoreApplication::translate("FreezeButtonBehaviour", "Freeze");
    case ProjectProperties::FreezeButtonBehaviour::Frame:
        return QCoreApplication::translate("FreezeButtonBehaviour", "Frame");
    }
    return QStringLiteral("???");
}

void* createProjectProperties()
{
    return createAs<Archive::ObjectBase, ProjectProperties>();
}
