/*
 * Drives the on-screen colour adjustment mode from the application's side. Entering and leaving
 * post events to the state machine, record the mode in the database and refresh the pixel-limit
 * warning; leaving also sends the commit or discard decision first. setIvraMode() separately
 * switches the overrides on the live-control profile and the video mode, and remembers the
 * profile's flag so that it can be put back. Copy and export request the modules' data with a
 * callback, while paste and import pass bytes the other way.
 */
#include "ivra_mode_operations.h"
#include "app_texts.h"

#include "management_app.h"

#include <appengine/files/file_picker.h>
#include <appengine/layer_cache/layer_cache.h>
#include <appengine/parts/ivra_mode_tool.h>
#include <appengine/parts/panel_osd_controller.h>
#include <appengine/parts/canvas_scene.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <archive/archive_error.h>
#include <archive/edit_context.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/notifications/notification_controller.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/ivra/ivra_adjustment_data.h>
#include <halcyte_objects/ivra/ivra_mode_state.h>
#include <halcyte_objects/live_control/live_control_profile.h>
#include <halcyte_objects/video/video_mode_state.h>
#include <os/logging.h>
#include <appengine/topology/panel_topology.h>
#include <widgets/clipboard/clipboard.h>
#include <widgets/main_window/main_window.h>

#include <QFile>
#include <QPointer>
#include <QSaveFile>

#include <functional>

namespace {

// One edit of the live objects of the mode, committed at once; the mode
// carries on whatever the database says, and a failed edit is logged.
void managementAppIvraEdit(std::function<void()> const& edit)
{
    // commit() is reached only when the edit returns normally. An archive_exception skips it and
    // ends in the log, so callers get no sign of the failure; other exception types pass through
    // to them.
    try {
        Archive::EditContext context(false, Archive::CurrentDatabase);
        edit();
        context.commit();
    } catch (Archive::archive_exception const& error) {
        Logging::_gLog(Logging::UserError, QStringLiteral("The colour adjustment mode's database edit failed: %1")
                                               .arg(QString::fromUtf8(error.what())));
    }
}

void managementAppSetIvraActive(bool active)
{
    managementAppIvraEdit([active] {
        Archive::ObjectPtr<IvraModeState> const state = Archive::getMod(Halcyte::ivraModeStateTag);
        if (state)
            state->active = active;
    });
}

// Takes the mode's tool out of the application's event filters for its
// lifetime, so that a file dialog gets its keys.
class ManagementAppIvraFilterPause
{
public:
    // With no tool, or a tool without a filter, m_filter stays null and both constructor and
    // destructor leave the application alone.
    explicit ManagementAppIvraFilterPause(ManagementApp& app)
        : m_app(app)
    {
        IvraModeTool* const tool = app.ivraMode().getIvraModeTool();
        m_filter = tool ? tool->applicationEventFilter() : nullptr;
        if (m_filter)
            app.removeEventFilter(m_filter);
    }
    ~ManagementAppIvraFilterPause()
    {
        // Qt runs the filter installed last first, so after the dialog the tool's filter comes
        // ahead of the others on the application.
        if (m_filter)
            m_app.installEventFilter(m_filter);
    }
    // A copy that died early would put the filter back while the dialog is still open.
    ManagementAppIvraFilterPause(ManagementAppIvraFilterPause const&) = delete;
    ManagementAppIvraFilterPause& operator=(ManagementAppIvraFilterPause const&) = delete;

private:
    ManagementApp& m_app;
    // The tool may go away while the dialog runs its own event loop.
    QPointer<QObject> m_filter;
};

} // namespace

IvraModeOperations::IvraModeOperations(ManagementApp& app)
    : m_app(app)
{
}

// One id for the whole run, so that every refresh finds the same notification to keep or clear.
QUuid const IvraModeOperations::patternMapOutOfSpaceId = NotificationController::createNotificationId();

IvraModeTool* IvraModeOperations::getIvraModeTool() const
{
    // The core and its scene may each be missing; callers get null and have to test for it.
    ProcessorUiCore const* const core = m_app.engine().processorUiCore.get();
    return core && core->canvasScene ? core->canvasScene->getIvraModeTool() : nullptr;
}

