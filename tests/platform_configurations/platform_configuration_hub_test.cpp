#include "../models/stages/stage_database.h"

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include <models/canvas/genlock_frame_rate_model.h>
#include <models/canvas/genlock_frame_rate_proxy_model.h>
#include <models/project/canvas_property_model.h>
#include <models/project/fixture_property_model.h>
#include <models/project/group_property_model.h>
#include <models/project/group_proxy_property_model.h>
#include <models/project/preset_property_model.h>
#include <models/processor_status/w6_processor_status_property_model.h>
#include <models/stages/blackout_property_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/stacking_meta_types.h>
#include <models/stages/freeze_property_model.h>
#include <models/stages/video_input_property_model.h>

#include <widgets/canvas/active_area_rect_constrainer.h>
#include <widgets/canvas/mask_rect_constrainer.h>
#include <widgets/canvas/viewport_rect_constrainer.h>

#include <appengine/halcyte_app_engine.h>

#include <commands/object_created_event.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/video/video_input_key.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <processor_comms/processor_status.h>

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
    RecordingModel(std::string name, Journal& journal)
        : m_name(std::move(name))
        , m_journal(journal)
    {
    }
    QVariant value(int propertyId) const override { return propertyId == 1 ? QVariant(42) : QVariant(); }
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

class ThumbnailModel : public VideoInputPropertyModel
{
public:
    using VideoInputPropertyModel::VideoInputPropertyModel;
    void setThumbnail(QImage const& image) override { thumbnails.push_back(image); }
    std::vector<QImage> thumbnails;
};

VideoInputKey const dvi0{VideoInputType::Dvi, 0};
VideoInputKey const sdi0{VideoInputType::Sdi, 0};

// Stands in for the families over the W6 definition: it makes the status
// model always and, when a project may be opened, the blackout, freeze and
// fallback frame models with their registrations, an input model for DVI
// input 0, and the network editor's id.
class W6TestFamily : public PlatformConfiguration
{
public:
    W6TestFamily(bool allowed, HalcyteAppEngine& engine, Journal& journal)
        : PlatformConfiguration(false, allowed, engine, createPlatformDefinition(Platform::W6), nullptr)
        , m_journal(journal)
    {
        auto* status = new W6ProcessorStatusPropertyModel(*engine.getProcessorStatus(), this);
        m_processorStatusModel = status;
        if (!allowed)
            return;
        m_fallbackFrameModel = new FallbackFramePropertyModel(this);
        m_freezeModel = new FreezePropertyModel(this);
        m_blackoutModel = new BlackoutPropertyModel(*getPlatformDefinition(), this);
        m_dvi = new ThumbnailModel(this);
        registerProperty(PropertyId::FallbackFrame, m_fallbackFrameModel);
        registerProperty(PropertyId::Freeze, m_freezeModel);
        registerProperty(PropertyId::Blackout, m_blackoutModel);
        registerProperty(PropertyId::NetworkEditor, nullptr);
    }

    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
    VideoInputPropertyModel* getVideoInputPropertyModel(VideoInputKey const& key) override
    {
        return key == dvi0 ? m_dvi : nullptr;
    }
    ThumbnailModel* dvi() const { return m_dvi; }
    void setProcessorStatusModel(AbstractPropertyModel* model) { m_processorStatusModel = model; }

protected:
    void onProjectOpenedInternal() override
    {
        m_journal.push_back("family.onProjectOpened");
        if (!m_blackoutModel)
            return;
        m_blackoutModel->onProjectOpened();
        m_freezeModel->onProjectOpened();
        m_fallbackFrameModel->onProjectOpened();
    }
    void onProjectClosedInternal() override { m_journal.push_back("family.onProjectClosed"); }
    void onCanvasPropertiesChangeInternal(Archive::ObjectChangeSignal const&) override
    {
        m_journal.push_back("family.onCanvasPropertiesChange");
    }

private:
    Journal& m_journal;
    ThumbnailModel* m_dvi = nullptr;
};

