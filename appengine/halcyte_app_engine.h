#pragma once

#include "engine_part_factories.h"

#include <QFuture>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

enum class Platform : unsigned int;
class FixtureLibrary;
class FixtureTopology;
class HalcyteSessionDatabase;
class LogModel;
class NetworkLoadCalculator;
class NotificationsSettings;
class PanelTopology;
class PlatformContext;
class PresetEditor;
class ProcessorStatus;
class ProcessorUiCore;
class QObject;
class QUuid;
class RedundancyErrorMonitor;

// The container of the application's long-lived parts that are not widgets:
// the topologies, the preset edit buffer, the notification settings, the
// redundancy monitor, the network-load calculator, the log model, a remote
// session's database, the processor status record and the user-interface
// core. The application object holds exactly one and drives its life; the
// others receive it by reference and read its public members. Its parts
// have no Qt parent and are owned here alone; a part whose slot nobody
// filled stays null and is skipped. GUI thread only, except
// initialiseRemoteSessionDatabase.
class HalcyteAppEngine
{
public:
    HalcyteAppEngine();
    ~HalcyteAppEngine();
    HalcyteAppEngine(HalcyteAppEngine const&) = delete;
    HalcyteAppEngine& operator=(HalcyteAppEngine const&) = delete;

    // The object that runs RunOnMainEvents on the GUI thread: the
    // application object, which sets it at start-up (null when it goes).
    void setApplicationObject(QObject* applicationObject);

    // Made first at start-up, so that start-up messages reach the log.
    void initialiseLogging();
    void initialise();
    // Any thread: the session database is made, enabled and pulled on the GUI
    // thread, once; while one is open the request is ignored and the callback
    // is never called. The callback receives the pull.
    void initialiseRemoteSessionDatabase(QUuid const& sessionId,
                                         std::function<void(QFuture<int>)> const& callback);
    void cleanupRemoteSessionDatabase();
    // Hands the configuration's platform to the parts that follow it.
    void setPlatformConfiguration(std::shared_ptr<PlatformContext> const& configuration);
    void onProjectOpened();
    void onProjectClosed();
    // Nothing before initialise or after cleanup.
    void retranslate();
    // Makes a new status record laid out for the platform.
    void initialiseProcessorStatus(Platform platform);
    ProcessorStatus* getProcessorStatus();
    ProcessorStatus const* getProcessorStatus() const;
    // The session database and the processor status record survive it.
    void cleanup();

    // The slots through which the parts are made.
    EnginePartFactories factories;

    std::unique_ptr<FixtureTopology> fixtureTopology;
    std::unique_ptr<LogModel> logModel;
    std::unique_ptr<NetworkLoadCalculator> networkLoadCalculator;
    std::unique_ptr<PanelTopology> panelTopology;
    std::unique_ptr<PresetEditor> presetEditor;
    std::unique_ptr<RedundancyErrorMonitor> redundancyErrorMonitor;
    // Present only while a remote session database is open.
    std::unique_ptr<HalcyteSessionDatabase> sessionDatabase;
    // How long a new session database's pull may wait for the processor.
    std::chrono::milliseconds sessionSyncTimeout{10000};
    // Not owned: set by whoever makes the fixture library.
    FixtureLibrary* fixtureLibrary = nullptr;
    std::unique_ptr<NotificationsSettings> notificationsSettings;
    std::unique_ptr<ProcessorUiCore> processorUiCore;
    bool initialised = false;
    // The platform code of the installed configuration.
    Platform platform;

private:
    void deleteProcessorStatus();
    void openSessionDatabase(QUuid const& sessionId, std::function<void(QFuture<int>)> const& callback);

    // Null until the first initialiseProcessorStatus; deleted only when owned.
    ProcessorStatus* m_processorStatus = nullptr;
    bool m_ownsProcessorStatus = false;
    std::atomic<QObject*> m_applicationObject{nullptr};
};
