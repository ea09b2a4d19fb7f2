/*
 * Receives the application's events and edit notifications and turns them into selection,
 * clipboard, preset and project updates. Commands report through custom events, which event()
 * recognises by type and hands to the helpers above it; whatever it does not consume goes on to
 * QApplication. notify() sees each delivery earlier and lets popovers and the eye dropper take
 * GUI-thread events before their receiver does. Database edits arrive through a static callback
 * that may run on another thread and is queued to the application's thread when it does.
 */
#include "management_app.h"

#include "fixture_connection_event.h"
#include <main/project/halcyte_project.h>
#include <main/project/project_session.h>

#include <appengine/halcyte_selection_manager.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/video_frame_eye_dropper.h>
#include <appengine/processor_ui_core.h>
#include <appengine/run_on_main_event.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <archive/object_bitvector_map.h>
#include <commands/groups/fixtures_removed_from_group_event.h>
#include <commands/object_created_event.h>
#include <commands/object_removed_event.h>
#include <commands/presets/preset_applied_event.h>
#include <commands/presets/preset_recorded_event.h>
#include <platform_configurations/platform_configuration.h>
#include <appengine/topology/network_load_calculator.h>
#include <widgets/clipboard/clipboard.h>
#include <widgets/main_window/main_window.h>
#include <widgets/style/halcyte_style.h>
#include <gorvik_widgets/popovers/popover.h>

#include <QMetaObject>
#include <QFileOpenEvent>
#include <QThread>

namespace {

constexpr unsigned int managementAppEventsFixtureTemplates = 1;
constexpr unsigned int managementAppEventsFixtures = 2;
constexpr unsigned int managementAppEventsGroups = 3;
constexpr unsigned int managementAppEventsPresets = 4;
constexpr unsigned int managementAppEventsLayers = 10;

// The ids of one array among the further objects an event names, or null.
bitvector const* managementAppEventsFurther(Archive::ObjectBitvectorMap const& further, unsigned int arrayId)
{
    // The pointer refers into the map, so it is valid as long as the caller's map is.
    auto const found = further.find(arrayId);
    return found == further.end() ? nullptr : &found->second;
}

// Takes the given fixtures out of the selection but clears the fixture template selection as a
// whole, not just the templates those fixtures used.
void managementAppEventsDropFixtures(HalcyteSelectionManager& selection, bitvector const& fixtures)
{
    selection.selectFixtures(fixtures, SelectionManager::Deselect);
    selection.clear(managementAppEventsFixtureTemplates);
}

// Holds the selection's change reports while an event is handled, so that
// one change is reported.
class ManagementAppEventsSelectionHold
{
public:
    // Locks for the lifetime of the object, so the selection is unlocked on every way out of the
    // scope, early exits included.
    explicit ManagementAppEventsSelectionHold(HalcyteSelectionManager& selection)
        : m_selection(selection)
    {
        m_selection.lock();
    }
    ~ManagementAppEventsSelectionHold() { m_selection.unlock(); }
    // A copy would unlock a second time for a single lock.
    ManagementAppEventsSelectionHold(ManagementAppEventsSelectionHold const&) = delete;
    ManagementAppEventsSelectionHold& operator=(ManagementAppEventsSelectionHold const&) = delete;

private:
    HalcyteSelectionManager& m_selection;
};

// The events of commands that have their own operations.
void managementAppObjectCreatedEvent(ManagementApp& app, ObjectCreatedEvent* event)
{
    // The platform configuration is told first, before the check for a selection manager, so it
    // hears of new objects even without one. The shared pointer keeps it alive during the call.
    if (std::shared_ptr<PlatformConfiguration> const configuration = app.getPlatformConfiguration())
        configuration->objectCreatedEvent(event);
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    // New fixtures or groups replace the current selection. Objects of other arrays leave it
    // unchanged.
    if (event->getArrayId() == managementAppEventsFixtures)
        selection->selectFixtures(event->getObjectIds(), SelectionManager::ClearAndSelect);
    else if (event->getArrayId() == managementAppEventsGroups)
        selection->selectGroups(event->getObjectIds(), SelectionManager::ClearAndSelect);
}

// Takes removed objects out of the selection, along with further objects of other arrays that the
// event's payload names.
void managementAppObjectRemovedEvent(ObjectRemovedEvent* event)
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    // If the payload holds no such map, value() returns an empty one, and the lookups below simply
    // find nothing.
    Archive::ObjectBitvectorMap const further = event->payload().value<Archive::ObjectBitvectorMap>();
    bitvector const& removed = event->getObjectIds();
    switch (event->getArrayId()) {
    case managementAppEventsFixtures: {
        // Fixtures, templates and groups may change in turn here; the braces end the hold before
        // the break leaves the switch.
        ManagementAppEventsSelectionHold const hold(*selection);
        managementAppEventsDropFixtures(*selection, removed);
        if (bitvector const* const groups = managementAppEventsFurther(further, managementAppEventsGroups))
            selection->selectGroups(*groups, SelectionManager::Deselect);
        break;
    }
    case managementAppEventsGroups: {
        ManagementAppEventsSelectionHold const hold(*selection);
        selection->selectGroups(removed, SelectionManager::Deselect);
        // Fixtures named in the payload went with the groups and have to leave the selection too.
        if (bitvector const* const fixtures = managementAppEventsFurther(further, managementAppEventsFixtures))
            managementAppEventsDropFixtures(*selection, *fixtures);
        break;
    }
    case managementAppEventsPresets:
        selection->selectPresets(removed, SelectionManager::Deselect);
        break;
    case managementAppEventsLayers:
        // Cleaned whether or not the event names any fixtures, so the clipboard does not keep ids
        // of removed layers.
        Clipboard::cleanLayerIds(removed);
        if (bitvector const* const fixtures = managementAppEventsFurther(further, managementAppEventsFixtures))
            managementAppEventsDropFixtures(*selection, *fixtures);
        break;
    default:
        break;
    }
}

