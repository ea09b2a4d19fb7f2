/*
 * Owns the interface models that are common to the processor families and passes the project's
 * events on to them. The constructor makes the shared models once, in dependency order, and enters
 * some of them in a table by property id, through which generic callers read values. After that
 * each public handler tests a model for null and forwards the change, and several end in an
 * Internal hook that a family can override. Stage models such as blackout, freeze or fallback
 * frame are not made here, so their handlers do nothing until a family has set them. A handler
 * runs its calls directly, one after the other, so their order is the order in which models learn
 * of a change.
 */
#include "platform_configuration.h"

#include <halcyte_objects/data_model/project_arrays.h>
#include <appengine/notifications/email_settings_model.h>

#include <models/canvas/genlock_frame_rate_model.h>
#include <models/canvas/genlock_frame_rate_proxy_model.h>
#include <models/colour_space/gravisk_gamut_triangles_layer_model.h>
#include <models/colour_space/input_colour_space_property_model.h>
#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/colour_space/output_colour_space_property_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>
#include <models/live_control/live_control_profile_model.h>
#include <models/live_control/live_control_profile_property_model.h>
#include <models/errors/combined_panel_error_model.h>
#include <models/errors/fixture_error_model.h>
#include <models/errors/panel_error_model.h>
#include <models/frames/frame_property_model.h>
#include <models/panels/panel_filter_model.h>
#include <models/panels/panel_model.h>
#include <models/panels/panel_property_model.h>
#include <models/panels/parameter_model.h>
#include <models/panels/panel_selection_model.h>
#include <models/frames/frame_store_model.h>
#include <models/frames/frame_user_number_model.h>
#include <models/project/canvas_property_model.h>
#include <models/project/fixture_property_model.h>
#include <models/project/group_property_model.h>
#include <models/project/group_proxy_property_model.h>
#include <models/project/layer_property_model.h>
#include <models/project/overrides_property_model.h>
#include <models/fixture_types/fixture_template_model.h>
#include <models/project/preset_property_model.h>
#include <models/stages/blackout_property_model.h>
#include <models/colour_stages/colour_override_property_model.h>
#include <models/colour_stages/colour_override_proxy_property_model.h>
#include <models/colour_stages/system_colour_property_model.h>
#include <models/colour_stages/system_colour_proxy_property_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/freeze_property_model.h>
#include <models/output/output_property_model.h>
#include <models/stages/video_input_property_model.h>
#include <models/video_input/video_input_model.h>
#include <models/video_input/video_input_proxy_model.h>
#include <models/video_input/video_input_selection_model.h>
#include <models/test_patterns/test_pattern_model.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/mask_rect_constrainer.h>
#include <models/canvas/geometry/viewport_rect_constrainer.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <commands/frames/frame_snapshot_operations.h>

#include <appengine/topology/panel_topology.h>

#include "network_topology_scene_hooks.h"

#include <commands/object_created_event.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>
#include <models/presets/preset_editor.h>
#include <appengine/parts/support_tracker.h>

#include <os/debug.h>

#include <QRect>
#include <QSize>

#include <utility>

// The engine is kept by reference and has to outlive the configuration; the definition is shared.
// Whether shared models exist is settled here once: the flag is read from the constructor
// argument, and no other function in this file calls createSharedModels().
PlatformConfiguration::PlatformConfiguration(bool offline, bool hardwareInitAllowsProjectOpen, HalcyteAppEngine& engine,
                                             std::shared_ptr<PlatformDefinition> definition, QObject* parent)
    : QObject(parent)
    , m_offline(offline)
    , m_projectOpenAllowed(hardwareInitAllowsProjectOpen)
    , m_engine(engine)
    , m_definition(std::move(definition))
{
    // platform(), createSharedModels() and onProjectOpened() dereference the definition without a
    // test of their own, so a null one is reported as fatal before anything else happens.
    if (!m_definition)
        _gFatalError("Assert: 'pPlatformDefinition' is FALSE", 78, "platform_configurations/platform_configuration");
    // Comes before the early return below, so that a configuration that may not open projects
    // still offers the e-mail settings. Without notification settings in the engine there is no
    // such model.
    if (m_engine.notificationsSettings)
        m_emailSettingsModel = new EmailSettingsModel(*m_engine.notificationsSettings, this);
    // With projects not allowed, the shared models stay unmade and nothing is registered by the
    // base. The handlers further down rely on their null tests to get through this state.
    if (!m_projectOpenAllowed)
        return;
    createSharedModels();
}

// The models are QObject children of the configuration and need no delete here. QObject's
// destructor removes them after the members of this class are gone, so the destructor of a child
// must not reach back into the configuration.
PlatformConfiguration::~PlatformConfiguration() = default;

