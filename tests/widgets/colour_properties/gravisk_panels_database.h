#pragma once

#include "colour_space/colour_space_database.h"
#include "project/project_model_database.h"
#include "project/project_model_platform.h"

#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/preset/edit_preset.h>

#include <processor_comms/processor_status.h>

#include <appengine/topology/panel_topology.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <utility>

// A configuration of a platform with the given capability words: the
// shared models only (the colour-space models, their layers and lists).
class GraviskTestConfiguration : public PlatformConfiguration
{
public:
    GraviskTestConfiguration(HalcyteAppEngine& engine, quint64 capabilities)
        : PlatformConfiguration(true, true, engine, std::make_shared<ProjectModelPlatform>(capabilities), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// The dynamic-calibration side of a project (inputs DVI 0, SDI 0, HDMI 0
// and HDMI 1, two panel types, an edit preset on the DVI input with its
// Gravisk part) with an opened configuration fed every change and the
// application's selection, as the application's dispatch feeds it.
// Accepted commands land on m_stack, one per undo step.
class GraviskPanelsDatabaseTest : public ColourSpaceDatabaseTest
{
protected:
    static constexpr quint64 hdrCapability = quint64(1) << 27;
    static constexpr quint64 graviskCapability = quint64(1) << 28;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourSpaceDatabaseTest::SetUp());
        // An edit preset that also names the current input, with the
        // Gravisk part the base made.
        edit([] {
            unsigned int const array = Halcyte::editPresetTag.getArrayId();
            Archive::removeObject(array, Archive::get(Halcyte::editPresetTag), Archive::CurrentDatabase);
        });
        edit([] {
            auto* preset = new EditPreset;
            smart_ptr<GraviskPreset> gravisk(new GraviskPreset);
            preset->swapContents(gravisk);
            preset->setCurrentInputKey(hdmi0);
            put(Halcyte::editPresetTag, preset);
        });
        edit([] {
            if (!Archive::get(Halcyte::canvasPropertiesTag))
                put(Halcyte::canvasPropertiesTag, new CanvasProperties);
        });
        HalcyteSelectionManager::initialise(m_propertyWidgets, m_topology);
        m_selectionConnection = QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged,
                                                 [this](IdChangeSet const& deselected, IdChangeSet const& selected) {
                                                     if (m_configuration)
                                                         m_configuration->handleSelectionChange(deselected, selected);
                                                 });
        using Handler = void (PlatformConfiguration::*)(Archive::ObjectChangeSignal const&);
        std::pair<Archive::ObjectTag, Handler> const routes[] = {
            {Halcyte::editPresetTag, &PlatformConfiguration::onEditPresetChange},
            {Halcyte::graviskStateTag, &PlatformConfiguration::onGraviskStateChange},
            {Halcyte::stackingPropertiesTag, &PlatformConfiguration::onStackingPropertiesChange},
            {Halcyte::stackingMemberStateTag, &PlatformConfiguration::onStackingMemberStateChange},
        };
        for (auto const& [tag, handler] : routes)
            watch(tag, [this, handler = handler](Archive::ObjectChangeSignal const& s) {
                if (m_configuration)
                    (m_configuration.get()->*handler)(s);
            });
        using ArrayHandler = void (PlatformConfiguration::*)(Archive::ArrayChangeSignal const&);
        std::pair<unsigned int, ArrayHandler> const arrays[] = {
            {Halcyte::VIDEO_INPUT_ARRAY_ID, &PlatformConfiguration::onVideoInputStateArrayChange},
            {Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, &PlatformConfiguration::onFixtureTemplateArrayChange},
            {Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID, &PlatformConfiguration::onFixtureTemplateStateArrayChange},
            {Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID, &PlatformConfiguration::onOutputColorimetryArrayChange},
        };
        for (auto const& [array, handler] : arrays)
            watchArray(array, [this, handler = handler](Archive::ArrayChangeSignal const& s) {
                if (m_configuration)
                    (m_configuration.get()->*handler)(s);
            });
        m_engine.factories.processorStatus = [] { return std::make_unique<ProcessorStatus>(); };
    }

    void TearDown() override
    {
        closeConfiguration();
        QObject::disconnect(m_selectionConnection);
        HalcyteSelectionManager::cleanup();
        ColourSpaceDatabaseTest::TearDown();
    }

    // Replaces the configuration with an opened one of a platform with those
    // capabilities.
    std::shared_ptr<GraviskTestConfiguration> const& openConfiguration(quint64 capabilities)
    {
        closeConfiguration();
        m_configuration = std::make_shared<GraviskTestConfiguration>(m_engine, capabilities);
        m_configuration->onProjectOpened(m_engine);
        return m_configuration;
    }

    void closeConfiguration()
    {
        if (!m_configuration)
            return;
        m_configuration->onProjectClosed(m_engine);
        m_configuration.reset();
    }

    // The stored targets of an input or a panel type.
    static Gravisk::Targets inputTargets(VideoInputKey const& key)
    {
        return gravisk().getInputProperties(key)->targets;
    }

    // This processor follows the stack leader in the group, or no longer does.
    void followStackLeader(StackGroup group, bool following)
    {
        edit([group, following] {
            Archive::ObjectPtr<StackingProperties> properties(Archive::getMod(Halcyte::stackingPropertiesTag));
            properties->stackingMode = following ? StackingMode::Member : StackingMode::Disabled;
            properties->setStackingEnabled(group, following);
            Archive::ObjectPtr<StackingMemberState> state(Archive::getMod(Halcyte::stackingMemberStateTag));
            state->setStackingActive(group, following);
        });
    }

    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    HalcyteAppEngine m_engine;
    std::shared_ptr<GraviskTestConfiguration> m_configuration;

private:
    StandalonePropertyWidgetList m_propertyWidgets;
    PanelTopology m_topology;
    QMetaObject::Connection m_selectionConnection;
};
