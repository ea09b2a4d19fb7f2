#pragma once

#include "../../../models/video_input/video_input_database.h"
#include "status_tile_fixture.h"

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/processor_ui_core.h>
#include <platform_configurations/create_platform_configuration.h>
#include <platform_configurations/platform_configuration.h>
#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <processor_comms/processor_status.h>

#include <idle_preset_editor.h>

#include <memory>

// A support tracker that knows no fixture, as a family needs one to build its
// colour models.
class FixturelessSupportTracker : public Solvenor::SupportTracker
{
public:
    void onProjectClosed() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}
};

// Tiles over the models of a real family configuration with its project open
// on a real database, as for a connected processor (offline, the models say
// so and the tiles show only that).
class FamilyTileTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.presetEditor = std::make_unique<IdlePresetEditor>();
        m_engine.redundancyErrorMonitor = std::make_unique<RedundancyErrorMonitor>();
        m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        m_engine.processorUiCore->supportTracker = std::make_unique<FixturelessSupportTracker>();
    }
    void TearDown() override
    {
        if (m_configuration)
            m_configuration->onProjectClosed(m_engine);
        m_configuration.reset();
        VideoInputDatabaseTest::TearDown();
    }
    PlatformConfiguration& open(Platform platform)
    {
        m_engine.initialiseProcessorStatus(platform);
        m_configuration = createFamilyPlatformConfiguration(platform, false, true, m_engine, nullptr);
        m_configuration->onProjectOpened(m_engine);
        return *m_configuration;
    }

    UndoStack m_undo{10};
    StateMachine m_machine{m_undo, nullptr};
    PropertyWidgetList m_list{m_machine};
    HalcyteAppEngine m_engine;
    std::shared_ptr<PlatformConfiguration> m_configuration;
};
