#pragma once

#include <halcyte_objects/vocabulary/severity_level.h>

#include <archive/object_ptr.h>

#include <functional>
#include <utility>
#include <vector>

class CanvasFixture;
class CanvasScenePrivate;
class Fixture;
class Panel;

// What the fixture items show of the discovered panels behind them: that a
// panel is configured on the fixture, the panel's error severity and its
// beacon. The scene controller owns one and calls it as panels and
// fixtures change. GUI thread only.
class CanvasPanelStates
{
public:
    // The error severity of a discovered panel (array 6): the platform
    // configuration's combined panel error model. Without one, panel error
    // states are left alone.
    using SeveritySource = std::function<SeverityLevel(unsigned int panelId)>;

    explicit CanvasPanelStates(CanvasScenePrivate& d);
    CanvasPanelStates(CanvasPanelStates const&) = delete;
    CanvasPanelStates& operator=(CanvasPanelStates const&) = delete;

    void setSeveritySource(SeveritySource source) { m_severity = std::move(source); }
    // The item's warning and error flags from the severity of the panel at
    // the fixture's address.
    void updateErrorState(Fixture const& fixture, CanvasFixture* item);
    // The severities the error model reports changed, in ascending panel id order.
    void severitiesChanged(std::vector<std::pair<unsigned int, SeverityLevel>> const& severities);
    // panelId is 0xFFFFFFFF when no panel is configured on the fixture.
    void setFixtureConfigured(unsigned int fixtureId, unsigned int panelId);
    void updateBeacon(unsigned int fixtureId, Archive::ConstObjectPtr<Panel> const& panel);

private:
    CanvasScenePrivate& m_d;
    SeveritySource m_severity;
};
