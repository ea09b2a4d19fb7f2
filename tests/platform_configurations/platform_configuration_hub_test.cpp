/*
 * Tests the base PlatformConfiguration through a small W6 double, checking how it keeps models by
 * property id, creates and owns them, and passes project events and database changes on to them.
 * Two fixtures build a database and an engine, then construct the double, whose constructor adds
 * its own models to those the base has made. Changes made in the database come back through
 * watches that call the configuration's handlers, and the tests read the result from the models. A
 * shared journal of strings records calls that would leave no other trace, so both the order and
 * the absence of calls can be compared. The processor status has to be initialised before a
 * configuration is built, and the configuration has to be destroyed before the database fixture is
 * torn down.
 */
#include "../models/colour_space/colour_space_database.h"
#include "../models/stages/stage_database.h"

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include <models/canvas/genlock_frame_rate_model.h>
#include <models/canvas/genlock_frame_rate_proxy_model.h>
#include <models/colour_space/gravisk_gamut_triangles_layer_model.h>
#include <models/colour_space/input_colour_space_property_model.h>
#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/colour_space/output_colour_space_property_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>
#include <models/errors/combined_panel_error_model.h>
#include <models/errors/fixture_error_model.h>
#include <models/errors/panel_error_model.h>
#include <models/frames/frame_meta_types.h>
#include <models/frames/frame_property_model.h>
#include <models/frames/frame_store_model.h>
#include <models/frames/frame_user_number_model.h>
#include <models/test_patterns/test_pattern_model.h>
#include <models/project/canvas_property_model.h>
#include <models/project/fixture_property_model.h>
#include <models/project/group_property_model.h>
#include <models/project/group_proxy_property_model.h>
#include <models/project/preset_property_model.h>
#include <models/processor_status/w6_processor_status_property_model.h>
#include <models/stages/blackout_property_model.h>
#include <models/colour_stages/colour_override_property_model.h>
#include <models/colour_stages/colour_override_proxy_property_model.h>
#include <models/colour_stages/system_colour_property_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <models/stages/freeze_property_model.h>
#include <models/stages/video_input_property_model.h>
#include <models/video_input/video_input_model.h>
#include <models/video_input/video_input_proxy_model.h>
#include <models/video_input/video_input_selection_model.h>

#include <models/presets/preset_editor.h>

#include <models/canvas/geometry/active_area_rect_constrainer.h>
#include <models/canvas/geometry/mask_rect_constrainer.h>
#include <models/canvas/geometry/viewport_rect_constrainer.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/processor_ui_core.h>

#include <commands/object_created_event.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/video/video_input_state.h>
#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture_errors.h>
#include <halcyte_objects/output_colorimetry/output_colorimetry_state.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <processor_comms/processor_status.h>

#include <archive/array_change.h>

#include <models/project/overrides_property_model.h>
#include <models/project/layer_property_model.h>
#include <models/project/layer_proxy_model.h>
#include <models/fixture_types/fixture_template_model.h>
#include <idle_preset_editor.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace PlatformConfigurationHubTestCases {

using Journal = std::vector<std::string>;

// Writes down what the configuration asks of it.
class RecordingModel : public AbstractPropertyModel
{
public:
    // The model keeps a reference to the journal, not a copy, so the journal must outlive it;
    // several models can then share one list and show the order of calls between them.
    RecordingModel(std::string name, Journal& journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
    }
    QVariant value(int propertyId) const override { return propertyId == 1 ? QVariant(42) : QVariant(); }
    // The value is written as text, so a bool arrives in the journal as "true" or "false": setting
    // property 18 to true on a model named "profile" gives "profile.setValue(18, true)".
    bool setValue(int propertyId, QVariant const& value) override
    {
        m_journal.push_back(m_name + ".setValue(" + std::to_string(propertyId) + ", "
                            + value.toString().toStdString() + ")");
        return true;
    }
    void retranslate() override { m_journal.push_back(m_name + ".retranslate"); }

private:
    std::string m_name;
    Journal& m_journal;
};

// The two keys differ in what the family holds for them: it makes a model for dvi0 when projects
// are allowed, and has none for sdi0, which serves as the input that gets dropped.
VideoInputKey const dvi0{VideoInputType::Dvi, 0};
VideoInputKey const sdi0{VideoInputType::Sdi, 0};