std::set<quint64> IvraModeOperations::associatedPanelsOnVisibleLayers() const
{
    std::set<quint64> addresses;
    // Both the layer cache and the topology are needed. Without either the result is empty, and
    // enterIvraMode() passes that empty set on.
    if (!LayerCache::exists() || !m_app.engine().panelTopology)
        return addresses;
    for (std::size_t id : make_bitvector_range(LayerCache::get()->visibleFixtures)) {
        Archive::ConstObjectPtr<Fixture> const fixture =
            Archive::get(Halcyte::FIXTURE_ARRAY_ID, unsigned(id), Archive::CurrentDatabase);
        // A visible id whose fixture is not in the database is skipped.
        if (!fixture)
            continue;
        NodeAddress const address = fixture->address();
        if (m_app.engine().panelTopology->panelForNodeAddress(address) != PanelTopology::none)
            addresses.insert(address);
    }
    return addresses;
}

void IvraModeOperations::enterIvraMode()
{
    // The core's parts are optional: without them the state machine and the panels' displays are
    // left out, but the database flag and the warning are still brought up to date.
    if (m_app.engine().processorUiCore && m_app.engine().processorUiCore->stateMachine)
        m_app.engine().processorUiCore->stateMachine->postEvent(new QEvent(EnterIvraModeEventType));
    if (m_app.engine().processorUiCore && m_app.engine().processorUiCore->panelOsdController)
        m_app.engine().processorUiCore->panelOsdController->setOsdDisabledOnAssociatedPanels(
            associatedPanelsOnVisibleLayers());
    managementAppSetIvraActive(true);
    // The new state is passed in rather than read back, because the edit before it may have failed
    // with no more than a log entry.
    refreshIvraStateNotification(true);
}

void IvraModeOperations::exitIvraMode(bool commit, QString const& reason)
{
    // An empty reason leaves without asking. With a reason, a refusal returns before anything has
    // been sent or changed, so the mode simply goes on; when there is no tool to ask, the exit
    // proceeds.
    if (!reason.isEmpty()) {
        if (IvraModeTool* const tool = getIvraModeTool()) {
            if (!tool->exitIvraMode(reason))
                return;
        }
    }
    IvraFinaliseAdjustmentData data;
    data.commit = commit;
    m_app.sendIvraFinaliseAdjustmentEvent(data);
    if (m_app.engine().processorUiCore && m_app.engine().processorUiCore->stateMachine)
        m_app.engine().processorUiCore->stateMachine->postEvent(new QEvent(ExitIvraModeEventType));
    managementAppSetIvraActive(false);
    refreshIvraStateNotification(false);
}

void IvraModeOperations::commitIvraMode()
{
    // The text is the question put to the user. Discarding takes the same path and differs only in
    // its question and in the false flag.
    exitIvraMode(true, managementAppText(
                           "Commit On-Screen Colour Adjustment Mode changes? This action cannot be undone."));
}

void IvraModeOperations::discardIvraMode()
{
    exitIvraMode(false, managementAppText(
                            "Discard On-Screen Colour Adjustment Mode changes? This action cannot be undone."));
}

void IvraModeOperations::setIvraMode(bool on)
{
    managementAppIvraEdit([this, on] {
        Archive::ConstObjectPtr<LiveControlProfile> const existing = Archive::get(Halcyte::liveControlProfileTag);
        if (!existing)
            return;
        Archive::ObjectPtr<LiveControlProfile> const profile = Archive::getMod(Halcyte::liveControlProfileTag);
        // Saved only when the overrides go on, so applying them twice keeps
        // the flag from before the first.
        if (on) {
            // With the profile enabled, a first switch-on saves true and writes false. A second
            // one finds m_overridesApplied set and keeps the saved true, so switching off restores
            // true and not the overridden false.
            if (!m_overridesApplied)
                m_savedLiveControlEnabled = profile->enabled;
            profile->enabled = false;
        } else {
            profile->enabled = m_savedLiveControlEnabled;
        }
    });
    // Updated after the edit, which needs the old value to tell a first switch-on from a repeated
    // one.
    m_overridesApplied = on;
    emit m_app.pressIvraVideoButton(!on);
    Archive::ConstObjectPtr<VideoModeState> const mode = Archive::get(Halcyte::videoModeStateTag);
    // Written only when the flag differs, so a repeated call makes no second edit.
    if (mode && mode->ivraModeEnabled != on) {
        managementAppIvraEdit([on] {
            Archive::ObjectPtr<VideoModeState> const modifiable = Archive::getMod(Halcyte::videoModeStateTag);
            if (modifiable)
                modifiable->ivraModeEnabled = on;
        });
    }
}