void managementAppPresetRecordedEvent(ManagementApp& app, PresetRecordedEvent* event)
{
    // Comes before the selection check, so the recording state is asked to end even if the new
    // preset is not going to be selected.
    if (app.engine().processorUiCore && app.engine().processorUiCore->stateMachine)
        app.engine().processorUiCore->stateMachine->postEvent(new QEvent(ExitRecordPresetEventType));
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection)
        return;
    unsigned int const current = selection->selectedArrayId();
    // A selection of fixtures or groups is kept, so recording a preset from it does not take it
    // away. With anything else selected, the new preset becomes the selection.
    if (current == managementAppEventsFixtures || current == managementAppEventsGroups)
        return;
    selection->selectPreset(event->getObjectId(), SelectionManager::ClearAndSelect);
}

void managementAppPresetAppliedEvent(ManagementApp& app, PresetAppliedEvent* event)
{
    // The mask is changed when the event says it carries one; otherwise the editor keeps the mask
    // it has.
    if (event->setsGroupMask() && app.engine().presetEditor)
        app.engine().presetEditor->setGroupMask(event->groupIds());
}

// The fixtures still exist but are no longer in the group, so they are deselected and nothing else
// is cleared.
void managementAppFixturesRemovedFromGroupEvent(FixturesRemovedFromGroupEvent* event)
{
    if (HalcyteSelectionManager* const selection = HalcyteSelectionManager::get())
        selection->selectFixtures(event->getObjectIds(), SelectionManager::Deselect);
}

} // namespace

