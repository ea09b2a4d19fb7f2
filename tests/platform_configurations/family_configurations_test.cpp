/*
 * Builds the platform configuration of each processor family on a bare engine and checks which
 * stages, inputs, tile groups and actions it ends up with. make() prepares the processor status
 * for a platform and then creates the configuration, which reads the engine while it is built, so
 * whatever a test wants noticed must be set on the engine beforehand. Later changes arrive by two
 * routes: a new processor status handed to the status model, and edit preset signals passed on by
 * a watch. The fixture holds one configuration at a time, and each make() ends the one before.
 */
#include "../models/video_input/video_input_database.h"

#include <platform_configurations/create_platform_configuration.h>
#include <platform_configurations/drune_platform_configuration.h>
#include <platform_configurations/kv70_platform_configuration.h>
#include <platform_configurations/w6_platform_definition.h>
#include <platform_configurations/welk_platform_configuration.h>

#include <models/colour_stages/colour_curve_model.h>
#include <models/processor_status/processor_status_property.h>
#include <models/processor_status/processor_status_property_model.h>
#include <models/stages/scaler_property_model.h>
#include <models/colour_stages/system_colour_property_model.h>
#include <models/colour_stages/system_colour_proxy_property_model.h>
#include <models/stages/video_input_property_model.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/processor_ui_core.h>

#include <appengine/topology/redundancy_error_monitor.h>

#include <halcyte_objects/gravisk/gravisk_preset.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/preset/edit_preset.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <processor_comms/processor_status.h>

#include <gorvik_widgets/models/abstract_property_model.h>

#include <idle_preset_editor.h>

#include <QAction>
#include <QActionGroup>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FamilyConfigurationsTestCases {

// Notes the id it stands for when it is retranslated.
class RetranslationRecorder : public AbstractPropertyModel
{
public:
    // Keeps a reference to the journal, so the journal has to outlive the recorder. Sharing one
    // journal among several recorders is what makes their order visible.
    RetranslationRecorder(int id, std::vector<int>& journal)
        : AbstractPropertyModel(nullptr)
        , m_id(id)
        , m_journal(journal)
    {
    }
    QString name() const override { return QString::number(m_id); }
    QVariant value(int) const override { return {}; }
    bool setValue(int, QVariant const&) override { return false; }
    void retranslate() override { m_journal.push_back(m_id); }

private:
    int m_id;
    std::vector<int>& m_journal;
};

// A support tracker that knows nothing: the global colour model needs one.
class FamilySupportTracker : public Solvenor::SupportTracker
{
public:
    void onProjectClosed() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onPanelArrayChange(Archive::ArrayChange<Panel> const&) override {}
    void onConfiguredFixturesChange(ConfiguredFixtureChanges const&) override {}
};

// Converts to std::string so that the titles compare with plain literals and googletest prints
// them readably.
std::vector<std::string> titles(std::vector<PipelineTileGroup> const& groups)
{
    std::vector<std::string> result;
    for (PipelineTileGroup const& group : groups)
        result.push_back(group.title().toStdString());
    return result;
}

class FamilyConfigurationsTest : public VideoInputDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(VideoInputDatabaseTest::SetUp());
        // The factory must be in place before make() asks the engine to initialise the processor
        // status.
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.presetEditor = std::make_unique<IdlePresetEditor>();
        m_engine.redundancyErrorMonitor = std::make_unique<RedundancyErrorMonitor>();
        m_engine.processorUiCore = std::make_unique<ProcessorUiCore>();
        // The tracker belongs to the core, so the core is created first. One test takes the
        // tracker away to see what depends on it.
        m_engine.processorUiCore->supportTracker = std::make_unique<FamilySupportTracker>();
    }
    void TearDown() override
    {
        // The configuration goes before the base class tears its part down, so it does not live on
        // without the database it was used with.
        m_configuration.reset();
        VideoInputDatabaseTest::TearDown();
    }

    // The returned reference lasts until the next make() or reset of m_configuration; no test may
    // hold on to it longer.
    PlatformConfiguration& make(Platform platform, bool offline = true, bool allowed = true)
    {
        // The old configuration is released before the status is initialised anew, so it never
        // sees the status of another platform.
        m_configuration.reset();
        m_engine.initialiseProcessorStatus(platform);
        m_configuration = createFamilyPlatformConfiguration(platform, offline, allowed, m_engine, nullptr);
        // An ASSERT would not compile here, since it returns without a value and this function
        // returns a reference.
        EXPECT_TRUE(m_configuration);
        return *m_configuration;
    }

    // Declared before the configuration and therefore destroyed after it, as the configuration is
    // created from this engine.
    HalcyteAppEngine m_engine;
    std::shared_ptr<PlatformConfiguration> m_configuration;
};