// Runs inside the base constructor, when the family part of the object does not exist yet. A model
// or scene that receives *this here may keep the reference, but a virtual call made through it
// during construction would not reach a family's override. The models get this as their parent,
// which settles their lifetime.
void PlatformConfiguration::createSharedModels()
{
    // In the order the models depend on each other; the models of other
    // parts of the program join here as those parts are built.
    m_viewportConstrainer = new ViewportRectConstrainer(this);
    // Starts with an invalid QSize and a null QRect, because no project is known yet;
    // onProjectOpened() later gives the constrainer the platform definition, and canvas and edit
    // preset changes follow from their handlers.
    m_activeAreaConstrainer = new ActiveAreaRectConstrainer(AspectRatioLock(0), QSize(), true, QRect(), this);
    m_maskConstrainer = new MaskRectConstrainer(this);
    // The layer actions follow the editing states when the interface core has its state machine.
    StateMachine* const stateMachine =
        m_engine.processorUiCore ? m_engine.processorUiCore->stateMachine.get() : nullptr;
    // The state machine is passed by reference and remains owned by the interface core. Either
    // constructor yields a layer model, so later code need not know whether an interface core was
    // present.
    m_layerPropertyModel =
        stateMachine ? new LayerPropertyModel(*stateMachine, this) : new LayerPropertyModel(this);
    m_fixtureTemplateModel = new FixtureTemplateModel(this);
    m_videoInputModels.create(this);
    // Has to precede the two registrations below, which read the models this call makes. The same
    // holds for the project property models and their registrations further down.
    m_colourSpaceModels.create(*m_definition, this);
    registerProperty(PropertyId::InputColourSpace, m_colourSpaceModels.inputColourSpaceModel());
    registerProperty(PropertyId::OutputColourSpace, m_colourSpaceModels.outputColourSpaceModel());
    m_liveControlProfileModel = new LiveControlProfileModel(this);
    m_fixtureErrorModel = new FixtureErrorModel(this);
    m_panelErrorModel = new PanelErrorModel(this);
    // Takes the two error models as its sources, so both have to exist before it. The order of
    // these three also matters when a project opens or closes.
    m_combinedPanelErrorModel = new CombinedPanelErrorModel(m_panelErrorModel, m_fixtureErrorModel, this);
    // PanelModel takes the topology by reference, so without one the whole chain is left out: the
    // filter model is built on the panel model, and the selection model on the filter model. Their
    // handlers then find null pointers.
    if (m_engine.panelTopology) {
        m_panelModel = new PanelModel(*this, *m_engine.panelTopology, this);
        m_panelFilterModel = new PanelFilterModel(m_panelModel, this);
        m_panelSelectionModel = new PanelSelectionModel(m_panelFilterModel, this);
    }
    // The offline flag and the definition are passed on here, and again to the frame property
    // model each time a project opens.
    m_frameModels.create(m_offline, m_definition, this);
    m_projectPropertyModels.create(m_offline, m_engine, this);
    registerProperty(PropertyId::Fixture, m_projectPropertyModels.fixturePropertyModel());
    // The proxy is what callers reach under the group id, while the group property model behind
    // the same container gets the array and canvas changes directly.
    registerProperty(PropertyId::Group, m_projectPropertyModels.groupProxyPropertyModel());
    registerProperty(PropertyId::Preset, m_projectPropertyModels.presetPropertyModel());
    registerProperty(PropertyId::Canvas, m_projectPropertyModels.canvasPropertyModel());
    // These two models can be missing. Leaving them out of the table, instead of entering a null
    // pointer, makes supportsProperty() answer false for their ids.
    if (OverridesPropertyModel* const overrides = m_projectPropertyModels.overridesPropertyModel())
        registerProperty(PropertyId::Override, overrides);
    // As with the group, the table gets the proxy and not the colour override model itself.
    if (ColourOverrideProxyPropertyModel* const colourOverrides = m_projectPropertyModels.colourOverrideProxyModel())
        registerProperty(PropertyId::ColourOverride, colourOverrides);
    // Needs no topology, unlike the panel property model below, so parameters are available even
    // where panels are not.
    m_parameterModel = new ParameterModel(this);
    if (m_engine.panelTopology) {
        m_panelPropertyModel = new PanelPropertyModel(*this, *m_engine.panelTopology, this);
        registerProperty(PropertyId::Panel, m_panelPropertyModel);
    }
    // The scene draws what the topology and the redundancy monitor know.
    if (m_engine.panelTopology && m_engine.redundancyErrorMonitor)
        m_networkTopologyScene = NetworkTopologySceneHooks::create(*this, this);
}

// Null when the topology or the redundancy monitor was missing at construction, when no factory
// was installed by then, or when the factory made no scene. A factory installed later does not
// change this for an existing configuration.
QGraphicsScene* PlatformConfiguration::networkTopologyScene() const
{
    return m_networkTopologyScene ? m_networkTopologyScene->graphicsScene() : nullptr;
}

// The base knows no video inputs. With this answer setVideoThumbnail() and setHistogramData() drop
// what they are given, until a family overrides the lookup and returns a model for the key.
VideoInputPropertyModel* PlatformConfiguration::getVideoInputPropertyModel(VideoInputKey const&)
{
    return nullptr;
}

// Passes both sets unchanged to every receiver, so a model has to pick out the ids that concern
// it. Deselected and selected ids travel in one call, which lets a receiver move from the old
// selection to the new one without a state in between.
void PlatformConfiguration::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    if (m_layerPropertyModel)
        m_layerPropertyModel->handleSelectionChange(deselected, selected);
    if (m_projectPropertyModels.overridesPropertyModel())
        m_projectPropertyModels.overridesPropertyModel()->handleSelectionChange(deselected, selected);
    if (m_projectPropertyModels.colourOverrideModel())
        m_projectPropertyModels.colourOverrideModel()->handleSelectionChange(deselected, selected);
    // The proxy is told separately, after the model it stands beside; the group model and its
    // proxy further down are handled in the same order.
    if (m_projectPropertyModels.colourOverrideProxyModel())
        m_projectPropertyModels.colourOverrideProxyModel()->handleSelectionChange(deselected, selected);
    if (m_videoInputModels.videoInputSelectionModel())
        m_videoInputModels.videoInputSelectionModel()->handleSelectionChange(deselected, selected);
    if (m_colourSpaceModels.inputTargetsLayerModel())
        m_colourSpaceModels.inputTargetsLayerModel()->handleSelectionChange(deselected, selected);
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->handleSelectionChange(deselected, selected);
    if (m_colourSpaceModels.gamutTrianglesLayerModel())
        m_colourSpaceModels.gamutTrianglesLayerModel()->handleSelectionChange(deselected, selected);
    // Exists only if the engine had a panel topology at construction, as does the panel property
    // model below.
    if (m_panelSelectionModel)
        m_panelSelectionModel->handleSelectionChange(deselected, selected);
    if (m_colourSpaceModels.inputColourSpaceModel())
        m_colourSpaceModels.inputColourSpaceModel()->handleSelectionChange(deselected, selected);
    if (m_colourSpaceModels.outputColourSpaceModel())
        m_colourSpaceModels.outputColourSpaceModel()->handleSelectionChange(deselected, selected);
    if (m_projectPropertyModels.fixturePropertyModel())
        m_projectPropertyModels.fixturePropertyModel()->handleSelectionChange(deselected, selected);
    if (m_projectPropertyModels.groupPropertyModel())
        m_projectPropertyModels.groupPropertyModel()->handleSelectionChange(deselected, selected);
    if (m_projectPropertyModels.groupProxyPropertyModel())
        m_projectPropertyModels.groupProxyPropertyModel()->handleSelectionChange(deselected, selected);
    if (m_projectPropertyModels.presetPropertyModel())
        m_projectPropertyModels.presetPropertyModel()->handleSelectionChange(deselected, selected);
    if (m_parameterModel)
        m_parameterModel->handleSelectionChange(deselected, selected);
    if (m_panelPropertyModel)
        m_panelPropertyModel->handleSelectionChange(deselected, selected);
    // The scene comes last, when the models above have already taken over the new selection.
    if (m_networkTopologyScene)
        m_networkTopologyScene->handleSelectionChange(deselected, selected);
}