void IvraModeOperations::refreshIvraStateNotification(bool active)
{
    Archive::ConstObjectPtr<IvraModeState> const state = Archive::get(Halcyte::ivraModeStateTag);
    bool const limitExceeded = state && state->patternMapFull;
    bool const exists = NotificationController::exists(patternMapOutOfSpaceId);
    if (active && limitExceeded) {
        // The warning is already up; returning here keeps repeated refreshes from raising it
        // again.
        if (exists)
            return;
        Notification notification;
        // The text is given as a function, so it is translated when it is asked for and not when
        // the warning is raised.
        notification.text = [] {
            return managementAppText("Exceeded maximum number of visible pixels. Use layers to keep visible "
                                         "pixels less than 2073600.");
        };
        notification.type = Notification::Error;
        notification.flags = 5;
        NotificationController::notify(notification, patternMapOutOfSpaceId);
    } else if (exists) {
        NotificationController::clear(patternMapOutOfSpaceId);
    }
}

void IvraModeOperations::copyIvra()
{
    m_app.getIvraParameterData(&Clipboard::setIvraData);
}

void IvraModeOperations::pasteIvra()
{
    m_app.applyParameterDataToModules(Clipboard::getIvraData());
}

void IvraModeOperations::exportIvra()
{
    // The callback is a static function and carries no object, which is why exportIvraData() looks
    // the application up again.
    m_app.getIvraParameterData(&IvraModeOperations::exportIvraData);
}

void IvraModeOperations::exportIvraData(QByteArray const& data)
{
    ManagementApp* const app = ManagementApp::instance();
    if (!app)
        return;
    // Declared outside the block below so that it lasts until the file has been written.
    boost::shared_ptr<MountGuard> guard;
    FilePicker::Result result = FilePicker::Cancelled;
    QString path;
    {
        // The inner block ends the pause as soon as the dialog closes; the tool's filter is back
        // before any message is posted.
        ManagementAppIvraFilterPause const pause(*app);
        path = FilePicker::browseForSavePath(MainWindow::get(), managementAppText("Export IVRA settings"),
                                             managementAppText("IVRA files"), QStringLiteral("ivra"), QString(),
                                             QStringLiteral("File/LastIvraSettings"), &guard, &result);
    }
    if (result != FilePicker::PathChosen || path.isEmpty())
        return;
    QString const caption = managementAppText("Error exporting IVRA Settings", "Dialog caption");
    // Written beside the target and moved over it only when whole, so a
    // failed write never leaves a truncated file behind or passes silently.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        app->postMessage(caption, managementAppText("Failed to open %1", "Dialog texty").arg(path));
        return;
    }
    // A short write skips commit(), and QSaveFile then drops its temporary file and leaves an
    // existing target as it was.
    if (file.write(data) != data.size() || !file.commit())
        app->postMessage(caption, managementAppText("Failed to write %1", "Dialog texty").arg(path));
}

void IvraModeOperations::importIvra()
{
    boost::shared_ptr<MountGuard> guard;
    QString path;
    {
        ManagementAppIvraFilterPause const pause(m_app);
        path = FilePicker::browseForIvraSettings(MainWindow::get(), &guard);
    }
    // The picker is given no result variable here, so an empty path alone means that nothing was
    // chosen.
    if (path.isEmpty())
        return;
    QString const caption = managementAppText("Error importing IVRA Settings", "Dialog caption");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_app.postMessage(caption, managementAppText("Failed to open %1", "Dialog text").arg(path));
        return;
    }
    QByteArray const data = file.readAll();
    // An empty file and a read that yields nothing look the same here and get the same message.
    if (data.isEmpty()) {
        m_app.postMessage(caption, managementAppText("%1 does not contain valid IVRA data", "Dialog text").arg(path));
        return;
    }
    m_app.applyParameterDataToModules(data);
}