// Stands in for the families over the W6 definition: it makes the status
// model always and, when a project may be opened, the blackout, freeze and
// fallback frame models with their registrations, an input model for DVI
// input 0, and the network editor's id.
class W6TestFamily : public PlatformConfiguration
{
public:
    // The false, allowed and null arguments go straight to the base, which has already made its
    // own models by the time this body runs. The body then adds the family's share and enters it
    // in the same table.
    W6TestFamily(bool allowed, HalcyteAppEngine& engine, Journal& journal)
        : PlatformConfiguration(false, allowed, engine, createPlatformDefinition(Platform::W6), nullptr)
        , m_journal(journal)
    {
        // The status object is dereferenced here, so the engine's initialiseProcessorStatus must
        // have run first; both fixtures do this in SetUp.
        auto* status = new W6ProcessorStatusPropertyModel(*engine.getProcessorStatus(), this);
        m_processorStatusModel = status;
        // Leaving here keeps the property table free of this family's ids and m_dvi at null. Even
        // the model-less network editor id is then not supported.
        if (!allowed)
            return;
        // The three stage models go into members inherited from the base, which is how the base's
        // change handlers and getters find them. Passing this as parent leaves their deletion to
        // Qt's object tree.
        m_fallbackFrameModel = new FallbackFramePropertyModel(this);
        m_freezeModel = new FreezePropertyModel(this);
        m_blackoutModel = new BlackoutPropertyModel(*getPlatformDefinition(), this);
        m_dvi = new VideoInputPropertyModel(*this, dvi0, m_editor, this);
        registerProperty(PropertyId::FallbackFrame, m_fallbackFrameModel);
        registerProperty(PropertyId::Freeze, m_freezeModel);
        registerProperty(PropertyId::Blackout, m_blackoutModel);
        // A null model is a valid entry: the id counts as supported while getPropertyModel returns
        // null and getPropertyValue an invalid QVariant. Leaving the line out would make
        // supportsProperty answer false for it.
        registerProperty(PropertyId::NetworkEditor, nullptr);
    }

    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
    // Returning null for any key but dvi0 is how the family tells the base that an input has no
    // model; thumbnails and histograms for such an input are then dropped.
    VideoInputPropertyModel* getVideoInputPropertyModel(VideoInputKey const& key) override
    {
        return key == dvi0 ? m_dvi : nullptr;
    }
    VideoInputPropertyModel* dvi() const { return m_dvi; }
    // Both setters just overwrite a pointer inherited from the base. They neither delete the model
    // that was there nor take over the new one, so a test that puts in a local model has to see
    // that the family does not use it after its scope ends.
    void setProcessorStatusModel(AbstractPropertyModel* model) { m_processorStatusModel = model; }
    void setSystemColourModel(SystemColourPropertyModel* model) { m_systemColourModel = model; }

protected:
    void onProjectOpenedInternal() override
    {
        // The call is recorded before the null check, so the journal shows that the hook ran even
        // for a family built without project models.
        m_journal.push_back("family.onProjectOpened");
        // One pointer stands for all three: the constructor makes the blackout, freeze and
        // fallback frame models together or not at all.
        if (!m_blackoutModel)
            return;
        m_blackoutModel->onProjectOpened();
        m_freezeModel->onProjectOpened();
        m_fallbackFrameModel->onProjectOpened();
    }
    void onProjectClosedInternal() override { m_journal.push_back("family.onProjectClosed"); }
    // The change itself is ignored. The journal entry shows that the base calls the family's hook
    // as well as updating its own models.
    void onCanvasPropertiesChangeInternal(Archive::ObjectChangeSignal const&) override
    {
        m_journal.push_back("family.onCanvasPropertiesChange");
    }

private:
    Journal& m_journal;
    IdlePresetEditor m_editor;
    // The null default matters when the constructor returns early: getVideoInputPropertyModel then
    // gives null for dvi0 too, not an uninitialised pointer.
    VideoInputPropertyModel* m_dvi = nullptr;
};

// A real project database and engine, the dispatch of every watched change
// going through the configuration as the application object's would.
class PlatformConfigurationHubTest : public StageDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function alone; the macro turns
        // it into a return here too, so the engine is not set up over a half-built database.
        ASSERT_NO_FATAL_FAILURE(StageDatabaseTest::SetUp());
        // The canvas properties are stored before any family exists, so tests can modify them with
        // change() and the configuration finds them when a project opens.
        edit([] { put(Halcyte::canvasPropertiesTag, new CanvasProperties); });
        // The factory goes in ahead of the initialise call, so that the engine has it when it sets
        // up the status that W6TestFamily's constructor dereferences.
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.initialiseProcessorStatus(Platform::W6);
    }
    void TearDown() override
    {
        // gtest calls TearDown before it destroys the fixture's members, so without this reset the
        // family and its models would still exist while the database is being torn down.
        m_family.reset();
        StageDatabaseTest::TearDown();
    }

    // A second call builds the new family first and destroys the old one in the assignment, so
    // both exist for a moment and a reference from an earlier call dangles afterwards. Tests that
    // call it twice finish with the first family before making the second.
    W6TestFamily& make(bool allowed)
    {
        m_family = std::make_unique<W6TestFamily>(allowed, m_engine, m_journal);
        return *m_family;
    }
    // Call this before the changes a test wants delivered. The edit preset, the output colorimetry
    // state and the object arrays have no route here, so tests that need them add their own watch
    // or call the handler directly.
    void dispatch(W6TestFamily& family)
    {
        using Handler = void (PlatformConfiguration::*)(Archive::ObjectChangeSignal const&);
        struct Route {
            Archive::ObjectTag tag;
            Handler handler;
        };
        Route const routes[] = {
            {Halcyte::videoModeStateTag, &PlatformConfiguration::onVideoModeStateChange},
            {Halcyte::stackingPropertiesTag, &PlatformConfiguration::onStackingPropertiesChange},
            {Halcyte::stackingMemberStateTag, &PlatformConfiguration::onStackingMemberStateChange},
            {Halcyte::projectPropertiesTag, &PlatformConfiguration::onProjectPropertiesChange},
            {Halcyte::fallbackFrameTag, &PlatformConfiguration::onFallbackFrameChange},
            {Halcyte::canvasPropertiesTag, &PlatformConfiguration::onCanvasPropertiesChange},
        };
        for (Route const& route : routes) {
            // The handler is copied because the route table is local and gone when dispatch
            // returns, while the watches remain. The family is captured by reference and so has to
            // live as long as changes are made.
            Handler const handler = route.handler;
            watch(route.tag, [&family, handler](Archive::ObjectChangeSignal const& s) { (family.*handler)(s); });
        }
    }

    // Members are destroyed in reverse order, so the engine and the journal, which the family
    // refers to, outlive it even without the reset in TearDown.
    HalcyteAppEngine m_engine;
    Journal m_journal;
    std::unique_ptr<W6TestFamily> m_family;
};