// A real project database and engine, the dispatch of every watched change
// going through the configuration as the application object's would.
class PlatformConfigurationHubTest : public StageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StageDatabaseTest::SetUp());
        edit([] { put(Halcyte::canvasPropertiesTag, new CanvasProperties); });
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
        m_engine.initialiseProcessorStatus(Platform::W6);
    }
    void TearDown() override
    {
        m_family.reset();
        StageDatabaseTest::TearDown();
    }

    W6TestFamily& make(bool allowed)
    {
        m_family = std::make_unique<W6TestFamily>(allowed, m_engine, m_journal);
        return *m_family;
    }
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
            Handler const handler = route.handler;
            watch(route.tag, [&family, handler](Archive::ObjectChangeSignal const& s) { (family.*handler)(s); });
        }
    }

    HalcyteAppEngine m_engine;
    Journal m_journal;
    std::unique_ptr<W6TestFamily> m_family;
};

TEST_F(PlatformConfigurationHubTest, TheTableKeepsTheLastRegistrationAndIdsWithoutModels)
{
    W6TestFamily& family = make(true);
    EXPECT_TRUE(family.supportsProperty(PropertyId(30)));
    EXPECT_EQ(family.getPropertyModel(PropertyId(30)), nullptr);
    EXPECT_FALSE(family.getPropertyValue(PropertyId(30), 1).isValid());
    EXPECT_FALSE(family.supportsProperty(PropertyId(31)));
    EXPECT_EQ(family.getPropertyModel(PropertyId(31)), nullptr);
    EXPECT_EQ(family.getPropertyModel(PropertyId(20)), family.blackoutModel());

    RecordingModel second("second", m_journal);
    family.registerProperty(PropertyId(20), &second);
    EXPECT_EQ(family.getPropertyModel(PropertyId(20)), &second);
    EXPECT_EQ(family.getPropertyValue(PropertyId(20), 1), QVariant(42));
    EXPECT_EQ(family.platform(), Platform::W6);
    EXPECT_FALSE(family.isOffline());
    EXPECT_EQ(family.getGenlockFrameRateModel()->sourceModel(), family.genlockFrameRateSourceModel());
    for (QObject* made : std::vector<QObject*>{family.viewportConstrainer(), family.activeAreaConstrainer(),
                                               family.maskConstrainer(), family.getGenlockFrameRateModel(),
                                               family.processorStatusModel(), family.blackoutModel()})
        EXPECT_EQ(made->parent(), &family);
}

TEST_F(PlatformConfigurationHubTest, RetranslationVisitsRegisteredModelsInAscendingIdThenTheOthers)
{
    W6TestFamily& family = make(true);
    RecordingModel sixteen("16", m_journal), twelve("12", m_journal), three("3", m_journal);
    // Registered as the Welk family does: 12 after 16.
    family.registerProperty(PropertyId(16), &sixteen);
    family.registerProperty(PropertyId(12), &twelve);
    family.registerProperty(PropertyId(3), &three);
    family.registerProperty(PropertyId(18), nullptr);
    family.registerProperty(PropertyId(19), nullptr);
    family.registerProperty(PropertyId(20), nullptr);
    RecordingModel status("status", m_journal);
    family.setProcessorStatusModel(&status);
    family.retranslate();
    EXPECT_EQ(m_journal, (Journal{"3.retranslate", "12.retranslate", "16.retranslate", "status.retranslate"}));

    // The status model registered in the table as well is retranslated once.
    m_journal.clear();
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
    EXPECT_EQ(family.getGenlockFrameRateModel(), nullptr);
    EXPECT_EQ(family.blackoutModel(), nullptr);
    for (unsigned int id = 1; id <= 31; ++id)
        EXPECT_FALSE(family.supportsProperty(PropertyId(id))) << id;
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
    Archive::ObjectChangeSignal const nothing{};
    family.onCanvasPropertiesChange(nothing);
    family.onEditPresetChange(nothing);
    family.onVideoModeStateChange(nothing);
    family.onStackingPropertiesChange(nothing);
    family.onProjectClosed(m_engine);
    EXPECT_EQ(m_journal, (Journal{"family.onProjectOpened", "family.onCanvasPropertiesChange",
                                  "family.onProjectClosed"}));
}

