/*
 * Runs one platform configuration against a small video project and records the preset writes it
 * makes as plain text. SetUp fills the project, gives the engine its parts and registers the
 * watches; open then creates a configuration, and project changes reach it through those watches
 * for as long as m_configuration is set. Preset writes go the other way, through the engine's
 * editor into the recorder, whose list of calls a test compares with what it expects. A test calls
 * open before it uses a configuration, and TearDown closes the one still open.
 */
#pragma once

#include "../../models/video_input/video_input_database.h"

#include <platform_configurations/create_platform_configuration.h>
#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/processor_ui_core.h>

#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/data_model/remote_app_state.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <processor_comms/processor_status.h>

#include <memory>

// The input-side preset writes the video panels make, each recorded once as
// the gated write it stands for.
class VideoPanelPresetEditor : public DatabasePresetEditor
{
public:
    // The key is dropped here and in the other setters: setHue with 12 is recorded as "setHue 12",
    // whichever input it was for.
    void setHue(VideoInputKey const&, int value) override { note("setHue", QString::number(value)); }
    void setSaturation(VideoInputKey const&, int value) override { note("setSaturation", QString::number(value)); }
    void setVideoRedShadow(VideoInputKey const&, int value) override { note("setVideoRedShadow", QString::number(value)); }
    void setVideoBlueHighlight(VideoInputKey const&, int value) override
    {
        note("setVideoBlueHighlight", QString::number(value));
    }
    void setDVIInputColourSpace(VideoInputKey const&, int value) override
    {
        note("setDVIInputColourSpace", QString::number(value));
    }
    void setHdmiQuantisationRange(VideoInputKey const&, HdmiQuantisationRange value) override
    {
        // The enumerator is recorded as its integer, so the expected text changes if the
        // enumerators are renumbered.
        note("setHdmiQuantisationRange", QString::number(int(value)));
    }
    void setHdrPqMaxCllOverrideEnabled(VideoInputKey const&, bool on) override
    {
        // A bool is promoted to int here, so the text ends in 1 or 0, not in true or false.
        note("setHdrPqMaxCllOverrideEnabled", QString::number(on));
    }
    void setHdrPqMaxCllOverride(VideoInputKey const&, quint16 value) override
    {
        note("setHdrPqMaxCllOverride", QString::number(value));
    }
    // Three fixed decimals keep the text predictable: 1.5 is recorded as "setHdrPqGain 1.500".
    void setHdrPqGain(VideoInputKey const&, double value) override { note("setHdrPqGain", QString::number(value, 'f', 3)); }
    void setHdrPqAutoBrighten(VideoInputKey const&, bool on) override
    {
        note("setHdrPqAutoBrighten", QString::number(on));
    }

private:
    // Entries are appended in call order, so a test can check the sequence of writes as well as
    // their values.
    void note(char const* call, QString const& value) { calls << QLatin1String(call) + QLatin1Char(' ') + value; }
};

// A support tracker that knows nothing: the global colour model needs one.
class VideoPanelSupportTracker : public Solvenor::SupportTracker
{
public:
    void onProjectClosed() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}
};

// The video side of a project (inputs DVI 3, SDI 4 and HDMI 5 in array 8,
// the remote-app state) with a family configuration of the platform a test
// opens, fed the project's changes as the application's dispatch feeds it.
// Preset writes land in `recorder`, undoable commands on m_stack.
class VideoPanelDatabaseTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from that function alone; the macro makes this
        // one return too, so nothing below runs on a half-made project.
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        edit([] {
            auto* state = new VideoInputState;
            state->key = sdiInput;
            unsigned int objectId = 4;
            Archive::addObject(inputArray, objectId, Archive::ObjectPtr<Archive::ObjectBase>(state),
                               Archive::CurrentDatabase);
            put(Halcyte::remoteAppStateTag, new RemoteAppState);
        });
        // The engine takes ownership of the editor below, so the plain pointer is taken first; it
        // stays valid while the engine keeps this editor.
        auto editorOwned = std::make_unique<VideoPanelPresetEditor>();
        recorder = editorOwned.get();
        recorder->m_db = m_db;
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.presetEditor = std::move(editorOwned);
        m_engine.redundancyErrorMonitor = std::make_unique<RedundancyErrorMonitor>();
        m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        // The tracker is held by the UI core, so the core has to be made first.
        m_engine.processorUiCore->supportTracker = std::make_unique<VideoPanelSupportTracker>();

        // The watches are registered once and outlive each configuration. They test
        // m_configuration at the time of the signal, so a test can open, close and reopen without
        // registering them again, and changes made while none is open are dropped.
        watchArray(inputArray, [this](Archive::ArrayChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onVideoInputStateArrayChange(s);
        });
        // The editor hears of the preset change before the configuration does, so a write made in
        // response goes to an editor that has already been told. It is told even while no
        // configuration is open.
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& s) {
            recorder->onEditPresetChange(s);
            if (m_configuration)
                m_configuration->onEditPresetChange(s);
        });
        watch(Halcyte::videoTimingStateTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onVideoTimingStateChange(s);
        });
        watch(Halcyte::canvasPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onCanvasPropertiesChange(s);
        });
        watch(Halcyte::videoPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onVideoPropertiesChange(s);
        });
        // No handler is given, so this watch forwards nothing to the configuration.
        watch(Halcyte::remoteAppStateTag, nullptr);
    }

    void TearDown() override
    {
        // Done first, so that the configuration handles the close while the base fixture is still
        // set up.
        closeConfiguration();
        VideoInputDatabaseTest::TearDown();
    }

    // Can be called repeatedly in one test: the previous configuration is closed first. The
    // returned reference is good until the next open, closeConfiguration or TearDown.
    PlatformConfiguration& open(Platform platform, bool offline)
    {
        closeConfiguration();
        m_engine.initialiseProcessorStatus(platform);
        m_configuration = createFamilyPlatformConfiguration(platform, offline, true, m_engine, nullptr);
        m_configuration->onProjectOpened(m_engine);
        // Writes made while opening are discarded, so a test sees just those its own steps cause.
        recorder->calls.clear();
        return *m_configuration;
    }

    void closeConfiguration()
    {
        // Lets open and TearDown call this without knowing whether a configuration is open.
        if (!m_configuration)
            return;
        m_configuration->onProjectClosed(m_engine);
        m_configuration.reset();
    }

    void lockInput(unsigned int id, QSize const& size)
    {
        changeInput(id, [&](VideoInputState& state) {
            state.setLocked(true);
            state.resolution = size;
        });
    }

    static bool histogramRecordedVisible(VideoInputKey const& key)
    {
        return stored<RemoteAppState>(Halcyte::remoteAppStateTag)->isHistogramVisible(key);
    }

    // Declared before m_configuration, so that members destroyed in reverse order leave the engine
    // for last.
    HalcyteAppEngine m_engine;
    VideoPanelPresetEditor* recorder = nullptr;
    std::shared_ptr<PlatformConfiguration> m_configuration;
};