// No colour curves in the base; a caller has to expect null unless the family provides a model.
ColourCurveModel* PlatformConfiguration::getColourCurveModel()
{
    return nullptr;
}

// Refreshes texts after a change of language: first the models in the property table, then the
// status model if the table did not hold it, and finally the shared models that are kept outside
// the table.
void PlatformConfiguration::retranslate()
{
    // The base made no shared models in this case, and the function leaves before it looks at the
    // table or the status model.
    if (!m_projectOpenAllowed)
        return;
    // Keeps the status model from being retranslated twice. If it is registered, say as the third
    // of five entries, the flag turns true there, the || holds it true for the last two, and the
    // separate call after the loop is skipped. If it is not registered, the flag stays false and
    // that call gives it its one turn.
    bool statusModelDone = false;
    for (auto const& [id, model] : m_properties) {
        Q_UNUSED(id)
        if (model)
            model->retranslate();
        // Tests the entry for null before comparing, because a null entry would otherwise equal a
        // status model that is itself null and count as done.
        statusModelDone = statusModelDone || (model && model == m_processorStatusModel);
    }
    // A status model that is also in the table has had its turn already.
    if (m_processorStatusModel && !statusModelDone)
        m_processorStatusModel->retranslate();
    // createSharedModels() does not register the models from here on, so the loop above has not
    // reached them through the base's own entries. A new shared model with translated text has to
    // be either registered or added to this list.
    if (m_videoInputModels.videoInputModel())
        m_videoInputModels.videoInputModel()->retranslate();
    if (m_frameModels.frameStoreModel())
        m_frameModels.frameStoreModel()->retranslate();
    if (m_frameModels.framePropertyModel())
        m_frameModels.framePropertyModel()->retranslate();
    if (m_frameModels.testPatternModel())
        m_frameModels.testPatternModel()->retranslate();
    if (m_panelModel)
        m_panelModel->retranslate();
    if (m_parameterModel)
        m_parameterModel->retranslate();
}

// Null means that the input has no tile; pipelineTileGroupOf() leaves such a pointer out of a
// group, so callers can pass the result straight on.
PipelineTile* PlatformConfiguration::getVideoInputTile(VideoInputKey const&)
{
    return nullptr;
}

// The table stores the pointer without taking ownership. Registering an id a second time replaces
// the entry, so a family can put its own model under an id the base has used; the earlier model is
// not deleted and still gets the changes that handlers send through their own pointers.
void PlatformConfiguration::registerProperty(PropertyId id, AbstractPropertyModel* model)
{
    m_properties[id] = model;
}

// Looks for an entry, not for a model: an id registered with a null pointer counts as supported.
// That is why optional models are tested before they are registered.
bool PlatformConfiguration::supportsProperty(PropertyId id) const
{
    return m_properties.count(id) != 0;
}

// An invalid QVariant stands for a missing model, so callers can ask for any id without checking
// supportsProperty() first. With a model present, the answer for an unknown property number is the
// model's own.
QVariant PlatformConfiguration::getPropertyValue(PropertyId id, int property) const
{
    AbstractPropertyModel const* const model = getPropertyModel(id);
    return model ? model->value(property) : QVariant();
}

// Needs no null test, since the constructor has already insisted on a definition.
Platform PlatformConfiguration::platform() const
{
    return m_definition->getPlatform();
}

