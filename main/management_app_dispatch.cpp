// The change dispatch of the application object: the two handler tables, the
// transponders of the active project and the dispatchers that route every
// report of the project database to its handler on the GUI thread.

#include "management_app.h"

#include <archive/array_transponder.h>
#include <archive/object_transponder.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <QMetaObject>
#include <QThread>

namespace {

// The queued path carries the signals by these names.
void managementAppDispatchRegisterMetaTypes()
{
    // The static initialiser runs once, even if several threads arrive together, so the function
    // can be called before every queued call at little cost.
    static bool const registered = [] {
        // The string must match the type as spelled in Q_ARG below, since a queued call finds the
        // type by that name in order to copy the argument.
        qRegisterMetaType<Archive::ArrayChangeSignal>("Archive::ArrayChangeSignal");
        qRegisterMetaType<Archive::ObjectChangeSignal>("Archive::ObjectChangeSignal");
        return true;
    }();
    Q_UNUSED(registered);
}

// The table key of an object change: database 0, whatever database the
// signal names.
Archive::ObjectTag managementAppDispatchKey(Archive::ObjectChangeSignal const& signal)
{
    // The handler table is keyed with CurrentDatabase. A signal from database 3 for array 5,
    // object 0 is therefore looked up as (CurrentDatabase, 5, 0); with its own database in the key
    // it would find no row.
    return Archive::ObjectTag(Archive::CurrentDatabase, signal.arrayId, signal.objectId);
}

} // namespace

// Serves two purposes: connectTransponders creates one transponder per row, and the dispatcher
// finds the handler by array id. A new row is thus both watched and routed without further code.
// Keys must be unique, because a map keeps the first of two equal keys and drops the other.
std::map<unsigned int, ManagementApp::ArrayChangeHandler> const ManagementApp::arrayTransponderLookup = {
    {Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, &ManagementApp::onFixtureTemplateArrayChange},
    {Halcyte::FIXTURE_ARRAY_ID, &ManagementApp::onFixtureArrayChange},
    {Halcyte::GROUP_ARRAY_ID, &ManagementApp::onGroupArrayChange},
    {Halcyte::PRESET_ARRAY_ID, &ManagementApp::onPresetArrayChange},
    {Halcyte::CONTROL_ARRAY_ID, &ManagementApp::onControlArrayChange},
    {Halcyte::PANEL_ARRAY_ID, &ManagementApp::onPanelArrayChange},
    {Halcyte::VIDEO_INPUT_ARRAY_ID, &ManagementApp::onVideoInputStateArrayChange},
    {Halcyte::LAYER_ARRAY_ID, &ManagementApp::onLayerArrayChange},
    {Halcyte::IVRA_ITEMS_ARRAY_ID, &ManagementApp::onIvraItemsArrayChange},
    {Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, &ManagementApp::onFixtureTemplateStateArrayChange},
    {Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID, &ManagementApp::onOutputColorimetryArrayChange},
    {Halcyte::COLOUR_LUT_DATA_ARRAY_ID, &ManagementApp::onColourLutDataArrayChange},
    {Halcyte::SOLVENOR_PROFILES_ARRAY_ID, &ManagementApp::onSolvenorProfileArrayChange},
    {Halcyte::FRAME_STORE_METADATA_ARRAY_ID, &ManagementApp::onFrameStoreArrayChange},
    {Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID, &ManagementApp::onSpectralPreviewParamArrayChange},
};

