// The two handler tables, the transponders of the active project and the
// dispatchers that route every report of the project database to its
// handler on the application's thread.

#include "project_change_dispatch.h"

#include <main/project/project_session.h>

#include "management_app.h"

#include <archive/array_transponder.h>
#include <archive/object_transponder.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <os/happens_before.h>

#include <QMetaObject>
#include <QThread>

#include <functional>

namespace {

// The queued path carries the signals by these names.
void projectChangeDispatchRegisterMetaTypes()
{
    // A function-local static is initialised once, even when several threads arrive together. That
    // matters because connect() and the callbacks call this from different threads.
    static bool const registered = [] {
        qRegisterMetaType<Archive::ArrayChangeSignal>("Archive::ArrayChangeSignal");
        qRegisterMetaType<Archive::ObjectChangeSignal>("Archive::ObjectChangeSignal");
        return true;
    }();
    Q_UNUSED(registered);
}

// The table key of an object change: database 0, whatever database the
// signal names.
Archive::ObjectTag projectChangeDispatchKey(Archive::ObjectChangeSignal const& signal)
{
    // The rows are keyed with database 0, so the signal's own database must not enter the key: a
    // change of object 9 in array 5 reported for database 2 is looked up as (0, 5, 9). With the
    // original database in the key the lookup would miss the row and the change would be dropped.
    return Archive::ObjectTag(Archive::CurrentDatabase, signal.arrayId, signal.objectId);
}

using ProjectChangeDispatchArrayHandler = std::function<void(ProjectChangeDispatch&, Archive::ArrayChangeSignal const&)>;
using ProjectChangeDispatchObjectHandler = std::function<void(ProjectChangeDispatch&, Archive::ObjectChangeSignal const&)>;

// Array id to handler; object tag (database 0) to handler. The handlers the
// mode replaces are the application object's own virtual ones.
std::map<unsigned int, ProjectChangeDispatchArrayHandler> const projectChangeDispatchArrays = {
    {Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, &ProjectChangeDispatch::onFixtureTemplateArrayChange},
    {Halcyte::FIXTURE_ARRAY_ID, &ProjectChangeDispatch::onFixtureArrayChange},
    {Halcyte::GROUP_ARRAY_ID, &ProjectChangeDispatch::onGroupArrayChange},
    {Halcyte::PRESET_ARRAY_ID, &ProjectChangeDispatch::onPresetArrayChange},
    {Halcyte::CONTROL_ARRAY_ID, &ProjectChangeDispatch::onControlArrayChange},
    {Halcyte::PANEL_ARRAY_ID, &ProjectChangeDispatch::onPanelArrayChange},
    {Halcyte::VIDEO_INPUT_ARRAY_ID, &ProjectChangeDispatch::onVideoInputStateArrayChange},
    {Halcyte::LAYER_ARRAY_ID, &ProjectChangeDispatch::onLayerArrayChange},
    {Halcyte::IVRA_ITEMS_ARRAY_ID, &ProjectChangeDispatch::onIvraItemsArrayChange},
    {Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, &ProjectChangeDispatch::onFixtureTemplateStateArrayChange},
    {Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID, &ProjectChangeDispatch::onOutputColorimetryArrayChange},
    {Halcyte::COLOUR_LUT_DATA_ARRAY_ID, &ProjectChangeDispatch::onColourLutDataArrayChange},
    {Halcyte::SOLVENOR_PROFILES_ARRAY_ID, &ProjectChangeDispatch::onSolvenorProfileArrayChange},
    {Halcyte::FRAME_STORE_METADATA_ARRAY_ID, &ProjectChangeDispatch::onFrameStoreArrayChange},
    {Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID, &ProjectChangeDispatch::onSpectralPreviewParamArrayChange},
};

// A pointer to a member function and a lambda fit the same std::function type: the member is
// invoked on the first argument, the dispatch itself. The lambdas go through app() instead, so
// that an override in the application's class is reached. A new row needs no other registration,
// since connect() makes its transponders from this table.
std::map<Archive::ObjectTag, ProjectChangeDispatchObjectHandler> const projectChangeDispatchObjects = {
    {Halcyte::canvasPropertiesTag, &ProjectChangeDispatch::onCanvasPropertiesChange},
    {Halcyte::videoPropertiesTag,
     [](ProjectChangeDispatch& d, Archive::ObjectChangeSignal const& s) { d.app().onVideoPropertiesChange(s); }},
    {Halcyte::liveControlProfileTag, &ProjectChangeDispatch::onLiveControlProfileChange},
    {Halcyte::ivraModePropertiesTag, &ProjectChangeDispatch::onIvraModeDataChange},
    {Halcyte::canvasBackgroundTag, &ProjectChangeDispatch::onCanvasBackgroundChange},
    {Halcyte::quibConfigurationTag, &ProjectChangeDispatch::onQuibConfigurationChange},
    {Halcyte::failoverPropertiesTag, &ProjectChangeDispatch::onFailoverPropertiesChange},
    {Halcyte::ipControlProfileTag, &ProjectChangeDispatch::onIpControlProfileChange},
    {Halcyte::stackingPropertiesTag, &ProjectChangeDispatch::onStackingPropertiesChange},
    {Halcyte::projectPropertiesTag,
     [](ProjectChangeDispatch& d, Archive::ObjectChangeSignal const& s) { d.app().onProjectPropertiesChange(s); }},
    {Halcyte::testPatternPropertiesTag, &ProjectChangeDispatch::onTestPatternPropertiesChange},
    {Halcyte::fallbackFrameTag, &ProjectChangeDispatch::onFallbackFrameChange},
    {Halcyte::frameStoreDirectoryTag, &ProjectChangeDispatch::onFrameStoreDirectoryChange},
    {Halcyte::editPresetTag, &ProjectChangeDispatch::onEditPresetChange},
    {Halcyte::videoModeStateTag, &ProjectChangeDispatch::onVideoModeStateChange},
    {Halcyte::configuredFixturesTag, &ProjectChangeDispatch::onConfiguredFixturesChange},
    {Halcyte::panelProgressTag, &ProjectChangeDispatch::onBlockProgressChange},
    {Halcyte::panelNetworkStateTag, &ProjectChangeDispatch::onPanelNetworkStateChange},
    {Halcyte::videoTimingStateTag, &ProjectChangeDispatch::onVideoTimingStateChange},
    {Halcyte::liveControlStateTag, &ProjectChangeDispatch::onLiveControlStateChange},
    {Halcyte::ivraAdjacentFixturesTag, &ProjectChangeDispatch::onIvraAdjacentFixturesChange},
    {Halcyte::ivraModeStateTag, &ProjectChangeDispatch::onIvraModeStateChange},
    {Halcyte::remoteAppStateTag,
     [](ProjectChangeDispatch& d, Archive::ObjectChangeSignal const& s) { d.app().onRemoteAppStateChange(s); }},
    {Halcyte::videoSnapshotStateTag, &ProjectChangeDispatch::onVideoSnapshotStateChange},
    {Halcyte::videoPipelineStateTag, &ProjectChangeDispatch::onVideoPipelineStateChange},
    {Halcyte::failoverNetworkStateTag, &ProjectChangeDispatch::onFailoverNetworkStateChange},
    {Halcyte::graviskStateTag, &ProjectChangeDispatch::onGraviskStateChange},
    {Halcyte::outputColorimetryStateTag, &ProjectChangeDispatch::onOutputColorimetryStateChange},
    {Halcyte::panelOutputStateTag, &ProjectChangeDispatch::onPanelOutputStateChange},
    {Halcyte::cameraStateTag, &ProjectChangeDispatch::onCameraStateChange},
    {Halcyte::stackingMemberStateTag, &ProjectChangeDispatch::onStackingMemberStateChange},
    {Halcyte::stackingCommunicationStateTag, &ProjectChangeDispatch::onStackingCommsStateChange},
    {Halcyte::fixtureErrorsTag, &ProjectChangeDispatch::onFixtureErrorsChange},
    {Halcyte::spectralPreviewUiParamsTag, &ProjectChangeDispatch::onSpectralPreviewUiParamsChange},
    {Halcyte::spectralPreviewOutputTag, &ProjectChangeDispatch::onSpectralPreviewOutputChange},
};

} // namespace