// Opens the models one after the other and the family's part last. Models that depend on the
// platform get the definition with the call, the others open without it. The engine argument is
// not used, as the configuration keeps its own reference. The parameter model has no call here; it
// is fed by the fixture, panel and configured fixture changes.
void PlatformConfiguration::onProjectOpened(HalcyteAppEngine const&)
{
    if (m_layerPropertyModel)
        m_layerPropertyModel->onProjectOpened();
    if (m_projectPropertyModels.overridesPropertyModel())
        m_projectPropertyModels.overridesPropertyModel()->onProjectOpened(*m_definition);
    if (m_projectPropertyModels.colourOverrideModel())
        m_projectPropertyModels.colourOverrideModel()->onProjectOpened();
    if (m_projectPropertyModels.colourOverrideProxyModel())
        m_projectPropertyModels.colourOverrideProxyModel()->onProjectOpened();
    if (m_fixtureTemplateModel)
        m_fixtureTemplateModel->onProjectOpened();
    if (m_projectPropertyModels.canvasPropertyModel())
        m_projectPropertyModels.canvasPropertyModel()->onProjectOpened(*m_definition);
    if (m_projectPropertyModels.fixturePropertyModel())
        m_projectPropertyModels.fixturePropertyModel()->onProjectOpened(*m_definition);
    if (m_projectPropertyModels.groupPropertyModel())
        m_projectPropertyModels.groupPropertyModel()->onProjectOpened(*m_definition);
    if (m_projectPropertyModels.groupProxyPropertyModel())
        m_projectPropertyModels.groupProxyPropertyModel()->onProjectOpened();
    // The constrainers open after the canvas property model. Of the three, only the one for the
    // active area is given the platform definition.
    if (m_viewportConstrainer)
        m_viewportConstrainer->onProjectOpened();
    if (m_activeAreaConstrainer)
        m_activeAreaConstrainer->onProjectOpened(*m_definition);
    if (m_maskConstrainer)
        m_maskConstrainer->onProjectOpened();
    if (m_colourSpaceModels.inputColourSpaceModel())
        m_colourSpaceModels.inputColourSpaceModel()->onProjectOpened();
    if (m_colourSpaceModels.outputColourSpaceModel())
        m_colourSpaceModels.outputColourSpaceModel()->onProjectOpened();
    // The frame rate source model is opened before the model that getGenlockFrameRateModel()
    // returns, and canvas changes reach the two in the same order.
    if (m_videoInputModels.genlockFrameRateSourceModel())
        m_videoInputModels.genlockFrameRateSourceModel()->onProjectOpened();
    if (m_videoInputModels.getGenlockFrameRateModel())
        m_videoInputModels.getGenlockFrameRateModel()->onProjectOpened();
    if (m_videoInputModels.videoInputModel())
        m_videoInputModels.videoInputModel()->onProjectOpened(*m_definition);
    if (m_colourSpaceModels.inputTargetsLayerModel())
        m_colourSpaceModels.inputTargetsLayerModel()->onProjectOpened();
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->onProjectOpened();
    if (m_colourSpaceModels.gamutTrianglesLayerModel())
        m_colourSpaceModels.gamutTrianglesLayerModel()->onProjectOpened();
    if (m_liveControlProfileModel)
        m_liveControlProfileModel->onProjectOpened(*m_definition);
    // The combined model takes the configured fixtures first, so that the
    // resets of its two sources find every panel's severity whole.
    if (m_combinedPanelErrorModel)
        m_combinedPanelErrorModel->onProjectOpened();
    if (m_fixtureErrorModel)
        m_fixtureErrorModel->onProjectOpened();
    if (m_panelErrorModel)
        m_panelErrorModel->onProjectOpened();
    if (m_panelModel)
        m_panelModel->onProjectOpened();
    // The lock is read at this moment and handed over as the starting value. Later changes arrive
    // by two routes, onVideoInputStateArrayChange() and onEditPresetChange(), which both read it
    // again.
    if (m_frameModels.frameStoreModel())
        m_frameModels.frameStoreModel()->onProjectOpened(HalcyteOperations::isCurrentInputLocked());
    if (m_frameModels.frameUserNumberModel())
        m_frameModels.frameUserNumberModel()->onProjectOpened();
    // Takes the offline flag along with the definition, so the model can be set up for a project
    // edited without a processor.
    if (m_frameModels.framePropertyModel())
        m_frameModels.framePropertyModel()->onProjectOpened(m_offline, *m_definition);
    if (m_frameModels.testPatternModel())
        m_frameModels.testPatternModel()->onProjectOpened();
    if (m_projectPropertyModels.presetPropertyModel())
        m_projectPropertyModels.presetPropertyModel()->onProjectOpened(*m_definition);
    if (m_panelPropertyModel)
        m_panelPropertyModel->onProjectOpened();
    if (m_networkTopologyScene)
        m_networkTopologyScene->onProjectOpened();
    // Comes after every shared model has been opened, so a family's override can build on their
    // state.
    onProjectOpenedInternal();
}

// The counterpart of onProjectOpened(), though not call for call: the group proxy, the three
// constrainers, the input and output colour space models, the preset model, the frame user number
// model and the genlock model behind getGenlockFrameRateModel() are opened there but not called
// here. Clean-up added to one of those needs its own call in this function.
void PlatformConfiguration::onProjectClosed(HalcyteAppEngine const&)
{
    if (m_layerPropertyModel)
        m_layerPropertyModel->onProjectClosed();
    if (m_projectPropertyModels.overridesPropertyModel())
        m_projectPropertyModels.overridesPropertyModel()->onProjectClosed();
    if (m_projectPropertyModels.colourOverrideModel())
        m_projectPropertyModels.colourOverrideModel()->onProjectClosed();
    if (m_projectPropertyModels.colourOverrideProxyModel())
        m_projectPropertyModels.colourOverrideProxyModel()->onProjectClosed();
    if (m_fixtureTemplateModel)
        m_fixtureTemplateModel->onProjectClosed();
    if (m_projectPropertyModels.canvasPropertyModel())
        m_projectPropertyModels.canvasPropertyModel()->onProjectClosed();
    if (m_projectPropertyModels.fixturePropertyModel())
        m_projectPropertyModels.fixturePropertyModel()->onProjectClosed();
    if (m_projectPropertyModels.groupPropertyModel())
        m_projectPropertyModels.groupPropertyModel()->onProjectClosed();
    if (m_videoInputModels.genlockFrameRateSourceModel())
        m_videoInputModels.genlockFrameRateSourceModel()->onProjectClosed();
    if (m_videoInputModels.videoInputModel())
        m_videoInputModels.videoInputModel()->onProjectClosed();
    if (m_colourSpaceModels.inputTargetsLayerModel())
        m_colourSpaceModels.inputTargetsLayerModel()->onProjectClosed();
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->onProjectClosed();
    if (m_colourSpaceModels.gamutTrianglesLayerModel())
        m_colourSpaceModels.gamutTrianglesLayerModel()->onProjectClosed();
    if (m_liveControlProfileModel)
        m_liveControlProfileModel->onProjectClosed();
    // The reverse of the order used for opening: the two sources close while the combined model is
    // still open, and the combined model follows. Whatever the sources announce as they close
    // still finds their listener in its project state.
    if (m_panelErrorModel)
        m_panelErrorModel->onProjectClosed();
    if (m_fixtureErrorModel)
        m_fixtureErrorModel->onProjectClosed();
    if (m_combinedPanelErrorModel)
        m_combinedPanelErrorModel->onProjectClosed();
    if (m_panelModel)
        m_panelModel->onProjectClosed();
    if (m_frameModels.frameStoreModel())
        m_frameModels.frameStoreModel()->onProjectClosed();
    if (m_frameModels.framePropertyModel())
        m_frameModels.framePropertyModel()->onProjectClosed();
    if (m_frameModels.testPatternModel())
        m_frameModels.testPatternModel()->onProjectClosed();
    if (m_panelPropertyModel)
        m_panelPropertyModel->onProjectClosed();
    // Called here although onProjectOpened() leaves this model out, since it gathers project data
    // through the change handlers.
    if (m_parameterModel)
        m_parameterModel->onProjectClosed();
    if (m_networkTopologyScene)
        m_networkTopologyScene->onProjectClosed();
    // Last, as in onProjectOpened(): the shared models are already closed when a family's override
    // runs.
    onProjectClosedInternal();
}

