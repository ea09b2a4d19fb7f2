/*
 * Keeps one process-wide factory for the network topology scene and makes scenes through it, so
 * that configurations need not know the concrete scene class.
 */
#include "network_topology_scene_hooks.h"

#include <utility>

namespace {

NetworkTopologySceneHooks::Factory& networkTopologySceneFactory()
{
    // Built on first use, so setFactory() works even during another file's static initialisation.
    static NetworkTopologySceneHooks::Factory factory;
    return factory;
}

} // namespace

NetworkTopologySceneHooks::~NetworkTopologySceneHooks() = default;

NetworkTopologySceneHooks* NetworkTopologySceneHooks::create(PlatformConfiguration& configuration, QObject* parent)
{
    NetworkTopologySceneHooks::Factory const& factory = networkTopologySceneFactory();
    // Calling an empty std::function would throw, hence the test.
    return factory ? factory(configuration, parent) : nullptr;
}

void NetworkTopologySceneHooks::setFactory(Factory factory)
{
    networkTopologySceneFactory() = std::move(factory);
}