TEST_F(PlatformConfigurationHubTest, TheTableKeepsTheLastRegistrationAndIdsWithoutModels)
{
    W6TestFamily& family = make(true);
    // Support and having a model are separate answers: id 30 is in the table with a null model,
    // while id 31 is not in the table at all. Both give a null model, so callers can tell them
    // apart only through supportsProperty.
    EXPECT_TRUE(family.supportsProperty(PropertyId(30)));
    EXPECT_EQ(family.getPropertyModel(PropertyId(30)), nullptr);
    EXPECT_FALSE(family.getPropertyValue(PropertyId(30), 1).isValid());
    EXPECT_FALSE(family.supportsProperty(PropertyId(31)));
    EXPECT_EQ(family.getPropertyModel(PropertyId(31)), nullptr);
    EXPECT_EQ(family.getPropertyModel(PropertyId(20)), family.blackoutModel());

    RecordingModel second("second", m_journal);
    // Registering id 20 again replaces the blackout model in the table without any error. The
    // value 42 confirms that getPropertyValue follows the new entry too.
    family.registerProperty(PropertyId(20), &second);
    EXPECT_EQ(family.getPropertyModel(PropertyId(20)), &second);
    EXPECT_EQ(family.getPropertyValue(PropertyId(20), 1), QVariant(42));
    EXPECT_EQ(family.platform(), Platform::W6);
    EXPECT_FALSE(family.isOffline());
    EXPECT_EQ(family.videoInputModels().getGenlockFrameRateModel()->sourceModel(), family.videoInputModels().genlockFrameRateSourceModel());
    // A parent equal to the family means Qt deletes these objects with it. A model created without
    // that parent would leak or need its own clean-up.
    for (QObject* made : std::vector<QObject*>{family.viewportConstrainer(), family.activeAreaConstrainer(),
                                               family.maskConstrainer(), family.videoInputModels().getGenlockFrameRateModel(),
                                               family.processorStatusModel(), family.blackoutModel()})
        EXPECT_EQ(made->parent(), &family);
}

TEST_F(PlatformConfigurationHubTest, RetranslationVisitsRegisteredModelsInAscendingIdThenTheOthers)
{
    W6TestFamily& family = make(true);
    // Each recorder is named after the id it is registered under, so the journal can be read
    // directly as a sequence of ids.
    RecordingModel sixteen("16", m_journal), twelve("12", m_journal), three("3", m_journal);
    // Registered as the Welk family does: 12 after 16.
    family.registerProperty(PropertyId(16), &sixteen);
    family.registerProperty(PropertyId(12), &twelve);
    family.registerProperty(PropertyId(3), &three);
    // Null entries under 18 to 20 check that retranslation steps over ids without a model; calling
    // through one of them would crash.
    family.registerProperty(PropertyId(18), nullptr);
    family.registerProperty(PropertyId(19), nullptr);
    family.registerProperty(PropertyId(20), nullptr);
    RecordingModel status("status", m_journal);
    // The status model is not in the table at this point, yet it has to be retranslated. It comes
    // last, after the registered models: 3, 12, 16, then status.
    family.setProcessorStatusModel(&status);
    family.retranslate();
    EXPECT_EQ(m_journal, (Journal{"3.retranslate", "12.retranslate", "16.retranslate", "status.retranslate"}));

    // The status model registered in the table as well is retranslated once.
    m_journal.clear();
    // The status model can now be reached both through id 19 and through the family's own pointer.
    // The expected journal is unchanged, with one status entry and not two, so the base has to
    // recognise a model it has already visited.
    family.registerProperty(PropertyId(19), &status);
    family.retranslate();
    EXPECT_EQ(m_journal, (Journal{"3.retranslate", "12.retranslate", "16.retranslate", "status.retranslate"}));
}

TEST_F(PlatformConfigurationHubTest, WithoutProjectOpeningOnlyTheStatusModelExists)
{
    W6TestFamily& family = make(false);
    EXPECT_NE(family.processorStatusModel(), nullptr);
    EXPECT_EQ(family.viewportConstrainer(), nullptr);
    EXPECT_EQ(family.activeAreaConstrainer(), nullptr);
    EXPECT_EQ(family.videoInputModels().getGenlockFrameRateModel(), nullptr);
    EXPECT_EQ(family.blackoutModel(), nullptr);
    EXPECT_EQ(family.videoInputModels().videoInputModel(), nullptr);
    EXPECT_EQ(family.videoInputModels().videoInputSelectionModel(), nullptr);
    // The range takes in every id the other tests look up by number, along with the network
    // editor's, which is registered after the constructor's early return.
    for (unsigned int id = 1; id <= 31; ++id)
        EXPECT_FALSE(family.supportsProperty(PropertyId(id))) << id;
    // The single child is the status model made by W6TestFamily, so the base has created no child
    // objects of its own.
    EXPECT_EQ(family.children().size(), 1);
    EXPECT_FALSE(family.hardwareInitAllowsProjectOpen());
    // Such a configuration retranslates nothing, not even its status model.
    AbstractPropertyModel* const own = family.processorStatusModel();
    RecordingModel status("status", m_journal);
    family.setProcessorStatusModel(&status);
    family.retranslate();
    EXPECT_TRUE(m_journal.empty());
    family.setProcessorStatusModel(own);

    // The application object never gives it a project; a double that does
    // reaches no absent model.
    family.onProjectOpened(m_engine);
    // An empty signal carries no object, and there are no models to receive it either, so the
    // handlers have to cope with both at once.
    Archive::ObjectChangeSignal const nothing{};
    family.onCanvasPropertiesChange(nothing);
    family.onEditPresetChange(nothing);
    family.onVideoModeStateChange(nothing);
    family.onStackingPropertiesChange(nothing);
    family.onProjectClosed(m_engine);
    // Three entries for six calls: the edit preset, video mode and stacking handlers have no hook
    // in this family that writes to the journal, so for them the test shows that they return
    // without touching an absent model.
    EXPECT_EQ(m_journal, (Journal{"family.onProjectOpened", "family.onCanvasPropertiesChange",
                                  "family.onProjectClosed"}));
}