// Tells the layer model about a new layer and ignores the creation of other objects. The event is
// only lent for the call; it is neither kept nor accepted here.
void PlatformConfiguration::objectCreatedEvent(ObjectCreatedEvent* event)
{
    // The null test has to stand first, because the array id is read from the event.
    if (!event || event->getArrayId() != Halcyte::LAYER_ARRAY_ID)
        return;
    if (m_layerPropertyModel)
        m_layerPropertyModel->objectCreatedEvent(event);
}

// Reaches the model through the property table, not through a member. createSharedModels()
// registers nothing under this id, so the message is dropped until a family has registered its
// live control model.
void PlatformConfiguration::remoteIoMessageReceivedEvent(bool received)
{
    if (AbstractPropertyModel* const model = getPropertyModel(PropertyId::LiveControlProfile))
        model->setValue(18, QVariant(received));
}

// The key is resolved anew for each image, so an image for an input without a model is dropped
// silently.
void PlatformConfiguration::setVideoThumbnail(VideoInputKey const& key, QImage const& image)
{
    if (VideoInputPropertyModel* const model = getVideoInputPropertyModel(key))
        model->setThumbnail(image);
}

// The histogram is shared and const: the model may hold on to the pointer without a copy, and must
// not alter the data.
void PlatformConfiguration::setHistogramData(VideoInputKey const& key, std::shared_ptr<Histogram const> const& data)
{
    if (VideoInputPropertyModel* const model = getVideoInputPropertyModel(key))
        model->setHistogramData(data);
}

// Forwarding. Models that do not exist yet are skipped, and so are the
// models of a configuration that was not allowed to make them (the
// application object gives such a one no project, but doubles may); each
// handler then calls the family's hook where it has one.

void PlatformConfiguration::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    // The parameter model is told first, then the two property models. There is no family hook for
    // fixtures, so a family that needs this change has to override or extend the handler.
    if (m_parameterModel)
        m_parameterModel->onFixtureArrayChange(change);
    if (m_projectPropertyModels.fixturePropertyModel())
        m_projectPropertyModels.fixturePropertyModel()->onFixtureArrayChange(change);
    if (m_panelPropertyModel)
        m_panelPropertyModel->onFixtureArrayChange(change);
}

// The change goes by reference through the shared panel models, the scene and then the family
// hook. A receiver that needs the data after the call has to take its own copy.
void PlatformConfiguration::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    if (m_panelErrorModel)
        m_panelErrorModel->onPanelArrayChange(change);
    if (m_panelModel)
        m_panelModel->onPanelArrayChange(change);
    if (m_parameterModel)
        m_parameterModel->onPanelArrayChange(change);
    if (m_panelPropertyModel)
        m_panelPropertyModel->onPanelArrayChange(change);
    if (m_networkTopologyScene)
        m_networkTopologyScene->onPanelArrayChange(change);
    onPanelArrayChangeInternal(change);
}

// No shared model reads this data, so the hook is the only receiver; in the base it is empty.
void PlatformConfiguration::onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData> const& change)
{
    onColourLutDataArrayChangeInternal(change);
}

// Goes to the canvas property model as well as to the template model itself, in that order.
void PlatformConfiguration::onFixtureTemplateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_projectPropertyModels.canvasPropertyModel())
        m_projectPropertyModels.canvasPropertyModel()->onFixtureTemplateArrayChange(signal);
    if (m_fixtureTemplateModel)
        m_fixtureTemplateModel->onFixtureTemplateArrayChange(signal);
}

// Concerns the output side of the colour space models only; the input models are not involved.
void PlatformConfiguration::onFixtureTemplateStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->onFixtureTemplateStateArrayChange(signal);
    if (m_colourSpaceModels.gamutTrianglesLayerModel())
        m_colourSpaceModels.gamutTrianglesLayerModel()->onFixtureTemplateStateArrayChange(signal);
    // This model is told without the signal: it learns that something changed, but not which
    // entry, and has to work out the rest by itself.
    if (m_colourSpaceModels.outputColourSpaceModel())
        m_colourSpaceModels.outputColourSpaceModel()->onFixtureTemplateStateArrayChange();
}

// The group proxy is not called from here, although it is the model registered for groups. The
// live control profile model is told as well, before the group model.
void PlatformConfiguration::onGroupArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_liveControlProfileModel)
        m_liveControlProfileModel->onGroupArrayChange(signal);
    if (m_projectPropertyModels.groupPropertyModel())
        m_projectPropertyModels.groupPropertyModel()->onGroupArrayChange(signal);
}

// New layers take the separate route of objectCreatedEvent(); both end at the same model, so it
// has to cope with hearing of a layer through either.
void PlatformConfiguration::onLayerArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_layerPropertyModel)
        m_layerPropertyModel->onLayerArrayChange(signal);
}

// Only the output targets layer model takes this array; the change of the output colorimetry state
// goes to other receivers in onOutputColorimetryStateChange().
void PlatformConfiguration::onOutputColorimetryArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->onOutputColorimetryArrayChange(signal);
}

void PlatformConfiguration::onPresetArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_projectPropertyModels.presetPropertyModel())
        m_projectPropertyModels.presetPropertyModel()->onPresetArrayChange(signal);
}