TEST_F(PlatformConfigurationHubTest, RemoteIoObjectCreationAndThumbnailsReachOnlyExistingModels)
{
    W6TestFamily& family = make(true);
    // No model under 23: nothing happens.
    family.remoteIoMessageReceivedEvent(true);
    ObjectCreatedEvent fixtures(2, 5);
    ObjectCreatedEvent layers(10, 1);
    family.objectCreatedEvent(&fixtures);
    family.objectCreatedEvent(&layers);
    family.objectCreatedEvent(nullptr);
    EXPECT_TRUE(m_journal.empty());

    RecordingModel profile("profile", m_journal);
    family.registerProperty(PropertyId(23), &profile);
    family.remoteIoMessageReceivedEvent(true);
    EXPECT_EQ(m_journal, (Journal{"profile.setValue(18, true)"}));

    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    family.setVideoThumbnail(sdi0, picture); // no model for the input: dropped
    EXPECT_TRUE(family.dvi()->thumbnails.empty());
    family.setVideoThumbnail(dvi0, picture);
    ASSERT_EQ(family.dvi()->thumbnails.size(), 1u);
    EXPECT_EQ(family.dvi()->thumbnails[0], picture);
}

TEST_F(PlatformConfigurationHubTest, ChangesReachTheStageModelsThroughTheConfiguration)
{
    W6TestFamily& family = make(true);
    dispatch(family);
    change<ProjectProperties>(Halcyte::projectPropertiesTag, [](ProjectProperties& p) { p.blackoutFadeTime = 25; });
    family.onProjectOpened(m_engine);
    EXPECT_FLOAT_EQ(family.getPropertyValue(PropertyId(20), 4).toFloat(), 2.5f);

    change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& s) {
        s.blackoutEnabled = true;
        s.freezeEnabled = true;
    });
    EXPECT_TRUE(family.blackoutModel()->action(0)->isChecked());
    EXPECT_TRUE(family.freezeModel()->action(0)->isChecked());
    EXPECT_EQ(changesOf(Halcyte::videoModeStateTag), 1) << "nothing written back";

    change<FallbackFrame>(Halcyte::fallbackFrameTag, [](FallbackFrame& f) { f.frame = 4; });
    EXPECT_EQ(family.getPropertyValue(PropertyId(18), 5), QVariant(4u));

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
    EXPECT_EQ(family.getPropertyValue(PropertyId(18), 3), QVariant(true));

    change<CanvasProperties>(Halcyte::canvasPropertiesTag,
                             [](CanvasProperties& c) { c.capacity.size = QSize(3840, 2160); });
    EXPECT_EQ(family.activeAreaConstrainer()->getMaximumX(), 3839);
    family.onProjectClosed(m_engine);
    EXPECT_EQ(m_journal, (Journal{"family.onProjectOpened", "family.onCanvasPropertiesChange",
                                  "family.onProjectClosed"}));
}

TEST_F(PlatformConfigurationHubTest, TheProjectPropertyModelsAreRegisteredAndFollowTheCanvas)
{
    W6TestFamily& family = make(true);
    EXPECT_EQ(family.getPropertyModel(PropertyId::Fixture), family.fixturePropertyModel());
    EXPECT_EQ(family.getPropertyModel(PropertyId::Group), family.groupProxyPropertyModel());
    EXPECT_EQ(family.getPropertyModel(PropertyId::Preset), family.presetPropertyModel());
    EXPECT_EQ(family.getPropertyModel(PropertyId::Canvas), family.canvasPropertyModel());
    for (QObject* made : std::vector<QObject*>{family.fixturePropertyModel(), family.groupPropertyModel(),
                                               family.groupProxyPropertyModel(), family.presetPropertyModel(),
                                               family.canvasPropertyModel()})
        EXPECT_EQ(made->parent(), &family);
    EXPECT_EQ(family.getPropertyModel(PropertyId::Group)->name(), QStringLiteral("Group")) << "through the proxy";

    dispatch(family);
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
    struct NoDefinition : PlatformConfiguration {
        explicit NoDefinition(HalcyteAppEngine& engine)
            : PlatformConfiguration(false, true, engine, nullptr, nullptr)
        {
        }
        std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
        PipelineTileGroup getPipelineSystemGroup() override { return {}; }
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(NoDefinition{m_engine},
                 "Error Assert: 'pPlatformDefinition' is FALSE at line 78 in file "
                 "platform_configurations/platform_configuration");
}

} // namespace PlatformConfigurationHubTestCases
