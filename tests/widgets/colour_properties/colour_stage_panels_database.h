#pragma once

#include "colour_stages/colour_stage_database.h"

#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <models/colour_stages/colour_correction_property_model.h>
#include <models/colour_stages/colour_curve_model.h>
#include <models/colour_stages/colour_curves_property_model.h>
#include <models/colour_stages/colour_lut_property_model.h>
#include <models/colour_stages/colour_replace_property_model.h>

#include <appengine/halcyte_app_engine.h>

#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>
#include <halcyte_objects/vocabulary/platform.h>

#include <archive/array_change.h>

#include <QApplication>
#include <QTest>

#include <memory>

// A configuration with the real colour-stage models over the engine's
// preset editor, registered under their ids as a family configuration
// registers them.
class ColourStagePanelConfiguration : public PlatformConfiguration
{
public:
    explicit ColourStagePanelConfiguration(HalcyteAppEngine& engine)
        : PlatformConfiguration(true, true, engine, createPlatformDefinition(Platform::KV70), nullptr)
    {
        PresetEditor& editor = *engine.presetEditor;
        replace = new ColourReplacePropertyModel(editor, this);
        correction = new ColourCorrectionPropertyModel(editor, this);
        curveModel = new ColourCurveModel(this);
        curves = new ColourCurvesPropertyModel(this);
        lut = new ColourLutPropertyModel(editor, this);
        registerProperty(PropertyId::ColourReplace, replace);
        registerProperty(PropertyId::ColourCorrection, correction);
        registerProperty(PropertyId::ColourCurves, curves);
        registerProperty(PropertyId::ColourLut, lut);
    }
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
    ColourCurveModel* getColourCurveModel() override { return curveModel; }

    void open()
    {
        replace->onProjectOpened();
        correction->onProjectOpened();
        curveModel->onProjectOpened();
        curves->onProjectOpened();
        lut->onProjectOpened();
    }

    ColourReplacePropertyModel* replace;
    ColourCorrectionPropertyModel* correction;
    ColourCurveModel* curveModel;
    ColourCurvesPropertyModel* curves;
    ColourLutPropertyModel* lut;
};

// The colour stages' models in a configuration over a project database
// whose preset editor commits every edit at once through the real commands,
// each its own undo step, and counts the calls it gets. The edit preset's,
// the LUT data's and the stacking objects' commits reach the models as the
// application's change dispatch passes them on.
class ColourStagePanelsDatabaseTest : public ColourStageDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourStageDatabaseTest::SetUp());
        auto owned = std::make_unique<CommittingColourPresetEditor>();
        presetEditor = owned.get();
        engine.presetEditor = std::move(owned);
        onEditPreset([this](Archive::ObjectChangeSignal const& signal) {
            presetEditor->onEditPresetChange(signal);
            if (configuration) {
                configuration->curveModel->onEditPresetChange(signal);
                configuration->curves->onEditPresetChange(signal);
            }
        });
        watchArray(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, [this](Archive::ArrayChangeSignal const& signal) {
            if (configuration)
                configuration->lut->onColourLutDataArrayChange(Archive::ArrayChange<ColourLutData>(signal));
        });
        watch(Halcyte::stackingPropertiesTag, [this](Archive::ObjectChangeSignal const& signal) {
            for (StackingPropertyModel* const model : stackingModels())
                model->onStackingPropertiesChange(signal);
        });
        watch(Halcyte::stackingMemberStateTag, [this](Archive::ObjectChangeSignal const& signal) {
            for (StackingPropertyModel* const model : stackingModels())
                model->onStackingMemberStateChange(signal);
        });
        // The project's LUT slot, which a loaded table replaces.
        edit([] {
            unsigned int id = 0;
            Archive::addObject(Halcyte::COLOUR_LUT_DATA_ARRAY_ID, id,
                               Archive::ObjectPtr<Archive::ObjectBase>(new ColourLut3dData), Archive::CurrentDatabase);
        });
        configuration = std::make_shared<ColourStagePanelConfiguration>(engine);
        configuration->open();
    }

    void TearDown() override
    {
        configuration.reset();
        engine.presetEditor.reset();
        ColourStageDatabaseTest::TearDown();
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

    std::vector<StackingPropertyModel*> stackingModels() const
    {
        if (!configuration)
            return {};
        return {configuration->replace, configuration->correction, configuration->curves};
    }

    static void showPanel(QWidget& panel, QSize const& size)
    {
        panel.resize(size);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        QApplication::processEvents();
    }

    HalcyteAppEngine engine;
    CommittingColourPresetEditor* presetEditor = nullptr;
    std::shared_ptr<ColourStagePanelConfiguration> configuration;
};