// Makes no transponders yet; nothing is reported until connect() has run.
ProjectChangeDispatch::ProjectChangeDispatch(ManagementApp& app)
    : m_app(app)
{
}

// Destroying the two maps deletes the remaining transponders, so a preceding disconnect() is not
// required.
ProjectChangeDispatch::~ProjectChangeDispatch() = default;

// The header only forward-declares the transponder types. The deletion has to be compiled here,
// where the full type is known, so that its destructor runs.
void ProjectChangeDispatch::ArrayTransponderDeleter::operator()(Archive::ArrayTransponder* transponder) const
{
    delete transponder;
}

void ProjectChangeDispatch::ObjectTransponderDeleter::operator()(Archive::ObjectTransponder* transponder) const
{
    delete transponder;
}

// Can be called again without a disconnect() in between: each slot is found or inserted by its
// key, so the maps keep one entry per table row and the old transponders are replaced.
void ProjectChangeDispatch::connect()
{
    projectChangeDispatchRegisterMetaTypes();
    for (auto const& row : projectChangeDispatchArrays) {
        auto& slot = m_arrayTransponders[row.first];
        // Emptied first so that the old transponder is gone before the new one for the same array
        // is constructed. A single reset(new ...) would construct the new one while the old one
        // still existed.
        slot.reset();
        slot.reset(new Archive::ArrayTransponder(row.first, Archive::CurrentDatabase));
        // The callback is a static function without a context pointer; it finds the dispatch
        // through the application instance when a report arrives.
        slot->callback = &ProjectChangeDispatch::arrayCallback;
        slot->userData = nullptr;
    }
    for (auto const& row : projectChangeDispatchObjects) {
        auto& slot = m_objectTransponders[row.first];
        slot.reset();
        // The row's tag supplies only the array and object ids; the database is given separately,
        // as for the arrays above.
        slot.reset(
            new Archive::ObjectTransponder(row.first.getArrayId(), row.first.getObjId(), Archive::CurrentDatabase));
        slot->callback = &ProjectChangeDispatch::objectCallback;
        slot->userData = nullptr;
    }
}

