#pragma once

#include "recording_panel_writer.h"

#include <engine_project_database.h>

#include <appengine/halcyte_selection_manager.h>

#include <halcyte_objects/panel/panel.h>

// The project database of the engine tests with the application's selection
// manager over its panels and a recording double behind the panel writes.
class PanelToolsDatabaseTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        HalcyteSelectionManager::initialise(propertyWidgets, topology);
    }

    void TearDown() override
    {
        HalcyteSelectionManager::cleanup();
        EngineProjectDatabaseTest::TearDown();
    }

    static HalcyteSelectionManager& selection() { return *HalcyteSelectionManager::get(); }

    RecordingPanelWriter writer;
};