TEST_F(PlatformConfigurationHubTest, RemoteIoObjectCreationAndThumbnailsReachOnlyExistingModels)
{
    W6TestFamily& family = make(true);
    // No model under 23: nothing happens.
    family.remoteIoMessageReceivedEvent(true);
    // Creation events for two different object arrays and a null event must all pass without
    // effect on the journal while no recorder is registered.
    ObjectCreatedEvent fixtures(2, 5);
    ObjectCreatedEvent layers(10, 1);
    family.objectCreatedEvent(&fixtures);
    family.objectCreatedEvent(&layers);
    family.objectCreatedEvent(nullptr);
    EXPECT_TRUE(m_journal.empty());

    RecordingModel profile("profile", m_journal);
    // With a model under id 23, the same message that was ignored above is turned into a write of
    // property 18 carrying the bool it was called with.
    family.registerProperty(PropertyId(23), &profile);
    family.remoteIoMessageReceivedEvent(true);
    EXPECT_EQ(m_journal, (Journal{"profile.setValue(18, true)"}));

    QImage picture(4, 3, QImage::Format_RGB32);
    // A QImage built from a size and format has uninitialised pixels, so it is filled before use.
    picture.fill(Qt::red);
    // The spy sits on the DVI model, so it also shows that data for sdi0 is not delivered to the
    // wrong input.
    QSignalSpy pictures(family.dvi(), &AbstractPropertyModel::valueChanged);
    family.setVideoThumbnail(sdi0, picture); // no model for the input: dropped
    family.setHistogramData(sdi0, std::make_shared<Histogram>());
    EXPECT_TRUE(pictures.isEmpty());
    family.setVideoThumbnail(dvi0, picture);
    family.setHistogramData(dvi0, std::make_shared<Histogram>());
    // This has to be an ASSERT: the next checks index the recorded signals and would read past the
    // end if there were fewer than two.
    ASSERT_EQ(pictures.size(), 2);
    // The first signal argument is the property id: 54 follows the thumbnail and 55 the histogram,
    // in the order of the two calls.
    EXPECT_EQ(pictures[0][0], QVariant(54));
    EXPECT_EQ(pictures[1][0], QVariant(55));
}

TEST_F(PlatformConfigurationHubTest, ChangesReachTheStageModelsThroughTheConfiguration)
{
    W6TestFamily& family = make(true);
    dispatch(family);
    change<ProjectProperties>(Halcyte::projectPropertiesTag, [](ProjectProperties& p) { p.blackoutFadeTime = 25; });
    family.onProjectOpened(m_engine);
    // The project stores the fade time in tenths and the property gives it in whole units, so 25
    // reads back as 2.5.
    EXPECT_FLOAT_EQ(family.getPropertyValue(PropertyId(20), 4).toFloat(), 2.5f);

    change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& s) {
        s.blackoutEnabled = true;
        s.freezeEnabled = true;
    });
    EXPECT_TRUE(family.blackoutModel()->action(0)->isChecked());
    EXPECT_TRUE(family.freezeModel()->action(0)->isChecked());
    // The models have just checked their own actions in response to the state. If that were
    // handled like a user's click, it would store the state again and the count would be 2, or the
    // two would keep triggering each other.
    EXPECT_EQ(changesOf(Halcyte::videoModeStateTag), 1) << "nothing written back";

    change<FallbackFrame>(Halcyte::fallbackFrameTag, [](FallbackFrame& f) { f.frame = 4; });
    // The expected value is spelled 4u because the property holds an unsigned number.
    EXPECT_EQ(family.getPropertyValue(PropertyId(18), 5), QVariant(4u));

    // The mode applies to the whole stack while enabling is per group. All three models must
    // therefore report Leader, but property 2 is true for freeze (id 19) and stays false for
    // blackout (id 20).
    change<StackingProperties>(Halcyte::stackingPropertiesTag, [](StackingProperties& p) {
        p.stackingMode = StackingMode::Leader;
        p.setStackingEnabled(StackGroup::Freeze, true);
    });
    for (PropertyId id : {PropertyId::FallbackFrame, PropertyId::Freeze, PropertyId::Blackout})
        EXPECT_EQ(family.getPropertyValue(id, 1).value<StackingMode>(), StackingMode::Leader) << int(id);
    EXPECT_EQ(family.getPropertyValue(PropertyId(19), 2), QVariant(true));
    EXPECT_EQ(family.getPropertyValue(PropertyId(20), 2), QVariant(false));

    change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                [](StackingMemberState& s) { s.setStackingActive(StackGroup::TestPattern, true); });
    // The fallback frame model reports the activity of the TestPattern group, so setting that
    // group is enough to turn its property 3 true.
    EXPECT_EQ(family.getPropertyValue(PropertyId(18), 3), QVariant(true));

    change<CanvasProperties>(Halcyte::canvasPropertiesTag,
                             [](CanvasProperties& c) { c.capacity.size = QSize(3840, 2160); });
    // The largest x is the last pixel and not the width: 3840 pixels run from 0 to 3839.
    EXPECT_EQ(family.activeAreaConstrainer()->getMaximumX(), 3839);
    family.onProjectClosed(m_engine);
    // One canvas change gives one hook entry between open and close, while the video mode,
    // stacking and fallback frame changes leave none.
    EXPECT_EQ(m_journal, (Journal{"family.onProjectOpened", "family.onCanvasPropertiesChange",
                                  "family.onProjectClosed"}));
}

