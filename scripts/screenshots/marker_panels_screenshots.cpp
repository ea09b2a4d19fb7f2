/*
 * Takes pictures of the hidden marker form in four marker modes, and of the override panel first
 * for a group and then for that group's fixtures. Both steps write their values into the test
 * database through the inherited edit helpers, bind a widget to models over that data and pass it
 * to save, which shows, settles and grabs it. The form is built anew for each mode, while the
 * override panel is a fixture member reused for both of its pictures. makeOverridePanel must have
 * run before the panel member is used.
 */
#include "marker_panel_database.h"
#include "panel_screenshot.h"

#include <fixture_program.h>

#include <widgets/video_properties/markers/hidden_marker_properties_widget.h>
#include <widgets/video_properties/override_properties_widget.h>

#include <models/platform/property_id.h>

#include <QVBoxLayout>

#include <memory>

namespace MarkerPanelScreenshots {

class MarkerPanelsScreenshot : public PanelScreenshot<MarkerPanelDatabaseTest>
{
protected:
    void TearDown() override
    {
        // Teardown runs against the order of construction. The panel was built on the
        // configuration, and the configuration was given the addresses of models from the base
        // fixture, so both are released before the base tears down.
        panel.reset();
        configuration.reset();
        PanelScreenshot<MarkerPanelDatabaseTest>::TearDown();
    }

    void makeOverridePanel()
    {
        // The properties are registered before the widget is constructed, so the configuration is
        // complete when the panel receives it. It is given plain addresses, so the models must
        // outlive it.
        configuration = std::make_shared<PanelConfiguration>(std::make_shared<ProjectModelPlatform>(ProjectModelPlatform::bit(31)));
        configuration->registerProperty(PropertyId::Override, &switches);
        configuration->registerProperty(PropertyId::ColourOverride, &overridesProxy);
        configuration->registerProperty(PropertyId::HiddenMarkerOverride, &markerOverride);
        panel = std::make_unique<OverridePropertiesWidget>(configuration);
        panel->resize(400, 1100);
    }

    std::shared_ptr<PanelConfiguration> configuration;
    std::unique_ptr<OverridePropertiesWidget> panel;
};

FIXTURE_STEP(MarkerPanelsScreenshot, MarkerFormPerMode)
{
    openMarkers();
    editGlobalMarkers([](HiddenMarkerParameters& p) {
        p.controlsEnabled = true;
        // Four entries, as many as the frame rate multiplication factor set below. Indices count
        // from zero, so setting 1 and 3 turns on the second and fourth frames.
        p.outputFrames = bitvector(4);
        p.outputFrames.set(1);
        p.outputFrames.set(3);
        p.doroVavuvidColourControls[0].enabled = true;
        p.doroVavuvidColourControls[2].enabled = true;
        p.image.fileName = QStringLiteral("tracking_markers.png");
    });
    edit([] {
        Archive::ObjectPtr<VideoProperties> const properties = Archive::getMod(Halcyte::videoPropertiesTag);
        properties->frameRateMultiplicationFactor = 4;
    });
    struct Shot {
        HiddenMarker::MarkersMode mode;
        char const* file;
    };
    for (Shot const& shot : {Shot{HiddenMarker::None, "marker_form_none.png"},
                             Shot{HiddenMarker::DoroVavuvid, "marker_form_dorovavuvid.png"},
                             Shot{HiddenMarker::RedSpy, "marker_form_redspy.png"},
                             Shot{HiddenMarker::Custom, "marker_form_custom.png"}}) {
        // Only the mode changes between passes. The frames, controls and image set above stay in
        // place, so the pictures differ by mode alone.
        editGlobalMarkers([&](HiddenMarkerParameters& p) { p.markersMode = shot.mode; });
        QWidget host;
        host.setAutoFillBackground(true);
        auto* const layout = new QVBoxLayout(&host);
        // The form is a child of the host on the stack, so each pass ends by destroying both and
        // the next mode starts with a fresh form.
        auto* const form = new HiddenMarkerPropertiesWidget(&host);
        layout->addWidget(form);
        layout->addStretch(1);
        form->setPropertyModel(&markerGlobal);
        host.resize(420, 330);
        save(host, shot.file);
    }
}

FIXTURE_STEP(MarkerPanelsScreenshot, OverridePanelForGroupsAndFixtures)
{
    openMarkers();
    unsigned int const a = addFixture(panelType, layer);
    unsigned int const b = addFixture(panelType, layer);
    unsigned int const group = addGroup({a, b});
    editOverride(group, [](HiddenMarkerParameters& p) {
        p.markersMode = HiddenMarker::DoroVavuvid;
        p.controlsEnabled = true;
        p.doroVavuvidColourControls[1].enabled = true;
    });
    editColour([group](ColourPreset& c) { c.setColourParameters(groupTag(group), ColourParameters()); });
    makeOverridePanel();
    // Replaces the height of 1100 from makeOverridePanel for the group picture; the fixture
    // picture below uses 500.
    panel->resize(400, 1400);
    selectGroups({group});
    save(*panel, "override_panel_groups.png");
    selection().selectFixtures(ids({a, b}, 200), SelectionManager::ClearAndSelect);
    panel->resize(400, 500);
    save(*panel, "override_panel_fixtures.png");
}

} // namespace MarkerPanelScreenshots
