#pragma once

#include <functional>

class IdChangeSet;
class Panel;
class PlatformConfiguration;
class QGraphicsScene;
class QObject;

namespace Archive {
class ObjectChangeSignal;
template <typename T>
struct ArrayChange;
} // namespace Archive

// The network topology scene as the platform configuration feeds it: the
// configuration asks the installed factory for one scene when it is built
// for the user interface (a process without widgets installs none, and its
// configurations have no scene), and hands it the project's life cycle, the
// panel changes, the distribution-unit settings, the network state, the
// project properties and the selection changes. The scene is a QObject child
// of the given parent. GUI thread only.
class NetworkTopologySceneHooks
{
public:
    using Factory = std::function<NetworkTopologySceneHooks*(PlatformConfiguration& configuration, QObject* parent)>;

    virtual ~NetworkTopologySceneHooks();

    // Null while no factory is installed or when it makes none.
    static NetworkTopologySceneHooks* create(PlatformConfiguration& configuration, QObject* parent);
    // Replaces the factory (an empty one removes it).
    static void setFactory(Factory factory);

    virtual QGraphicsScene* graphicsScene() = 0;
    virtual void onProjectOpened() = 0;
    virtual void onProjectClosed() = 0;
    virtual void onPanelArrayChange(Archive::ArrayChange<Panel> const& change) = 0;
    virtual void onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal) = 0;
    virtual void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected) = 0;
};