TEST_F(PlatformConfigurationHubTest, TheVideoInputListsFollowTheProject)
{
    W6TestFamily& family = make(true);
    ASSERT_NE(family.videoInputModels().videoInputModel(), nullptr);
    EXPECT_EQ(family.videoInputModels().videoInputProxyModel()->sourceModel(), family.videoInputModels().videoInputModel());
    EXPECT_EQ(family.videoInputModels().videoInputSelectionModel()->model(), family.videoInputModels().videoInputProxyModel());
    EXPECT_EQ(family.videoInputModels().videoInputModel()->rowCount(), 0);
    edit([] {
        auto* state = new VideoInputState;
        state->key = dvi0;
        // The input gets id 2 in array 8; the selection further down uses the same two numbers to
        // point at it.
        unsigned int id = 2;
        Archive::addObject(8, id, Archive::ObjectPtr<Archive::ObjectBase>(state), Archive::CurrentDatabase);
        put(Halcyte::editPresetTag, new EditPreset);
    });
    family.onProjectOpened(m_engine);
    // One stored input gives two rows, because the source model has a row of its own ahead of the
    // inputs. The proxy hides it and shows 1 row, which is why the DVI input is read at source row
    // 1 below.
    EXPECT_EQ(family.videoInputModels().videoInputModel()->rowCount(), 2);
    EXPECT_EQ(family.videoInputModels().videoInputProxyModel()->rowCount(), 1);

    // The spy is created after the project has opened, so signals from the initial load are not
    // counted.
    QSignalSpy current(family.videoInputModels().videoInputModel(), &QAbstractItemModel::dataChanged);
    // dispatch() is not used in this test and has no edit preset route, so the watch is set up
    // here.
    watch(Halcyte::editPresetTag, [&family](Archive::ObjectChangeSignal const& s) { family.onEditPresetChange(s); });
    change<EditPreset>(Halcyte::editPresetTag, [](EditPreset& p) { p.setCurrentInputKey(dvi0); });
    EXPECT_EQ(current.size(), 1);
    EXPECT_EQ(family.videoInputModels().videoInputModel()->index(1, 0).data(VideoInputModel::CurrentInputRole), QVariant(true));

    // A selection is a set of bits per array, with the object id as the bit index. The vector is
    // first given 20 bits so that bit 2, the input's id, exists before it is set. The empty first
    // argument of handleSelectionChange means that nothing was deselected.
    IdChangeSet selected;
    bitvector& ids = selected.modIds(8);
    ids.resize(20);
    ids.set(2);
    family.handleSelectionChange(IdChangeSet(), selected);
    EXPECT_EQ(family.videoInputModels().videoInputSelectionModel()->selectedRows().size(), 1);

    family.onProjectClosed(m_engine);
    EXPECT_EQ(family.videoInputModels().videoInputModel()->rowCount(), 0);
}

// The colour-space models of dynamic calibration over a project with inputs
// and fixture types, every change going through the configuration.
class PlatformConfigurationColourSpaceTest : public ColourSpaceDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourSpaceDatabaseTest::SetUp());
        // As in the other fixture, the canvas properties and the processor status must be in place
        // before the family is built; here that happens in SetUp, so each test starts with a
        // finished family.
        edit([] { put(Halcyte::canvasPropertiesTag, new CanvasProperties); });
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.initialiseProcessorStatus(Platform::W6);
        m_family = std::make_unique<W6TestFamily>(true, m_engine, m_journal);
        W6TestFamily& family = *m_family;
        using Handler = void (PlatformConfiguration::*)(Archive::ObjectChangeSignal const&);
        std::pair<Archive::ObjectTag, Handler> const routes[] = {
            {Halcyte::editPresetTag, &PlatformConfiguration::onEditPresetChange},
            {Halcyte::graviskStateTag, &PlatformConfiguration::onGraviskStateChange},
            {Halcyte::stackingPropertiesTag, &PlatformConfiguration::onStackingPropertiesChange},
            {Halcyte::stackingMemberStateTag, &PlatformConfiguration::onStackingMemberStateChange},
        };
        // The init-capture is needed because a structured binding cannot be captured by name in
        // C++17. It also copies the handler, so the watch does not depend on the local table.
        for (auto const& [tag, handler] : routes)
            watch(tag, [&family, handler = handler](Archive::ObjectChangeSignal const& s) { (family.*handler)(s); });
        using ArrayHandler = void (PlatformConfiguration::*)(Archive::ArrayChangeSignal const&);
        // Arrays of objects report changes with a different signal type from single tagged
        // objects, hence a second table with its own handler signature.
        std::pair<unsigned int, ArrayHandler> const arrays[] = {
            {Halcyte::VIDEO_INPUT_ARRAY_ID, &PlatformConfiguration::onVideoInputStateArrayChange},
            {Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, &PlatformConfiguration::onFixtureTemplateStateArrayChange},
            {Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID, &PlatformConfiguration::onOutputColorimetryArrayChange},
        };
        for (auto const& [array, handler] : arrays)
            watchArray(array, [&family, handler = handler](Archive::ArrayChangeSignal const& s) { (family.*handler)(s); });
    }
    void TearDown() override
    {
        // The family goes first, for the same reason as in the other fixture: its models must not
        // outlive the database.
        m_family.reset();
        ColourSpaceDatabaseTest::TearDown();
    }
    // Turns a list of ids into the pair of deselected and selected sets and hands it to the
    // configuration, the same entry point that the video input list test uses with a set built by
    // hand.
    void select(unsigned int arrayId, std::vector<unsigned int> const& on)
    {
        auto const [deselected, selected] = selection(arrayId, on);
        m_family->handleSelectionChange(deselected, selected);
    }

    HalcyteAppEngine m_engine;
    Journal m_journal;
    std::unique_ptr<W6TestFamily> m_family;
};