// Returning true marks an event as handled. Each static_cast relies on the type test directly
// above it, so the two must be kept together.
bool ManagementApp::event(QEvent* event)
{
    QEvent::Type const type = event->type();
    // No return here: activation refreshes the palette and then still reaches QApplication at the
    // end.
    if (type == QEvent::ApplicationActivate)
        setPalette(HalcyteStyle::makePalette());
    if (type == RunOnMainEvent::type()) {
        static_cast<RunOnMainEvent*>(event)->run();
        return true;
    }
    if (type == ObjectCreatedEvent::type()) {
        managementAppObjectCreatedEvent(*this, static_cast<ObjectCreatedEvent*>(event));
        return true;
    }
    if (type == ObjectRemovedEvent::type()) {
        managementAppObjectRemovedEvent(static_cast<ObjectRemovedEvent*>(event));
        return true;
    }
    if (type == PresetRecordedEvent::type()) {
        managementAppPresetRecordedEvent(*this, static_cast<PresetRecordedEvent*>(event));
        return true;
    }
    if (type == PresetAppliedEvent::type()) {
        managementAppPresetAppliedEvent(*this, static_cast<PresetAppliedEvent*>(event));
        return true;
    }
    if (type == FixturesRemovedFromGroupEvent::type()) {
        managementAppFixturesRemovedFromGroupEvent(static_cast<FixturesRemovedFromGroupEvent*>(event));
        return true;
    }
    // Announces fixtures that became configured; nothing more to do here.
    if (type == FixtureConnectionEvent::type())
        return true;
    if (type == applicationLaunchedEventType()) {
        applicationLaunchedEvent();
        return true;
    }
    if (type == QEvent::FileOpen) {
        QString const path = static_cast<QFileOpenEvent*>(event)->file();
        if (path.isEmpty()) {
            // A start without a file: a crashed run's edits are offered,
            // after the launch (which settles the mode) when it arrives
            // while the launch runs.
            if (!m_launched)
                m_pendingLeftoverOffer = true;
            else if (offersLeftoverRecovery())
                m_session->offerLeftoverRecovery();
            return true;
        }
        // Before the launch has finished there is no project database to
        // open it into: it waits for the end of the launch.
        if (m_launched)
            openProject(path, false);
        else
            m_pendingOpenPath = path;
        return true;
    }
    return QApplication::event(event);
}

// Each hook may consume an event by returning true, in which case the receiver never sees it. The
// popover is asked first, then the eye dropper.
bool ManagementApp::notify(QObject* receiver, QEvent* event)
{
    // Every thread with an event loop (the heartbeat's, the workers') comes
    // through here too. The hooks below read the GUI thread's objects, which
    // that thread changes and destroys without a lock: other threads' events
    // go straight on.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    // An open popover sees every event first: a click outside it, Escape, a
    // resize of its window or the hiding of its anchor closes it.
    if (Popover::notify(receiver, event))
        return true;
    if (m_engine.processorUiCore && m_engine.processorUiCore->videoFrameEyeDropper
        && m_engine.processorUiCore->videoFrameEyeDropper->tryCancel(receiver, event))
        return true;
    // The result is kept because the modifiers are cached after delivery. The receiver is not
    // touched from here on, as handling the event may have deleted it, and the window is looked up
    // afresh for the same reason.
    bool const result = QApplication::notify(receiver, event);
    if (MainWindow* const window = MainWindow::get())
        window->cacheModifiers(event);
    return result;
}

// Static, so it has to find the application itself. Edits made while no project is open are
// dropped before anything is queued.
void ManagementApp::_archiveEditCallback(unsigned int databaseId)
{
    ManagementApp* const app = instance();
    if (!app || !app->projectSession().hasCurrentProject())
        return;
    if (QThread::currentThread() == app->thread()) {
        app->archiveEditCallback(databaseId);
        return;
    }
    // Called by name, so the method's name and its unsigned int argument must match what Qt's
    // meta-object system knows.
    QMetaObject::invokeMethod(app, "archiveEditCallback", Qt::QueuedConnection, Q_ARG(unsigned int, databaseId));
}


// The database id is ignored; a completed edit in any database notifies the network load
// calculator.
void ManagementApp::archiveEditCallback(unsigned int)
{
    if (m_engine.networkLoadCalculator)
        m_engine.networkLoadCalculator->onArchiveEditComplete();
}
