/*
 * Edits made here travel through the archive rather than straight into the models. An edit stores
 * a changed CameraSettings on the video properties, the watch set up in SetUp passes the change
 * signal on to the marker and switches models, and the tests read the outcome from the models or
 * from the stored copy. A test calls openMarkers before it relies on the models, and that call
 * also empties the undo stack.
 */
#pragma once

#include "colour_widgets_database.h"
#include "panel_database_test.h"

#include <models/markers/hidden_marker_global_property_model.h>
#include <models/markers/hidden_marker_meta_types.h>
#include <models/markers/hidden_marker_override_property_model.h>

#include <halcyte_objects/video/camera_settings.h>
#include <halcyte_objects/video/hidden_marker_parameters.h>
#include <halcyte_objects/video/video_properties.h>

#include <gorvik_core/bitvector.h>

#include <QUndoStack>

#include <functional>
#include <map>

// The colour widgets' project with both hidden-marker models beside the
// colour and override models, following the video properties and the group
// selection as the family configuration forwards them. Every accepted edit
// lands on m_stack. The platform carries the marker capability (bit 31), so
// the overrides model offers the marker switch for groups.
class MarkerPanelDatabaseTest : public ColourWidgetsDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourWidgetsDatabaseTest::SetUp());
        watch(Halcyte::videoPropertiesTag, [this](Archive::ObjectChangeSignal const& signal) {
            markerGlobal.onVideoPropertiesChange(signal);
            markerOverride.onVideoPropertiesChange(signal);
            switches.onVideoPropertiesChange(signal);
        });
        // With markerOverride as the receiver, Qt drops the connection when that member is
        // destroyed, which happens before the base fixture goes.
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &markerOverride,
                         &HiddenMarkerOverridePropertyModel::handleSelectionChange);
    }

    void openMarkers()
    {
        switches.onProjectOpened(markerPlatform);
        global.onProjectOpened();
        globalProxy.onProjectOpened();
        overrides.onProjectOpened();
        overridesProxy.onProjectOpened();
        markerGlobal.onProjectOpened();
        markerOverride.onProjectOpened();
        // Emptied last, so undo() and stack counts see only what the test does afterwards.
        m_stack.clear();
    }

    void editGlobalMarkers(std::function<void(HiddenMarkerParameters&)> const& change)
    {
        edit([&] {
            Archive::ObjectPtr<VideoProperties> const properties = Archive::getMod(Halcyte::videoPropertiesTag);
            // The change is made on a local copy and handed back whole through setCameraSettings;
            // changing the copy alone would store nothing.
            CameraSettings camera = properties->cameraSettings();
            change(camera.hiddenMarkerParameters);
            properties->setCameraSettings(camera);
        });
    }
    // Gives a group an override record of its own.
    void editOverride(unsigned int group, std::function<void(HiddenMarkerParameters&)> const& change)
    {
        edit([&] {
            Archive::ObjectPtr<VideoProperties> const properties = Archive::getMod(Halcyte::videoPropertiesTag);
            CameraSettings camera = properties->cameraSettings();
            auto found = camera.groupHiddenMarkerParameters.find(group);
            // A group without a record starts from the global values, so a change to one field
            // leaves the others equal to the global ones. A group that has a record keeps its
            // other fields.
            HiddenMarkerParameters record =
                found == camera.groupHiddenMarkerParameters.end() ? camera.hiddenMarkerParameters : found->second;
            change(record);
            camera.groupHiddenMarkerParameters[group] = record;
            properties->setCameraSettings(camera);
        });
    }
    HiddenMarkerParameters storedGlobalMarkers() const
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().hiddenMarkerParameters;
    }
    std::map<quint32, HiddenMarkerParameters> storedOverrideMarkers() const
    {
        return stored<VideoProperties>(Halcyte::videoPropertiesTag)->cameraSettings().groupHiddenMarkerParameters;
    }
    void undo()
    {
        m_stack.undo();
    }

    ProjectModelPlatform markerPlatform{ProjectModelPlatform::bit(31)};
    HiddenMarkerGlobalPropertyModel markerGlobal{nullptr};
    HiddenMarkerOverridePropertyModel markerOverride{nullptr};
};