TEST_F(FamilyConfigurationsTest, EachFamilyRegistersItsStages)
{
    // The stage ids of each family (7 to 31; the ids below 7 and 24, 26 and
    // 27 are the shared models'). The colour replace and correction (13,
    // 14) are the W6's and the Welk family's, curves and LUT (15, 16) and
    // the tracking markers (28, 29) the Welk family's, failover (25) the
    // KV70's alone; every family has the global colour (21) and 30, the
    // Welk family 31.
    struct Case {
        Platform platform;
        char const* name;
        std::vector<int> ids;
    } const cases[] = {
        {Platform::W6, "W6PlatformConfiguration", {7, 8, 9, 12, 13, 14, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 30}},
        {Platform::J4, "J4PlatformConfiguration", {7, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 30}},
        {Platform::Q7, "Q7PlatformConfiguration", {7, 12, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 30}},
        {Platform::KV70,
         "KV70PlatformConfiguration",
         {8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31}},
        {Platform::X9,
         "X9PlatformConfiguration",
         {8, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26, 27, 28, 29, 30, 31}},
    };
    // Each row makes its own configuration, and the trace gives the class name expected.
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        PlatformConfiguration& configuration = make(c.platform);
        // The meta object names the concrete class, which shows that the factory chose the right
        // one behind the base reference.
        EXPECT_STREQ(configuration.metaObject()->className(), c.name);
        EXPECT_EQ(configuration.platform(), c.platform);
        ASSERT_NE(configuration.processorStatusModel(), nullptr);
        EXPECT_EQ(configuration.processorStatusModel()->parent(), &configuration);
        std::vector<int> supported;
        for (int id = 7; id <= 31; ++id) {
            if (!configuration.supportsProperty(PropertyId(id)))
                continue;
            supported.push_back(id);
            bool const editor = id == 30 || id == 31;
            // Checks both directions at once: 30 and 31 are supported but have no property model,
            // and every other supported id must have one. A supported id is thus no promise of a
            // model, so callers need the null check.
            EXPECT_EQ(configuration.getPropertyModel(PropertyId(id)) == nullptr, editor) << id;
            if (!editor) {
                // The configuration is the QObject parent and so deletes the models; nobody else
                // may own them.
                EXPECT_EQ(configuration.getPropertyModel(PropertyId(id))->parent(), &configuration) << id;
            }
        }
        // Collected in ascending order by the loop, so the lists in the table must be sorted. An
        // extra stage fails just as a missing one does.
        EXPECT_EQ(supported, c.ids);
        // The family's stage members are filled.
        EXPECT_NE(configuration.blackoutModel(), nullptr);
        // These accessors are separate from the lookup by id, so a stage could be registered and
        // its member still be null.
        EXPECT_NE(configuration.freezeModel(), nullptr);
        EXPECT_NE(configuration.fallbackFrameModel(), nullptr);
        EXPECT_NE(configuration.testPatternPropertyModel(), nullptr);
        EXPECT_NE(configuration.outputModel(), nullptr);
        EXPECT_NE(configuration.liveControlProfilePropertyModel(), nullptr);
        // The global colour proxy under 21 shows the hub's global colour
        // model, so the shared colour hooks reach the model the panel edits.
        ASSERT_NE(configuration.systemColourModel(), nullptr);
        EXPECT_EQ(configuration.systemColourModel()->parent(), &configuration);
        // The cast also proves that the model under this id is the proxy and not the global colour
        // model itself.
        auto* const globalColour =
            qobject_cast<SystemColourProxyPropertyModel*>(configuration.getPropertyModel(PropertyId::GlobalColour));
        ASSERT_NE(globalColour, nullptr);
        EXPECT_EQ(globalColour->name(), configuration.systemColourModel()->name());
        // Only the Welk family has the curves view's item model.
        bool const welk = c.platform == Platform::KV70 || c.platform == Platform::X9;
        // Compares the two booleans, so a curve model on the W6, J4 or Q7 fails as well as a
        // missing one on the others.
        EXPECT_EQ(configuration.getColourCurveModel() != nullptr, welk);
        if (welk) {
            EXPECT_EQ(configuration.getColourCurveModel()->parent(), &configuration);
        }
    }
    // Without the support tracker there is no global colour; the rest stays.
    m_engine.processorUiCore->supportTracker.reset();
    // Made after the tracker was dropped, because the stages are set up while the configuration is
    // built.
    PlatformConfiguration& untracked = make(Platform::KV70);
    EXPECT_EQ(untracked.systemColourModel(), nullptr);
    EXPECT_FALSE(untracked.supportsProperty(PropertyId::GlobalColour));
    EXPECT_TRUE(untracked.supportsProperty(PropertyId::ColourLut));
    // The cast holds because make() was called for the KV70. Failover and the colour LUT must
    // survive the missing tracker.
    EXPECT_NE(static_cast<KV70PlatformConfiguration&>(untracked).failoverModel(), nullptr);
}