// The same scheme for single objects, keyed by the full tag. Lookups go through
// managementAppDispatchKey, so a tag is found if its database part is CurrentDatabase.
std::map<Archive::ObjectTag, ManagementApp::ObjectChangeHandler> const ManagementApp::objectTransponderLookup = {
    {Halcyte::canvasPropertiesTag, &ManagementApp::onCanvasPropertiesChange},
    {Halcyte::videoPropertiesTag, &ManagementApp::onVideoPropertiesChange},
    {Halcyte::liveControlProfileTag, &ManagementApp::onLiveControlProfileChange},
    {Halcyte::ivraModePropertiesTag, &ManagementApp::onIvraModeDataChange},
    {Halcyte::canvasBackgroundTag, &ManagementApp::onCanvasBackgroundChange},
    {Halcyte::quibConfigurationTag, &ManagementApp::onQuibConfigurationChange},
    {Halcyte::failoverPropertiesTag, &ManagementApp::onFailoverPropertiesChange},
    {Halcyte::ipControlProfileTag, &ManagementApp::onIpControlProfileChange},
    {Halcyte::stackingPropertiesTag, &ManagementApp::onStackingPropertiesChange},
    {Halcyte::projectPropertiesTag, &ManagementApp::onProjectPropertiesChange},
    {Halcyte::testPatternPropertiesTag, &ManagementApp::onTestPatternPropertiesChange},
    {Halcyte::fallbackFrameTag, &ManagementApp::onFallbackFrameChange},
    {Halcyte::frameStoreDirectoryTag, &ManagementApp::onFrameStoreDirectoryChange},
    {Halcyte::editPresetTag, &ManagementApp::onEditPresetChange},
    {Halcyte::videoModeStateTag, &ManagementApp::onVideoModeStateChange},
    {Halcyte::configuredFixturesTag, &ManagementApp::onConfiguredFixturesChange},
    {Halcyte::panelProgressTag, &ManagementApp::onBlockProgressChange},
    {Halcyte::panelNetworkStateTag, &ManagementApp::onPanelNetworkStateChange},
    {Halcyte::videoTimingStateTag, &ManagementApp::onVideoTimingStateChange},
    {Halcyte::liveControlStateTag, &ManagementApp::onLiveControlStateChange},
    {Halcyte::ivraAdjacentFixturesTag, &ManagementApp::onIvraAdjacentFixturesChange},
    {Halcyte::ivraModeStateTag, &ManagementApp::onIvraModeStateChange},
    {Halcyte::remoteAppStateTag, &ManagementApp::onRemoteAppStateChange},
    {Halcyte::videoSnapshotStateTag, &ManagementApp::onVideoSnapshotStateChange},
    {Halcyte::videoPipelineStateTag, &ManagementApp::onVideoPipelineStateChange},
    {Halcyte::failoverNetworkStateTag, &ManagementApp::onFailoverNetworkStateChange},
    {Halcyte::graviskStateTag, &ManagementApp::onGraviskStateChange},
    {Halcyte::outputColorimetryStateTag, &ManagementApp::onOutputColorimetryStateChange},
    {Halcyte::panelOutputStateTag, &ManagementApp::onPanelOutputStateChange},
    {Halcyte::cameraStateTag, &ManagementApp::onCameraStateChange},
    {Halcyte::stackingMemberStateTag, &ManagementApp::onStackingMemberStateChange},
    {Halcyte::stackingCommunicationStateTag, &ManagementApp::onStackingCommsStateChange},
    {Halcyte::fixtureErrorsTag, &ManagementApp::onFixtureErrorsChange},
    {Halcyte::spectralPreviewUiParamsTag, &ManagementApp::onSpectralPreviewUiParamsChange},
    {Halcyte::spectralPreviewOutputTag, &ManagementApp::onSpectralPreviewOutputChange},
};

// Deleting needs the complete transponder type, which the includes of this file provide, so code
// that merely holds the pointers can do without it.
void ManagementApp::ArrayTransponderDeleter::operator()(Archive::ArrayTransponder* transponder) const
{
    delete transponder;
}

void ManagementApp::ObjectTransponderDeleter::operator()(Archive::ObjectTransponder* transponder) const
{
    delete transponder;
}