TEST_F(PlatformConfigurationColourSpaceTest, TheColourSpaceModelsAreRegisteredAndFedThroughTheConfiguration)
{
    W6TestFamily& family = *m_family;
    ASSERT_NE(family.colourSpaceModels().inputColourSpaceModel(), nullptr);
    EXPECT_EQ(family.getPropertyModel(PropertyId::InputColourSpace), family.colourSpaceModels().inputColourSpaceModel());
    EXPECT_EQ(family.getPropertyModel(PropertyId::OutputColourSpace), family.colourSpaceModels().outputColourSpaceModel());
    for (QObject* made : std::vector<QObject*>{family.colourSpaceModels().inputTargetsLayerModel(), family.colourSpaceModels().outputTargetsLayerModel(),
                                               family.colourSpaceModels().gamutTrianglesLayerModel()})
        EXPECT_EQ(made->parent(), &family);

    Gravisk::Targets rec709;
    rec709.setTargetsType(Gravisk::RgbRec709);
    setInput(dvi0, rec709);
    setOutput(typeA, rec709);
    family.onProjectOpened(m_engine);
    // The input and the fixture type are selected after the project has opened, so the colour
    // models have an object to show. Two arrays are involved, one per side, and each side follows
    // its own selection.
    select(Halcyte::VIDEO_INPUT_ARRAY_ID, {dviId});
    select(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, {typeAId});
    // 0.64 is the red x coordinate of Rec. 709, so property 6 shows that the input side has read
    // the selected input's targets.
    EXPECT_EQ(family.getPropertyValue(PropertyId::InputColourSpace, 6), QVariant(0.64));
    EXPECT_EQ(family.getPropertyValue(PropertyId::OutputColourSpace, 4).value<Gravisk::RgbTargets>(),
              Gravisk::RgbRec709);
    // The input layer has four targets and the output layer three, so the two layers must not be
    // assumed to have the same length.
    EXPECT_EQ(family.colourSpaceModels().inputTargetsLayerModel()->getTargetCount(), 4u);
    EXPECT_EQ(family.colourSpaceModels().outputTargetsLayerModel()->getTargetCount(), 3u);

    // Changes of the edit preset and of the live states reach them.
    rec709.setTargetsType(Gravisk::RgbDciP3);
    // The variable holds DCI-P3 from here on, whatever its name. Storing it for the input again
    // moves red from x 0.64 to 0.68, and both the property model and the target layer have to
    // follow without a new selection.
    setInput(dvi0, rec709);
    EXPECT_EQ(family.getPropertyValue(PropertyId::InputColourSpace, 6), QVariant(0.68));
    EXPECT_EQ(family.colourSpaceModels().inputTargetsLayerModel()->getTargetPos(0u), QPointF(0.68, 0.32));
    // One gamut for the selected type gives one triangle. The template states reach the triangle
    // layer through the array route set up in SetUp.
    setTypeGamuts(typeAId, {gamutOf({0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, {0.3127, 0.329})});
    EXPECT_EQ(family.colourSpaceModels().gamutTrianglesLayerModel()->getTriangleCount(), 1u);
    setColorimetryGamut(typeAId, gamutOf({0.60, 0.35}, {0.50, 0.45}, {0.55, 0.30}, {0.3127, 0.329}));
    EXPECT_EQ(family.colourSpaceModels().outputTargetsLayerModel()->errorBars().size(), 1u);
    // With the sticky setting stored, pressing the mouse on target 0 must switch on the test
    // pattern in the database. This checks both that the setting reached the layer and that the
    // layer writes back.
    change<GraviskState>(Halcyte::graviskStateTag, [](GraviskState& s) { s.showTargetOnDrag = GraviskState::Sticky; });
    family.colourSpaceModels().outputTargetsLayerModel()->setMouseDown(0, true);
    EXPECT_TRUE(stored<VideoModeState>(Halcyte::videoModeStateTag)->testPatternEnabled);

    // A stack member whose group Global Colour is active locks the output side.
    change<StackingProperties>(Halcyte::stackingPropertiesTag,
                               [](StackingProperties& p) { p.stackingMode = StackingMode::Member; });
    // The lock needs both parts: the Member mode from the stacking properties and the active
    // GlobalColour group from the member state. The input side ignores that group, so its action
    // stays enabled.
    change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                [](StackingMemberState& s) { s.setStackingActive(StackGroup::GlobalColour, true); });
    EXPECT_TRUE(family.colourSpaceModels().outputTargetsLayerModel()->stackingActive());
    EXPECT_FALSE(family.colourSpaceModels().inputTargetsLayerModel()->stackingActive());
    EXPECT_FALSE(family.colourSpaceModels().outputColourSpaceModel()->action(0)->isEnabled());
    EXPECT_TRUE(family.colourSpaceModels().inputColourSpaceModel()->action(0)->isEnabled());

    family.onProjectClosed(m_engine);
    EXPECT_EQ(family.colourSpaceModels().inputTargetsLayerModel()->getTargetCount(), 0u);
    EXPECT_EQ(family.colourSpaceModels().outputTargetsLayerModel()->getTargetCount(), 0u);
    EXPECT_EQ(family.colourSpaceModels().gamutTrianglesLayerModel()->getTriangleCount(), 0u);
}