TEST_F(FamilyConfigurationsTest, AProcessorThatForbidsOpeningAProjectLeavesOnlyTheStatusModel)
{
    for (Platform platform : {Platform::W6, Platform::J4, Platform::Q7, Platform::KV70, Platform::X9}) {
        SCOPED_TRACE(int(platform));
        // Connected (not offline) and with opening a project not allowed.
        PlatformConfiguration& configuration = make(platform, false, false);
        EXPECT_NE(configuration.processorStatusModel(), nullptr);
        // Starts at 1 rather than 7, so the ids below 7 are covered too: none may be registered.
        for (int id = 1; id <= 31; ++id)
            EXPECT_FALSE(configuration.supportsProperty(PropertyId(id))) << id;
        // DVI 0 and SDI 0 are each found in at least one of these families when projects are
        // allowed, so null here comes from the refusal.
        EXPECT_EQ(configuration.getVideoInputPropertyModel(VideoInputKey{VideoInputType::Dvi, 0}), nullptr);
        EXPECT_EQ(configuration.getVideoInputPropertyModel(VideoInputKey{VideoInputType::Sdi, 0}), nullptr);
        EXPECT_EQ(configuration.outputModel(), nullptr);
    }
}

TEST_F(FamilyConfigurationsTest, RetranslationVisitsTheIdsInAscendingOrder)
{
    // The W6 has stages of its own under 12, 13 and 14 but none under 15, 16 and 25; the KV70 has
    // all six. Registration therefore has to work for free ids and for ids already taken.
    for (Platform platform : {Platform::W6, Platform::KV70}) {
        SCOPED_TRACE(int(platform));
        PlatformConfiguration& configuration = make(platform);
        std::vector<int> journal;
        std::vector<std::unique_ptr<RetranslationRecorder>> recorders;
        // Registered out of order, after the family's own.
        for (int id : {16, 13, 15, 14, 25, 12}) {
            recorders.push_back(std::make_unique<RetranslationRecorder>(id, journal));
            // The configuration gets a raw pointer; ownership stays with the recorders vector.
            configuration.registerProperty(PropertyId(id), recorders.back().get());
        }
        configuration.retranslate();
        // Every recorder is visited exactly once, and by id, not in the order of registration (16
        // came first).
        EXPECT_EQ(journal, (std::vector<int>{12, 13, 14, 15, 16, 25}));
        // The recorders die at the end of this round while their pointers are still registered, so
        // the configuration has to go first.
        m_configuration.reset();
    }
}

