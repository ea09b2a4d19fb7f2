#pragma once

#include "project/project_model_database.h"

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include <appengine/halcyte_app_engine.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_widgets/selection/selection_manager.h>

#include <QObject>

#include <memory>
#include <utility>

// The engine the panel configurations are made with: they take nothing from
// it, so one, never initialised, serves every test of a program.
inline HalcyteAppEngine& panelConfigurationEngine()
{
    static HalcyteAppEngine engine;
    return engine;
}

// A configuration allowed to open projects, so that it makes its shared
// models (preset, layer, canvas and the rest) as the application's does;
// offline unless made for a connected processor.
class PanelConfiguration : public PlatformConfiguration
{
public:
    explicit PanelConfiguration(std::shared_ptr<PlatformDefinition> definition, bool offline = true)
        : PlatformConfiguration(offline, true, panelConfigurationEngine(), std::move(definition), nullptr)
    {
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

// A project database with an open platform configuration whose real models
// follow the preset and layer arrays and the selection, as the application
// object's forwarding drives them; accepted commands land on m_stack.
class PanelDatabaseTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        watchArray(Halcyte::PRESET_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onPresetArrayChange(s);
        });
        watchArray(Halcyte::LAYER_ARRAY_ID, [this](Archive::ArrayChangeSignal const& s) {
            if (m_configuration)
                m_configuration->onLayerArrayChange(s);
        });
        m_selectionConnection = QObject::connect(
            &selection(), &SelectionManager::selectionChanged,
            [this](IdChangeSet const& deselected, IdChangeSet const& selected) {
                if (m_configuration)
                    m_configuration->handleSelectionChange(deselected, selected);
            });
    }

    void TearDown() override
    {
        closeConfiguration();
        QObject::disconnect(m_selectionConnection);
        ProjectModelDatabaseTest::TearDown();
    }

    // Replaces the configuration with an opened one of that definition.
    void openConfiguration(std::shared_ptr<PlatformDefinition> definition, bool offline = true)
    {
        closeConfiguration();
        m_configuration = std::make_shared<PanelConfiguration>(std::move(definition), offline);
        m_configuration->onProjectOpened(panelConfigurationEngine());
    }

    void openConfiguration(Platform platform, bool offline = true)
    {
        openConfiguration(createPlatformDefinition(platform), offline);
    }

    void closeConfiguration()
    {
        if (!m_configuration)
            return;
        m_configuration->onProjectClosed(panelConfigurationEngine());
        m_configuration.reset();
    }

    unsigned int addPresetWith(double number, QString const& name, quint32 fadeTime, unsigned int transition)
    {
        return addPreset(number, [&](Preset& preset) {
            preset.name = name;
            preset.fadeTime = fadeTime;
            preset.transition = static_cast<Transition>(transition);
        });
    }

    void selectPresets(std::initializer_list<unsigned int> presetIds)
    {
        selection().selectPresets(ids(presetIds, 1000), SelectionManager::ClearAndSelect);
    }

    std::shared_ptr<PanelConfiguration> m_configuration;

private:
    QMetaObject::Connection m_selectionConnection;
};