// Stops new reports, but does not withdraw calls already queued on the application object. Those
// still run later and meet the project check in dispatch().
void ProjectChangeDispatch::disconnect()
{
    m_arrayTransponders.clear();
    m_objectTransponders.clear();
}

void ProjectChangeDispatch::arrayCallback(void*, Archive::ArrayChangeSignal const& signal)
{
    // Looked up on every report, since the callback holds no pointer of its own. Without an
    // application object the report is dropped.
    ManagementApp* const app = ManagementApp::instance();
    if (!app)
        return;
    // On the application's thread the handler runs before this callback returns. From another
    // thread it runs only when the event loop gets to it, so a direct report can be handled ahead
    // of one queued earlier.
    if (QThread::currentThread() != app->thread()) {
        projectChangeDispatchRegisterMetaTypes();
        // The call carries its own copy of the signal and is posted to the
        // application object: Qt drops it if that object is gone first. The
        // copy is made on the synchronisation thread and read on the GUI
        // thread, handed over inside Qt's event queue (marked for the
        // thread checker).
        QMetaObject::invokeMethod(
            app, HappensBefore::handedOver([app, signal] { app->projectChangeDispatch().dispatch(signal); }),
            Qt::QueuedConnection);
        return;
    }
    app->projectChangeDispatch().dispatch(signal);
}

// Takes the same two paths as arrayCallback(); the type of the captured signal selects the other
// dispatch() overload.
void ProjectChangeDispatch::objectCallback(void*, Archive::ObjectChangeSignal const& signal)
{
    ManagementApp* const app = ManagementApp::instance();
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        projectChangeDispatchRegisterMetaTypes();
        // Handed over as array changes are (arrayCallback).
        QMetaObject::invokeMethod(
            app, HappensBefore::handedOver([app, signal] { app->projectChangeDispatch().dispatch(signal); }),
            Qt::QueuedConnection);
        return;
    }
    app->projectChangeDispatch().dispatch(signal);
}

void ProjectChangeDispatch::dispatch(Archive::ArrayChangeSignal const& signal)
{
    // Checked when the report is handled, not when it was made, so a queued report whose project
    // has closed in the meantime, with no other one current, reaches no handler.
    if (!m_app.projectSession().currentProject())
        return;
    auto const row = projectChangeDispatchArrays.find(signal.arrayId);
    if (row == projectChangeDispatchArrays.end())
        return;
    // The handler runs synchronously, and the signal is passed by reference: it is valid only
    // until this call returns. A handler that defers work must copy what it needs.
    row->second(*this, signal);
}

void ProjectChangeDispatch::dispatch(Archive::ObjectChangeSignal const& signal)
{
    if (!m_app.projectSession().currentProject())
        return;
    // Looked up by the normalised key, not by the signal's own tag; the handler still receives the
    // signal unchanged, with the database it names.
    auto const row = projectChangeDispatchObjects.find(projectChangeDispatchKey(signal));
    if (row == projectChangeDispatchObjects.end())
        return;
    row->second(*this, signal);
}