TEST_F(FamilyConfigurationsTest, VideoInputsAreFoundByTheFamilysRule)
{
    struct Case {
        Platform platform;
        VideoInputKey asked;
        bool found;
        // Left at its default where nothing is found; it is compared only when a model came back.
        VideoInputKey answered;
    } const cases[] = {
        {Platform::W6, {VideoInputType::Dvi, 0}, true, {VideoInputType::Dvi, 0}},
        {Platform::W6, {VideoInputType::Dvi, 1}, false, {}},
        {Platform::W6, {VideoInputType::Sdi, 0}, true, {VideoInputType::Sdi, 0}},
        {Platform::W6, {VideoInputType::Sdi, 1}, true, {VideoInputType::Sdi, 1}},
        {Platform::W6, {VideoInputType::Sdi, 5}, true, {VideoInputType::Sdi, 1}},
        {Platform::W6, {VideoInputType::Hdmi, 0}, false, {}},
        {Platform::J4, {VideoInputType::Dvi, 0}, true, {VideoInputType::Dvi, 0}},
        {Platform::J4, {VideoInputType::Sdi, 0}, false, {}},
        {Platform::Q7, {VideoInputType::Dvi, 0}, true, {VideoInputType::Dvi, 0}},
        {Platform::Q7, {VideoInputType::Sdi, 1}, false, {}},
        {Platform::KV70, {VideoInputType::Sdi, 0}, true, {VideoInputType::Sdi, 0}},
        {Platform::KV70, {VideoInputType::Sdi, 1}, false, {}},
        {Platform::KV70, {VideoInputType::Hdmi, 0}, true, {VideoInputType::Hdmi, 0}},
        {Platform::X9, {VideoInputType::Dvi, 0}, false, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.platform)) + " " + std::to_string(int(c.asked.type)) + "/" +
                     std::to_string(c.asked.index));
        PlatformConfiguration& configuration = make(c.platform);
        VideoInputPropertyModel* const model = configuration.getVideoInputPropertyModel(c.asked);
        ASSERT_EQ(model != nullptr, c.found);
        if (model) {
            // Compares with the key the model stands for, which need not be the key asked for: SDI
            // 5 leads to SDI 1.
            EXPECT_EQ(model->key(), c.answered);
        }
        EXPECT_EQ(configuration.getVideoInputTile(c.asked), nullptr) << "no tiles without a property widget list";
    }
}

TEST_F(FamilyConfigurationsTest, PipelineGroupsFollowTheFamily)
{
    using Titles = std::vector<std::string>;
    // The J4 differs from the rest: its first group is "Input" in the singular, and it has no
    // "Processing".
    struct Case {
        Platform platform;
        Titles titles;
    } const cases[] = {
        {Platform::W6, {"Inputs", "Processing", "Override", "Output"}},
        {Platform::J4, {"Input", "Override", "Output"}},
        {Platform::Q7, {"Inputs", "Processing", "Override", "Output"}},
        {Platform::KV70, {"Inputs", "Processing", "Override", "Output"}},
        {Platform::X9, {"Inputs", "Processing", "Override", "Output"}},
    };
    for (Case const& c : cases) {
        // The titles must not depend on whether a processor is connected.
        for (bool offline : {true, false}) {
            SCOPED_TRACE(std::to_string(int(c.platform)) + (offline ? " offline" : " connected"));
            PlatformConfiguration& configuration = make(c.platform, offline);
            std::vector<PipelineTileGroup> const groups = configuration.getPipelineTileGroups();
            EXPECT_EQ(titles(groups), c.titles);
            // Without a property widget list no tiles are made, so every group is empty.
            for (PipelineTileGroup const& group : groups)
                EXPECT_TRUE(group.tiles.empty());
            // The system group is fetched on its own and is not among the groups above.
            PipelineTileGroup const system = configuration.getPipelineSystemGroup();
            EXPECT_EQ(system.title(), QStringLiteral("System"));
            EXPECT_TRUE(system.tiles.empty());
        }
    }
}