// Creates a transponder for each table row and points it at the static dispatchers. Running it
// again replaces the existing ones, so an object never has two transponders reporting the same
// change.
void ManagementApp::connectTransponders()
{
    managementAppDispatchRegisterMetaTypes();
    for (auto const& row : arrayTransponderLookup) {
        auto& slot = m_arrayTransponders[row.first];
        // Destroys the old transponder before the new one is built. With the second reset alone,
        // the new one would be constructed first and both would exist for a moment.
        slot.reset();
        slot.reset(new Archive::ArrayTransponder(row.first, Archive::CurrentDatabase));
        slot->callback = &ManagementApp::_arrayTransponderCallbackDispatcher;
        // No context is needed, as the static dispatcher finds the application through instance().
        slot->userData = nullptr;
    }
    for (auto const& row : objectTransponderLookup) {
        auto& slot = m_objectTransponders[row.first];
        slot.reset();
        // The array and object ids come from the tag, while the database is given explicitly as
        // the current one.
        slot.reset(
            new Archive::ObjectTransponder(row.first.getArrayId(), row.first.getObjId(), Archive::CurrentDatabase));
        slot->callback = &ManagementApp::_objectTransponderCallbackDispatcher;
        slot->userData = nullptr;
    }
}

// Clearing the maps destroys the transponders. Signals already queued to the GUI thread can still
// arrive afterwards; the project check in the member dispatchers deals with those.
void ManagementApp::disconnectTransponders()
{
    m_arrayTransponders.clear();
    m_objectTransponders.clear();
}

// Entry point for array changes, on whichever thread made the change. It moves the signal to the
// application's thread if needed; the member function of nearly the same name does the routing.
void ManagementApp::_arrayTransponderCallbackDispatcher(void*, Archive::ArrayChangeSignal const& signal)
{
    ManagementApp* const app = instance();
    // A change may be reported when no application object exists; it is then dropped.
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        managementAppDispatchRegisterMetaTypes();
        // The method is called by name, so it must stay known to Qt's meta-object system with
        // exactly this name and argument type; a mismatch shows up at run time, not when
        // compiling. Q_ARG's value is copied into the queued event, so the signal reference need
        // not outlive this call.
        QMetaObject::invokeMethod(app, "arrayTransponderCallbackDispatcher", Qt::QueuedConnection,
                                  Q_ARG(Archive::ArrayChangeSignal, signal));
        return;
    }
    // On the application's own thread the handler runs at once, before the code that made the
    // change continues.
    app->arrayTransponderCallbackDispatcher(signal);
}

// Does for single objects what the array version above does, with its own signal type and target
// method.
void ManagementApp::_objectTransponderCallbackDispatcher(void*, Archive::ObjectChangeSignal const& signal)
{
    ManagementApp* const app = instance();
    if (!app)
        return;
    if (QThread::currentThread() != app->thread()) {
        managementAppDispatchRegisterMetaTypes();
        QMetaObject::invokeMethod(app, "objectTransponderCallbackDispatcher", Qt::QueuedConnection,
                                  Q_ARG(Archive::ObjectChangeSignal, signal));
        return;
    }
    app->objectTransponderCallbackDispatcher(signal);
}

// Runs on the application's thread, called directly or from the event queue, and picks the handler
// by array id.
void ManagementApp::arrayTransponderCallbackDispatcher(Archive::ArrayChangeSignal signal)
{
    // The project may have been closed between queuing and delivery, and the handlers are not run
    // without one.
    if (!currentProject())
        return;
    auto const row = arrayTransponderLookup.find(signal.arrayId);
    // An array without a row is ignored.
    if (row == arrayTransponderLookup.end())
        return;
    (this->*(row->second))(signal);
}

void ManagementApp::objectTransponderCallbackDispatcher(Archive::ObjectChangeSignal signal)
{
    // The same guard against signals that arrive after their project has gone.
    if (!currentProject())
        return;
    // The signal's own database is left out of the lookup, but the handler still receives the
    // signal unchanged.
    auto const row = objectTransponderLookup.find(managementAppDispatchKey(signal));
    if (row == objectTransponderLookup.end())
        return;
    (this->*(row->second))(signal);
}