// After the input colour space models have been told, the lock of the current input is read again
// as a whole, not taken from the signal. It therefore does not matter which input changed: a
// change to another input merely sets the same value once more.
void PlatformConfiguration::onVideoInputStateArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_colourSpaceModels.inputTargetsLayerModel())
        m_colourSpaceModels.inputTargetsLayerModel()->onVideoInputStateArrayChange(signal);
    if (m_colourSpaceModels.inputColourSpaceModel())
        m_colourSpaceModels.inputColourSpaceModel()->onVideoInputStateArrayChange(signal);
    // The lock of the current input lives in its state.
    if (m_frameModels.frameStoreModel())
        m_frameModels.frameStoreModel()->setCurrentInputLock(HalcyteOperations::isCurrentInputLocked());
    onVideoInputStateArrayChangeInternal(signal);
}

// The store model is updated before the frame property model, the order also used for opening a
// project and for directory changes.
void PlatformConfiguration::onFrameStoreArrayChange(Archive::ArrayChangeSignal const& signal)
{
    if (m_frameModels.frameStoreModel())
        m_frameModels.frameStoreModel()->onFrameStoreArrayChange(signal);
    if (m_frameModels.framePropertyModel())
        m_frameModels.framePropertyModel()->onFrameStoreArrayChange(signal);
}

void PlatformConfiguration::onSpectralPreviewParamArrayChange(Archive::ArrayChangeSignal const& signal)
{
    // Belongs to the family and is null until the family sets it, while the colour override model
    // below comes from the shared project models. The three spectral preview handlers serve these
    // same two receivers.
    if (m_systemColourModel)
        m_systemColourModel->onSpectralPreviewParamArrayChange(signal);
    if (m_projectPropertyModels.colourOverrideModel())
        m_projectPropertyModels.colourOverrideModel()->onSpectralPreviewParamArrayChange(signal);
}

// Progress is shown by the panel model alone, so without a topology the signal has no effect.
void PlatformConfiguration::onBlockProgressChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_panelModel)
        m_panelModel->onBlockProgressChange(signal);
}

void PlatformConfiguration::onCanvasBackgroundChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_projectPropertyModels.canvasPropertyModel())
        m_projectPropertyModels.canvasPropertyModel()->onCanvasBackgroundChange(signal);
}

// Reaches the property models first, then the genlock models, then the constrainers, and the
// family hook at the end. An override of the hook can therefore rely on limits that have already
// heard of the new canvas.
void PlatformConfiguration::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_projectPropertyModels.canvasPropertyModel())
        m_projectPropertyModels.canvasPropertyModel()->onCanvasPropertiesChange(signal);
    if (m_projectPropertyModels.fixturePropertyModel())
        m_projectPropertyModels.fixturePropertyModel()->onCanvasPropertiesChange(signal);
    if (m_projectPropertyModels.groupPropertyModel())
        m_projectPropertyModels.groupPropertyModel()->onCanvasPropertiesChange(signal);
    if (m_videoInputModels.genlockFrameRateSourceModel())
        m_videoInputModels.genlockFrameRateSourceModel()->onCanvasPropertiesChange(signal);
    if (m_videoInputModels.getGenlockFrameRateModel())
        m_videoInputModels.getGenlockFrameRateModel()->onCanvasPropertiesChange(signal);
    if (m_viewportConstrainer)
        m_viewportConstrainer->onCanvasPropertiesChange(signal);
    if (m_activeAreaConstrainer)
        m_activeAreaConstrainer->onCanvasPropertiesChange(signal);
    if (m_maskConstrainer)
        m_maskConstrainer->onCanvasPropertiesChange(signal);
    onCanvasPropertiesChangeInternal(signal);
}

// The overload that takes a signal, for the output model only. The overload further down takes the
// lists of changes and serves the panel and parameter models; the two are independent, and neither
// calls the other.
void PlatformConfiguration::onConfiguredFixturesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_outputModel)
        m_outputModel->onConfiguredFixturesChange(signal);
}

void PlatformConfiguration::onSpectralPreviewOutputChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_systemColourModel)
        m_systemColourModel->onSpectralPreviewOutputChange(signal);
    if (m_projectPropertyModels.colourOverrideModel())
        m_projectPropertyModels.colourOverrideModel()->onSpectralPreviewOutputChange(signal);
}

// Goes to the input and output targets layers; the gamut triangles layer is not called from here.
void PlatformConfiguration::onGraviskStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_colourSpaceModels.inputTargetsLayerModel())
        m_colourSpaceModels.inputTargetsLayerModel()->onGraviskStateChange(signal);
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->onGraviskStateChange(signal);
}

// Besides telling the models, this has to refresh the input lock, because a different preset can
// mean a different input. Say the old preset uses a locked input and the new one an unlocked
// input: the lock for the frame store has to go from true to false although no input state
// changed, so onVideoInputStateArrayChange() would not bring it.
void PlatformConfiguration::onEditPresetChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_videoInputModels.videoInputModel())
        m_videoInputModels.videoInputModel()->onEditPresetChange(signal);
    if (m_colourSpaceModels.inputTargetsLayerModel())
        m_colourSpaceModels.inputTargetsLayerModel()->onEditPresetChange(signal);
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->onEditPresetChange(signal);
    // Both colour space property models are called without the signal, unlike the two layer models
    // above, and have to look up the edit preset for themselves.
    if (m_colourSpaceModels.inputColourSpaceModel())
        m_colourSpaceModels.inputColourSpaceModel()->onEditPresetChange();
    if (m_colourSpaceModels.outputColourSpaceModel())
        m_colourSpaceModels.outputColourSpaceModel()->onEditPresetChange();
    if (m_activeAreaConstrainer)
        m_activeAreaConstrainer->onEditPresetChange(signal);
    // The edit preset names the current input.
    if (m_frameModels.frameStoreModel())
        m_frameModels.frameStoreModel()->setCurrentInputLock(HalcyteOperations::isCurrentInputLocked());
    // The hook runs after the lock has been refreshed, so an override sees the frame store model
    // up to date.
    onEditPresetChangeInternal(signal);
}

// The model is a family stage model; a configuration without one ignores the signal.
void PlatformConfiguration::onFallbackFrameChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onFallbackFrameChange(signal);
}