TEST_F(PlatformConfigurationHubTest, TheErrorModelsFollowTheProjectThroughTheConfiguration)
{
    W6TestFamily& family = make(true);
    ASSERT_NE(family.combinedPanelErrorModel(), nullptr);
    // The two errors meet at panel 4: the panel itself carries one, and fixture 12, whose
    // configured data names panelId 4, carries the other. The combined model can therefore list
    // both under the same panel.
    edit([] {
        auto* panel = new Panel(0x10000, FixTemplateKey());
        panel->setError(0, PID(0x0901, 0), {});
        unsigned int id = 4;
        Archive::addObject(Halcyte::PANEL_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(panel),
                           Archive::CurrentDatabase);
        auto* configured = new ConfiguredFixtures;
        ConfiguredFixtures::FixtureData data;
        data.panelId = 4;
        configured->addFixture(12, data);
        put(Halcyte::configuredFixturesTag, configured);
        auto* errors = new FixtureErrors;
        errors->addError(FixtureError{12, FixtureErrorType::IncorrectRedundancyCabling}, QVariant());
        put(Halcyte::fixtureErrorsTag, errors);
    });
    family.onProjectOpened(m_engine);
    EXPECT_EQ(family.panelErrorModel()->rowCount(), 1);
    EXPECT_EQ(family.fixtureErrorModel()->rowCount(), 1);
    // The combined count is the sum of the two lists, 1 + 1, and the severity is asked for by
    // panel id, not by fixture id.
    EXPECT_EQ(family.combinedPanelErrorModel()->rowCount(), 2);
    EXPECT_EQ(family.combinedPanelErrorModel()->getErrorSeverity(4), SeverityLevel::Error);

    // The pointer is taken before the removal because the change has to carry the removed panel,
    // which can no longer be fetched from the array afterwards.
    Archive::ConstObjectPtr<Panel> const panel(Archive::get(Halcyte::PANEL_ARRAY_ID, 4, Archive::CurrentDatabase));
    edit([&panel] { Archive::removeObject(Halcyte::PANEL_ARRAY_ID, panel, Archive::CurrentDatabase); });
    Archive::ArrayChange<Panel> removed;
    removed.removed.push_back(panel);
    // No array watch is set in this test, so the change is delivered by hand, after the database
    // has been edited, as a handler would normally see it.
    family.onPanelArrayChange(removed);
    EXPECT_EQ(family.panelErrorModel()->rowCount(), 0);

    family.onProjectClosed(m_engine);
    EXPECT_EQ(family.combinedPanelErrorModel()->rowCount(), 0);
}

TEST_F(PlatformConfigurationHubTest, TheFrameStoreAndTestPatternModelsFollowTheProject)
{
    // A family without project opening has no frame or test pattern models; the next make()
    // replaces it.
    EXPECT_EQ(make(false).frameModels().frameStoreModel(), nullptr);
    EXPECT_EQ(m_family->frameModels().testPatternModel(), nullptr);

    W6TestFamily& family = make(true);
    dispatch(family);
    for (QObject* made : std::vector<QObject*>{family.frameModels().frameStoreModel(), family.frameModels().frameUserNumberModel(),
                                               family.frameModels().framePropertyModel(), family.frameModels().testPatternModel()}) {
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->parent(), &family);
    }
    EXPECT_EQ(family.frameModels().frameUserNumberModel()->rowCount(), 0);
    // The two action texts checked next are compared after a retranslation, with the project still
    // closed, so setting them must not depend on project data.
    family.retranslate();
    EXPECT_EQ(family.frameModels().frameStoreModel()->exportFramesAction()->text(), QStringLiteral("Export All"));
    EXPECT_EQ(family.frameModels().framePropertyModel()->action(1)->text(), QStringLiteral("Remove"));

    family.onProjectOpened(m_engine);
    // The user number list goes from 0 rows to 50 when the project opens, although no frame has
    // been stored, so its length is not the number of stored frames.
    EXPECT_EQ(family.frameModels().frameUserNumberModel()->rowCount(), 50);
    EXPECT_EQ(family.frameModels().testPatternModel()->rowCount(), 16) << "the W6 has no custom patterns";
    EXPECT_EQ(family.frameModels().framePropertyModel()->value(0), QVariant(false));

    // Alternative 1 of the variant holds a frame number, so this selects frame 6 and not a test
    // pattern type. The frame model gives it back as an optional, and comparing that with 6u also
    // fails if it is empty.
    change<VideoModeState>(Halcyte::videoModeStateTag,
                           [](VideoModeState& s) { s.testPatternOrFrame = TestPatternTypeOrFrame(std::in_place_index<1>, 6u); });
    EXPECT_EQ(family.frameModels().framePropertyModel()->value(2).value<std::optional<unsigned int>>(), 6u);
    family.onProjectClosed(m_engine);
    EXPECT_EQ(family.frameModels().frameStoreModel()->rowCount(), 0);
}

TEST_F(PlatformConfigurationHubTest, TheProjectPropertyModelsAreRegisteredAndFollowTheCanvas)
{
    W6TestFamily& family = make(true);
    EXPECT_EQ(family.getPropertyModel(PropertyId::Fixture), family.projectPropertyModels().fixturePropertyModel());
    // The id leads to the proxy and not to the group model behind it, although the family owns
    // both. The name check below shows that the proxy passes its source's answers on.
    EXPECT_EQ(family.getPropertyModel(PropertyId::Group), family.projectPropertyModels().groupProxyPropertyModel());
    EXPECT_EQ(family.getPropertyModel(PropertyId::Preset), family.projectPropertyModels().presetPropertyModel());
    EXPECT_EQ(family.getPropertyModel(PropertyId::Canvas), family.projectPropertyModels().canvasPropertyModel());
    for (QObject* made : std::vector<QObject*>{family.projectPropertyModels().fixturePropertyModel(), family.projectPropertyModels().groupPropertyModel(),
                                               family.projectPropertyModels().groupProxyPropertyModel(), family.projectPropertyModels().presetPropertyModel(),
                                               family.projectPropertyModels().canvasPropertyModel()})
        EXPECT_EQ(made->parent(), &family);
    EXPECT_EQ(family.getPropertyModel(PropertyId::Group)->name(), QStringLiteral("Group")) << "through the proxy";

    dispatch(family);
    // The first change is made before the project opens and the second while it is open, so the
    // canvas model has to show 24 once opened and then follow to 32.
    change<CanvasProperties>(Halcyte::canvasPropertiesTag, [](CanvasProperties& c) { c.gridSpacing = 24; });
    family.onProjectOpened(m_engine);
    EXPECT_EQ(family.getPropertyValue(PropertyId::Canvas, CanvasPropertyModel::GridSpacingProperty), QVariant(24));
    change<CanvasProperties>(Halcyte::canvasPropertiesTag, [](CanvasProperties& c) { c.gridSpacing = 32; });
    EXPECT_EQ(family.getPropertyValue(PropertyId::Canvas, CanvasPropertyModel::GridSpacingProperty), QVariant(32));
    family.onProjectClosed(m_engine);
}