TEST_F(FamilyConfigurationsTest, TheW6OutputCountFollowsTheExpansionCard)
{
    // The card has to be followed even when opening a project is forbidden, since the status model
    // exists in that case too.
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        PlatformConfiguration& configuration = make(Platform::W6, false, allowed);
        // The raw pointer is kept to compare identities later; the configuration's shared pointer
        // keeps the definition alive.
        auto* const definition = dynamic_cast<W6PlatformDefinition*>(configuration.getPlatformDefinition().get());
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->getOutputCount(), 4u);
        auto* const status = qobject_cast<ProcessorStatusPropertyModel*>(configuration.processorStatusModel());
        ASSERT_NE(status, nullptr);

        // A copy, so the engine's own status keeps its value and the change can reach the
        // definition through setProcessorStatus() alone.
        ProcessorStatus received = *m_engine.getProcessorStatus();
        received.w6.ethExpansionCard.present = true;
        status->setProcessorStatus(received);
        // The card raises the count from 4 to 6 within the call, without waiting for an event
        // loop.
        EXPECT_EQ(definition->getOutputCount(), 6u);
        // The definition is updated in place, so pointers handed out earlier stay valid and show
        // the new count.
        EXPECT_EQ(configuration.getPlatformDefinition().get(), definition) << "the same configuration";

        received.w6.ethExpansionCard.present = false;
        status->setProcessorStatus(received);
        EXPECT_EQ(definition->getOutputCount(), 4u);
    }
    // A card present before the configuration is made counts at once.
    m_configuration.reset();
    // Done by hand because make() initialises the status and creates the configuration in one go,
    // which leaves no moment to insert the card in between.
    m_engine.initialiseProcessorStatus(Platform::W6);
    m_engine.getProcessorStatus()->w6.ethExpansionCard.present = true;
    m_configuration = createFamilyPlatformConfiguration(Platform::W6, false, true, m_engine, nullptr);
    EXPECT_EQ(m_configuration->getPlatformDefinition()->getOutputCount(), 6u);
}

TEST_F(FamilyConfigurationsTest, InputSelectionActionsAreExclusiveOrHidden)
{
    {
        auto& w6 = static_cast<DrunePlatformConfiguration&>(make(Platform::W6));
        QActionGroup* const group = w6.inputActionGroup();
        ASSERT_NE(group, nullptr);
        EXPECT_TRUE(group->isExclusive());
        // One action per input, in the order DVI, SDI 0, SDI 1. The group must hold the very
        // actions the input models hand out, not copies.
        ASSERT_EQ(group->actions().size(), 3);
        EXPECT_EQ(group->actions().at(0), w6.dviInputModel()->action(0));
        EXPECT_EQ(group->actions().at(1), w6.sdiInputModel(0)->action(0));
        EXPECT_EQ(group->actions().at(2), w6.sdiInputModel(1)->action(0));
        group->actions().at(0)->setChecked(true);
        // Checking the third action has to uncheck the first, which the exclusive group does
        // without any code in the models.
        group->actions().at(2)->setChecked(true);
        EXPECT_FALSE(group->actions().at(0)->isChecked());
        EXPECT_FALSE(group->actions().at(1)->isChecked());
    }
    // With a single input there is nothing to choose, so there is no group and the action is
    // hidden. Callers must expect a null group.
    for (Platform single : {Platform::J4, Platform::Q7}) {
        auto& configuration = static_cast<DrunePlatformConfiguration&>(make(single));
        EXPECT_EQ(configuration.inputActionGroup(), nullptr);
        EXPECT_FALSE(configuration.dviInputModel()->action(0)->isVisible());
    }
    // The KV70 has two inputs, SDI and HDMI, and their group works the same way.
    auto& welk = static_cast<WelkPlatformConfiguration&>(make(Platform::KV70));
    ASSERT_NE(welk.inputActionGroup(), nullptr);
    ASSERT_EQ(welk.inputActionGroup()->actions().size(), 2);
    welk.sdiInputModel()->action(0)->setChecked(true);
    welk.hdmiInputModel()->action(0)->setChecked(true);
    EXPECT_FALSE(welk.sdiInputModel()->action(0)->isChecked());
}

