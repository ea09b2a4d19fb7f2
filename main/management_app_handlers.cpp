// The handlers of the change dispatch that the mode may replace; the dispatch
// calls them on the application object.

#include "management_app.h"

#include "project_change_dispatch.h"

#include <appengine/parts/canvas_active_area.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/video_frame_eye_dropper.h>
#include <appengine/processor_ui_core.h>
#include <platform_configurations/platform_configuration.h>
#include <appengine/topology/network_load_calculator.h>
#include <appengine/topology/panel_topology.h>
#include <appengine/topology/redundancy_error_monitor.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/main_window/main_window.h>

// A part of the engine's user-interface core; null while it or the core is absent.
#define QV_UI_PART(member) (m_engine.processorUiCore ? m_engine.processorUiCore->member.get() : nullptr)

// The base ignores this signal; an override has no base work to repeat.
void ManagementApp::onRemoteAppStateChange(Archive::ObjectChangeSignal const&) {}

// Hands the same signal to each listener in turn, synchronously. Every listener is optional and
// tested separately, so an absent one does not keep the signal from those after it. An override
// that does not call this version cuts all of them off.
void ManagementApp::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    // The macro tests the core before reaching into it, so this is also null when the whole core
    // is absent.
    if (auto* const part = QV_UI_PART(videoFrameEyeDropper))
        part->onVideoPropertiesChange(signal);
    if (auto* const part = m_engine.networkLoadCalculator.get())
        part->onVideoPropertiesChange(signal);
    if (auto* const part = QV_UI_PART(canvasActiveArea))
        part->onVideoPropertiesChange(signal);
    if (m_platformConfiguration)
        m_platformConfiguration->onVideoPropertiesChange(signal);
    if (MainWindow* const window = MainWindow::get())
        window->onVideoPropertiesChange(signal);
}

// Same scheme as the video properties, with different listeners: the topology and the redundancy
// monitor are told, the main window and the user-interface parts are not.
void ManagementApp::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (auto* const part = m_engine.networkLoadCalculator.get())
        part->onProjectPropertiesChange(signal);
    if (auto* const part = m_engine.panelTopology.get())
        part->onProjectPropertiesChange(signal);
    if (auto* const part = m_engine.redundancyErrorMonitor.get())
        part->onProjectPropertiesChange(signal);
    if (m_platformConfiguration)
        m_platformConfiguration->onProjectPropertiesChange(signal);
}

// Changes to online root nodes have no effect in the base.
void ManagementApp::onOnlineRootNodesChange(ConfiguredFixtureChanges const&) {}

#undef QV_UI_PART
