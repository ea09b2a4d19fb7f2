#pragma once

#include <halcyte_objects/panel/channel_loop_state.h>
#include <halcyte_objects/platform/redundancy_connection.h>

#include <QObject>

#include <memory>

class FixtureRedundancyErrorHelper;
class PlatformDefinition;

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

// Combines the channel loop state the processor reports with the redundant
// loops the project enables into the bad redundancy connections (one per
// output), through the current platform definition. Tells the user
// interface when they change, logs one line per bad connection and marks
// every configured fixture on a bad output with the "Incorrect redundancy
// cabling" fixture error. Made once by the application engine and reused
// for every project. GUI thread only.
class RedundancyErrorMonitor : public QObject
{
    Q_OBJECT

public:
    explicit RedundancyErrorMonitor(QObject* parent = nullptr);
    ~RedundancyErrorMonitor() override;

    // The two calls the engine makes are virtual so that its tests can watch them.
    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition);
    std::shared_ptr<PlatformDefinition const> const& platformDefinition() const { return m_definition; }

    // Starts a new fixture error updater and reads the loop mask and the
    // channel loop state of the current database.
    void onProjectOpened();
    // Forgets the project's state and drops the updater with its pending changes.
    virtual void onProjectClosed();
    // Forgets the state but keeps the updater.
    void clear();

    void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void updateEnabledRedundantLoops(quint32 mask);
    void onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal);
    void updateChannelLoopState(ChannelLoopState const& state);
    // Applies the current bad connections to the changed configured fixtures.
    void onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal);

    quint32 enabledRedundantLoops() const { return m_enabledLoops; }
    ChannelLoopState const& channelLoopState() const { return m_channelLoopState; }
    RedundancyConnections const& badRedundancyConnections() const { return m_badConnections; }
    FixtureRedundancyErrorHelper* errorUpdater() const { return m_errorUpdater.get(); }

    // Whether an output with a bad connection is a VQ output.
    bool hasVQError() const;
    // Whether the trunk's first VQ interface has a bad connection.
    bool hasVQError(unsigned int trunk) const;

    void logRedundancyErrors() const;

signals:
    void badRedundancyConnectionsChanged();

private:
    void updateBadRedundancyConnections();

    std::shared_ptr<PlatformDefinition const> m_definition;
    std::unique_ptr<FixtureRedundancyErrorHelper> m_errorUpdater;
    quint32 m_enabledLoops = 0;
    ChannelLoopState m_channelLoopState;
    RedundancyConnections m_badConnections;
};