// Left wholly to the family, as are the failover properties below: the base has no model for
// either, and its hooks are empty.
void PlatformConfiguration::onFailoverNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    onFailoverNetworkStateChangeInternal(signal);
}

void PlatformConfiguration::onFailoverPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    onFailoverPropertiesChangeInternal(signal);
}

// Follows the chain from the property model through the panel model to the scene, so the scene is
// told when both models already know the new settings.
void PlatformConfiguration::onQuibConfigurationChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_panelPropertyModel)
        m_panelPropertyModel->onQuibConfigurationChange(signal);
    if (m_panelModel)
        m_panelModel->onQuibConfigurationChange(signal);
    if (m_networkTopologyScene)
        m_networkTopologyScene->onQuibConfigurationChange(signal);
}

void PlatformConfiguration::onIpControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onIpControlProfileChange(signal);
}

// Two steps: the shared models are told here, and the family's property model and system colour
// proxy in the base version of the hook. An override that does not call the base version cuts
// those two off.
void PlatformConfiguration::onLiveControlProfileChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfileModel)
        m_liveControlProfileModel->onLiveControlProfileChange(signal);
    if (m_projectPropertyModels.groupProxyPropertyModel())
        m_projectPropertyModels.groupProxyPropertyModel()->onLiveControlProfileChange(signal);
    if (m_projectPropertyModels.colourOverrideProxyModel())
        m_projectPropertyModels.colourOverrideProxyModel()->onLiveControlProfileChange(signal);
    onLiveControlProfileChangeInternal(signal);
}

void PlatformConfiguration::onLiveControlStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onLiveControlStateChange(signal);
}

// Contains no forwarding of its own. The whole distribution, shared colour space models included,
// sits in the base version of the hook, so an override has to call it to keep them informed.
void PlatformConfiguration::onStackingPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    onStackingPropertiesChangeInternal(signal);
}

// Unlike the stacking properties and the member state, this signal has a single receiver and no
// family hook.
void PlatformConfiguration::onStackingCommsStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onStackingCommsStateChange(signal);
}

void PlatformConfiguration::onOutputColorimetryStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_projectPropertyModels.colourOverrideModel())
        m_projectPropertyModels.colourOverrideModel()->onOutputColorimetryStateChange(signal);
    if (m_systemColourModel)
        m_systemColourModel->onOutputColorimetryStateChange(signal);
}

// Panel model and scene depend on the topology, the output model on the family, so any of the
// three can be missing independently of the project.
void PlatformConfiguration::onPanelNetworkStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_panelModel)
        m_panelModel->onPanelNetworkStateChange(signal);
    if (m_networkTopologyScene)
        m_networkTopologyScene->onPanelNetworkStateChange(signal);
    if (m_outputModel)
        m_outputModel->onPanelNetworkStateChange(signal);
}

// Apart from the scene, the receivers are family models. There is no hook, so a further family
// model has to be added to this list.
void PlatformConfiguration::onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_networkTopologyScene)
        m_networkTopologyScene->onProjectPropertiesChange(signal);
    if (m_outputModel)
        m_outputModel->onProjectPropertiesChange(signal);
    if (m_blackoutModel)
        m_blackoutModel->onProjectPropertiesChange(signal);
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onProjectPropertiesChange(signal);
}

// Two different models: the first comes with the shared frame models, the second is the family's
// stage model for test patterns.
void PlatformConfiguration::onTestPatternPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_frameModels.testPatternModel())
        m_frameModels.testPatternModel()->onTestPatternPropertiesChange(signal);
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onTestPatternPropertiesChange(signal);
}

// Works like onStackingPropertiesChange(): the receivers are listed in the base version of the
// hook.
void PlatformConfiguration::onStackingMemberStateChange(Archive::ObjectChangeSignal const& signal)
{
    onStackingMemberStateChangeInternal(signal);
}

// The shared frame property model comes first; the four stage models after it depend on the family
// and may each be missing on their own.
void PlatformConfiguration::onVideoModeStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_frameModels.framePropertyModel())
        m_frameModels.framePropertyModel()->onVideoModeStateChange(signal);
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onVideoModeStateChange(signal);
    if (m_freezeModel)
        m_freezeModel->onVideoModeStateChange(signal);
    if (m_blackoutModel)
        m_blackoutModel->onVideoModeStateChange(signal);
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoModeStateChange(signal);
}

void PlatformConfiguration::onVideoPipelineStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoPipelineStateChange(signal);
}

// The base version of the hook also passes the signal to the family's test pattern model, so an
// override has to call it for that model to keep up.
void PlatformConfiguration::onVideoPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_projectPropertyModels.canvasPropertyModel())
        m_projectPropertyModels.canvasPropertyModel()->onVideoPropertiesChange(signal);
    if (m_projectPropertyModels.overridesPropertyModel())
        m_projectPropertyModels.overridesPropertyModel()->onVideoPropertiesChange(signal);
    onVideoPropertiesChangeInternal(signal);
}

// The base version of the hook hands this to the test pattern model; nothing else in the base
// listens.
void PlatformConfiguration::onVideoTimingStateChange(Archive::ObjectChangeSignal const& signal)
{
    onVideoTimingStateChangeInternal(signal);
}

void PlatformConfiguration::onPanelOutputStateChange(Archive::ObjectChangeSignal const& signal)
{
    onPanelOutputStateChangeInternal(signal);
}

void PlatformConfiguration::onCameraStateChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_outputModel)
        m_outputModel->onCameraStateChange(signal);
}

// Only the fixture error model is called. The combined panel error model was given it as a source
// when it was made and is not told separately.
void PlatformConfiguration::onFixtureErrorsChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_fixtureErrorModel)
        m_fixtureErrorModel->onFixtureErrorsChange(signal);
}

// The three models are told in the order in which a project opens them. The method of the user
// number model has a different name but receives the same signal.
void PlatformConfiguration::onFrameStoreDirectoryChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_frameModels.frameStoreModel())
        m_frameModels.frameStoreModel()->onFrameStoreDirectoryChange(signal);
    if (m_frameModels.frameUserNumberModel())
        m_frameModels.frameUserNumberModel()->onDirectoryChange(signal);
    if (m_frameModels.framePropertyModel())
        m_frameModels.framePropertyModel()->onFrameStoreDirectoryChange(signal);
}

