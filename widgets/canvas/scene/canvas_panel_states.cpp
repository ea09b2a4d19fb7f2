/*
 * Turns panel data into flags on the fixture items. A severity comes either with a panel id or
 * from the panel found at a fixture's address, and both ways end in applySeverity.
 * setFixtureConfigured handles a panel gained or lost and runs the severity and beacon updates
 * itself. Fixtures, templates and panels are looked up in the archive on each call, so the class
 * keeps only the scene reference and the severity source.
 */
#include "canvas_panel_states.h"

#include "canvas_fixture.h"
#include "canvas_scene_private.h"

#include <appengine/halcyte_app_engine.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>

#include <appengine/topology/panel_topology.h>

#include <archive/object_access.h>

namespace {

constexpr unsigned int canvasPanelNoId = 0xFFFFFFFF;

Archive::ConstObjectPtr<Fixture> canvasPanelFixture(unsigned int id)
{
    return Archive::ConstObjectPtr<Fixture>(Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase));
}

// Warning and Error exclude each other, so the opposite flag is cleared before one is set. Any
// other severity clears both.
void applySeverity(CanvasFixture* item, SeverityLevel severity)
{
    if (severity == SeverityLevel::Warning) {
        item->clear(CanvasFixture::Error);
        item->set(CanvasFixture::Warning);
    } else if (severity == SeverityLevel::Error) {
        item->clear(CanvasFixture::Warning);
        item->set(CanvasFixture::Error);
    } else {
        item->clear(CanvasFixture::Warning | CanvasFixture::Error);
    }
}

} // namespace

CanvasPanelStates::CanvasPanelStates(CanvasScenePrivate& d)
    : m_d(d)
{
}

void CanvasPanelStates::updateErrorState(Fixture const& fixture, CanvasFixture* item)
{
    if (!item || !m_severity)
        return;
    // None stands when the fixture has address 0, there is no topology or no panel sits at the
    // address; both flags are then cleared instead of keeping an old error.
    SeverityLevel severity = SeverityLevel::None;
    if (fixture.address() != 0 && m_d.engine().panelTopology) {
        unsigned int const panelId = m_d.engine().panelTopology->panelForNodeAddress(fixture.address());
        if (panelId != canvasPanelNoId)
            severity = m_severity(panelId);
    }
    applySeverity(item, severity);
}

void CanvasPanelStates::severitiesChanged(std::vector<std::pair<unsigned int, SeverityLevel>> const& severities)
{
    if (!m_severity)
        return;
    Archive::ConstObjectPtr<ConfiguredFixtures> const configured(Archive::get(Halcyte::configuredFixturesTag));
    if (!configured)
        return;
    // A panel whose fixture has no item is skipped and the rest are still applied.
    for (auto const& [panelId, severity] : severities)
        if (CanvasFixture* const item = m_d.fixtureItem(configured->getConfiguredFixture(panelId)))
            applySeverity(item, severity);
}

void CanvasPanelStates::setFixtureConfigured(unsigned int fixtureId, unsigned int panelId)
{
    CanvasFixture* const item = m_d.fixtureItem(fixtureId);
    if (!item)
        return;
    if (panelId == canvasPanelNoId) {
        // With the panel gone nothing is left to report, so its severity and beacon flags go
        // together with Configured.
        item->clear(CanvasFixture::Configured | CanvasFixture::Beacon | CanvasFixture::Warning |
                    CanvasFixture::Error);
        return;
    }
    item->set(CanvasFixture::Configured);
    // The severity is looked up by the fixture's address, not by the panelId passed in. Configured
    // stays set even when the fixture is not found.
    if (Archive::ConstObjectPtr<Fixture> const fixture = canvasPanelFixture(fixtureId))
        updateErrorState(*fixture, item);
    updateBeacon(fixtureId,
                 Archive::ConstObjectPtr<Panel>(Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase)));
}

void CanvasPanelStates::updateBeacon(unsigned int fixtureId, Archive::ConstObjectPtr<Panel> const& panel)
{
    CanvasFixture* const item = m_d.fixtureItem(fixtureId);
    if (!item)
        return;
    PID const beacon(7, 0);
    // The beacon is on only when the panel has the parameter, the template is found and the value
    // decodes to 1. Everything else, a null panel included, switches the flag off below.
    bool on = false;
    if (panel && panel->hasParameter(beacon, true)) {
        Archive::ConstObjectPtr<Fixture> const fixture = canvasPanelFixture(fixtureId);
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
            fixture ? Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture->templateId(), Archive::CurrentDatabase)
                    : Archive::PointerBase());
        if (fixtureTemplate)
            on = panel->decodeParameter(beacon, *fixtureTemplate).toInt() == 1;
    }
    item->change(CanvasFixture::Beacon, on);
}