using PlatformConfigurationHubDeathTest = PlatformConfigurationHubTest;

TEST_F(PlatformConfigurationHubDeathTest, ANullDefinitionStopsTheProcess)
{
    // Unlike W6TestFamily it passes a null definition, with project opening allowed. It does not
    // override getVideoInputPropertyModel and can still be instantiated, so the base has a default
    // for that function.
    struct NoDefinition : PlatformConfiguration {
        explicit NoDefinition(HalcyteAppEngine& engine)
            : PlatformConfiguration(false, true, engine, nullptr, nullptr)
        {
        }
        std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
        PipelineTileGroup getPipelineSystemGroup() override { return {}; }
    };
    // In this style gtest starts the test program again for the child process instead of going on
    // from a plain fork, which matters when other threads may be running. The fixture's SetUp runs
    // again there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected text is matched as a regular expression against the error output and includes
    // the position of the assertion in its source file. Moving that assertion changes the message,
    // and this text then has to be updated with it.
    EXPECT_DEATH(NoDefinition{m_engine},
                 "Error Assert: 'pPlatformDefinition' is FALSE at line 78 in file "
                 "platform_configurations/platform_configuration");
}

TEST_F(PlatformConfigurationHubTest, TheOverridesLayerAndFixtureTypeModelsJoinTheHub)
{
    W6TestFamily& without = make(true);
    // The overrides model depends on the engine's preset editor, and without one its id is not
    // registered at all, unlike the network editor's, which is registered without a model.
    EXPECT_EQ(without.projectPropertyModels().overridesPropertyModel(), nullptr) << "no preset editor, no overrides";
    EXPECT_FALSE(without.supportsProperty(PropertyId::Override));

    // The editor has to be in the engine before the second family is made; the first was built
    // without it and has no overrides model.
    m_engine.presetEditor = std::make_unique<IdlePresetEditor>();
    W6TestFamily& family = make(true);
    ASSERT_NE(family.projectPropertyModels().overridesPropertyModel(), nullptr);
    EXPECT_EQ(family.getPropertyModel(PropertyId::Override), family.projectPropertyModels().overridesPropertyModel());
    EXPECT_EQ(family.getPropertyModel(PropertyId::Override)->name(), QStringLiteral("Overrides"));
    ASSERT_NE(family.fixtureTemplateModel(), nullptr);
    for (QObject* made : std::vector<QObject*>{family.projectPropertyModels().overridesPropertyModel(), family.fixtureTemplateModel(),
                                               family.layerPropertyModel()})
        EXPECT_EQ(made->parent(), &family);
    EXPECT_NE(family.layerPropertyModel()->layerList(), nullptr);
    EXPECT_NE(family.layerPropertyModel()->action(0), nullptr);
}

// A support tracker that knows nothing.
class HubSupportTracker : public Solvenor::SupportTracker
{
public:
    void onProjectClosed() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}
};

TEST_F(PlatformConfigurationHubTest, TheColourOverridePairIsId4AndTheColourHooksReachTheColourModels)
{
    m_engine.presetEditor = std::make_unique<IdlePresetEditor>();
    W6TestFamily& noTracker = make(true);
    // The preset editor is present here, so the missing support tracker alone is what keeps the
    // colour override pair away. Both are needed.
    EXPECT_EQ(noTracker.projectPropertyModels().colourOverrideModel(), nullptr) << "no support tracker, no colour overrides";
    EXPECT_FALSE(noTracker.supportsProperty(PropertyId::ColourOverride));

    // The core comes first because the tracker is stored inside it, and both must be there when
    // the next family is constructed.
    m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
    m_engine.processorUiCore->supportTracker = std::make_unique<HubSupportTracker>();
    W6TestFamily& family = make(true);
    ASSERT_NE(family.projectPropertyModels().colourOverrideProxyModel(), nullptr);
    EXPECT_EQ(family.getPropertyModel(PropertyId::ColourOverride), family.projectPropertyModels().colourOverrideProxyModel());
    EXPECT_EQ(family.getPropertyModel(PropertyId::ColourOverride)->name(), QStringLiteral("Colour"));
    EXPECT_EQ(family.projectPropertyModels().colourOverrideModel()->parent(), &family);
    EXPECT_EQ(family.projectPropertyModels().colourOverrideProxyModel()->parent(), &family);

    // The model lives on the stack with a null parent, so the family uses it but does not own it.
    SystemColourPropertyModel system(*m_engine.presetEditor, *m_engine.processorUiCore->supportTracker, nullptr);
    family.setSystemColourModel(&system);
    // The state must exist before it can be fetched for modification further down. dispatch() has
    // no route for its tag, so the watch is added by hand.
    edit([] { put(Halcyte::outputColorimetryStateTag, new OutputColorimetryState); });
    watch(Halcyte::outputColorimetryStateTag,
          [&family](Archive::ObjectChangeSignal const& s) { family.onOutputColorimetryStateChange(s); });
    family.onProjectOpened(m_engine);
    // getMod is called inside an edit so that the change to the stored state is committed and then
    // reported to the watch, which passes it to the configuration.
    edit([] {
        Archive::ObjectPtr<OutputColorimetryState>(Archive::getMod(Halcyte::outputColorimetryStateTag))
            ->setLuminance(1, 1300);
    });
    // One luminance of 1300 has to arrive in both models, under property 7 in the override model
    // and property 5 in the system colour model.
    EXPECT_EQ(family.projectPropertyModels().colourOverrideModel()->value(7), QVariant(1300u));
    EXPECT_EQ(system.value(5), QVariant(1300u)) << "through the family's share";
    family.onProjectClosed(m_engine);
    // The local model is destroyed at the end of the test, before TearDown destroys the family, so
    // the family's pointer is cleared first and does not dangle.
    family.setSystemColourModel(nullptr);
}

} // namespace PlatformConfigurationHubTestCases