void PlatformConfiguration::onSpectralPreviewUiParamsChange(Archive::ObjectChangeSignal const& signal)
{
    if (m_systemColourModel)
        m_systemColourModel->onSpectralPreviewUiChange(signal);
    if (m_projectPropertyModels.colourOverrideModel())
        m_projectPropertyModels.colourOverrideModel()->onSpectralPreviewUiChange(signal);
}

// Takes the changes of the fixtures and of the root nodes together, so a receiver can apply both
// in one step. The combined error model comes before the panel model, which keeps the order in
// which onProjectOpened() opens them.
void PlatformConfiguration::onConfiguredFixturesChange(ConfiguredFixtureChanges const& fixtures,
                                                       ConfiguredFixtureChanges const& rootNodes)
{
    if (m_combinedPanelErrorModel)
        m_combinedPanelErrorModel->onConfiguredFixturesChange(fixtures, rootNodes);
    if (m_panelModel)
        m_panelModel->onConfiguredFixturesChange(fixtures, rootNodes);
    if (m_parameterModel)
        m_parameterModel->onConfiguredFixturesChange(fixtures, rootNodes);
}

// The family's share, with the base's forwarding to the family stage models.

void PlatformConfiguration::onStackingPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    // This hook does real work in the base, so an override has to call it. The family stage models
    // come first, then the shared colour space models, and the test pattern model ends the list.
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onStackingPropertiesChange(signal);
    if (m_blackoutModel)
        m_blackoutModel->onStackingPropertiesChange(signal);
    if (m_freezeModel)
        m_freezeModel->onStackingPropertiesChange(signal);
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onStackingPropertiesChange(signal);
    if (m_systemColourModel)
        m_systemColourModel->onStackingPropertiesChange(signal);
    if (m_colourSpaceModels.inputColourSpaceModel())
        m_colourSpaceModels.inputColourSpaceModel()->onStackingPropertiesChange(signal);
    if (m_colourSpaceModels.outputColourSpaceModel())
        m_colourSpaceModels.outputColourSpaceModel()->onStackingPropertiesChange(signal);
    if (m_colourSpaceModels.inputTargetsLayerModel())
        m_colourSpaceModels.inputTargetsLayerModel()->onStackingPropertiesChange(signal);
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->onStackingPropertiesChange(signal);
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onStackingPropertiesChange(signal);
}

// Has the same receivers in the same order as the hook for the stacking properties; a model that
// depends on stacking normally belongs in both lists.
void PlatformConfiguration::onStackingMemberStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onStackingMemberStateChange(signal);
    if (m_blackoutModel)
        m_blackoutModel->onStackingMemberStateChange(signal);
    if (m_freezeModel)
        m_freezeModel->onStackingMemberStateChange(signal);
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onStackingMemberStateChange(signal);
    if (m_systemColourModel)
        m_systemColourModel->onStackingMemberStateChange(signal);
    if (m_colourSpaceModels.inputColourSpaceModel())
        m_colourSpaceModels.inputColourSpaceModel()->onStackingMemberStateChange(signal);
    if (m_colourSpaceModels.outputColourSpaceModel())
        m_colourSpaceModels.outputColourSpaceModel()->onStackingMemberStateChange(signal);
    if (m_colourSpaceModels.inputTargetsLayerModel())
        m_colourSpaceModels.inputTargetsLayerModel()->onStackingMemberStateChange(signal);
    if (m_colourSpaceModels.outputTargetsLayerModel())
        m_colourSpaceModels.outputTargetsLayerModel()->onStackingMemberStateChange(signal);
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onStackingMemberStateChange(signal);
}

// Empty in the base, like the hook for closing: an override loses nothing by not calling this
// version.
void PlatformConfiguration::onProjectOpenedInternal()
{
}

void PlatformConfiguration::onProjectClosedInternal()
{
}

void PlatformConfiguration::onPanelArrayChangeInternal(Archive::ArrayChange<Panel> const&)
{
}

// Empty, since the shared input models and the frame store lock are dealt with in the handler
// before it calls this.
void PlatformConfiguration::onVideoInputStateArrayChangeInternal(Archive::ArrayChangeSignal const&)
{
}

void PlatformConfiguration::onCanvasPropertiesChangeInternal(Archive::ObjectChangeSignal const&)
{
}

// Empty; the handler has told the shared models and refreshed the input lock by the time an
// override is called.
void PlatformConfiguration::onEditPresetChangeInternal(Archive::ObjectChangeSignal const&)
{
}

void PlatformConfiguration::onFailoverNetworkStateChangeInternal(Archive::ObjectChangeSignal const&)
{
}

void PlatformConfiguration::onFailoverPropertiesChangeInternal(Archive::ObjectChangeSignal const&)
{
}

// Not empty, in contrast to the hooks around it: it serves the two family models that the public
// handler leaves out. An override should call this version or forward to both itself.
void PlatformConfiguration::onLiveControlProfileChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_systemColourProxy)
        m_systemColourProxy->onLiveControlProfileChange(signal);
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onLiveControlProfileChange(signal);
}

// Keeps the test pattern model informed on behalf of the family; the handler itself covers the
// canvas and overrides models.
void PlatformConfiguration::onVideoPropertiesChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoPropertiesChange(signal);
}

// The sole forwarding of this signal, as the public handler does nothing but call the hook.
void PlatformConfiguration::onVideoTimingStateChangeInternal(Archive::ObjectChangeSignal const& signal)
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onVideoTimingStateChange(signal);
}

// Empty, so colour table changes have no effect unless the family overrides this.
void PlatformConfiguration::onColourLutDataArrayChangeInternal(Archive::ArrayChange<ColourLutData> const&)
{
}

// Empty as well; the output state of the panels is used by the family alone.
void PlatformConfiguration::onPanelOutputStateChangeInternal(Archive::ObjectChangeSignal const&)
{
}