TEST_F(FamilyConfigurationsTest, AnEditPresetChangeReachesTheInputsAndTheScaler)
{
    // One watch serves all rounds. Between rounds there is no configuration, hence the check
    // before the signal is passed on.
    watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& signal) {
        if (m_configuration)
            m_configuration->onEditPresetChange(signal);
    });
    struct Case {
        Platform platform;
        std::vector<VideoInputKey> inputs;
    } const cases[] = {
        {Platform::W6, {dviInput, sdiInput, VideoInputKey{VideoInputType::Sdi, 1}}},
        {Platform::Q7, {dviInput}},
        {Platform::KV70, {sdiInput, hdmiInput}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.platform));
        PlatformConfiguration& configuration = make(c.platform);
        // The project is opened before the spies are attached, so signals from the opening do not
        // count as changes.
        configuration.onProjectOpened(m_engine);
        std::vector<std::unique_ptr<QSignalSpy>> inputChanges;
        for (VideoInputKey const& key : c.inputs) {
            VideoInputPropertyModel* const model = configuration.getVideoInputPropertyModel(key);
            ASSERT_NE(model, nullptr);
            // QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds
            // pointers.
            inputChanges.push_back(std::make_unique<QSignalSpy>(model, &AbstractPropertyModel::valueChanged));
        }
        // The accessor is called on the family class, so the cast must fit the platform: Welk for
        // the KV70, Drune for the W6 and Q7.
        ScalerPropertyModel* const scaler =
            c.platform == Platform::KV70 ? static_cast<WelkPlatformConfiguration&>(configuration).scalerModel()
                                         : static_cast<DrunePlatformConfiguration&>(configuration).scalerModel();
        ASSERT_NE(scaler, nullptr);
        QSignalSpy scalerChanges(scaler, &AbstractPropertyModel::valueChanged);

        std::vector<VideoInputKey> const inputs = c.inputs;
        // Changes all inputs and the scaler in one edit, so a single signal has to reach every
        // model.
        change<EditPreset>(Halcyte::editPresetTag, [&inputs](EditPreset& preset) {
            for (VideoInputKey const& key : inputs) {
                // An input without stored properties starts from the defaults, which are then
                // written back.
                Gravisk::InputProperties properties =
                    preset.graviskPreset()->getInputProperties(key).value_or(Gravisk::InputProperties{});
                // Flipping the value, rather than setting it, guarantees a change whatever was
                // stored before. The scaler flag below is flipped for the same reason.
                properties.inputOverridesTargets = !properties.inputOverridesTargets;
                preset.graviskPreset()->setInputProperties(key, properties);
            }
            preset.activeAreaPreset()->scalerEnabled = !preset.activeAreaPreset()->scalerEnabled;
        });
        for (std::size_t i = 0; i < inputChanges.size(); ++i) {
            bool seen = false;
            // An input model may report several properties for one edit, so the override is looked
            // for among all the calls and may come at any position.
            for (QList<QVariant> const& call : *inputChanges[i])
                seen = seen || call.at(0).toInt() == VideoInputPropertyModel::InfoFramesOverrideProperty;
            EXPECT_TRUE(seen) << i;
        }
        ASSERT_FALSE(scalerChanges.isEmpty());
        // For the scaler the last report is the one that must name the enabled property; earlier
        // ones are not looked at.
        EXPECT_EQ(scalerChanges.last().at(0).toInt(), int(ScalerPropertyModel::ScalerEnabledProperty));
        // The project is closed while the configuration still exists, and the reset then leaves
        // the watch with nothing to forward to until the next round.
        configuration.onProjectClosed(m_engine);
        m_configuration.reset();
    }
}

} // namespace FamilyConfigurationsTestCases
