#pragma once

#include "colour_stages/colour_model_database.h"

#include <models/project/overrides_property_model.h>
#include <models/colour_stages/colour_override_property_model.h>
#include <models/colour_stages/colour_override_proxy_property_model.h>
#include <models/colour_stages/system_colour_property_model.h>
#include <models/colour_stages/system_colour_proxy_property_model.h>

#include <halcyte_objects/spectral_preview/spectral_preview_panel_info.h>
#include <halcyte_objects/stacking/stacking_member_state.h>
#include <halcyte_objects/stacking/stacking_properties.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>

#include <QApplication>
#include <QCheckBox>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionSlider>
#include <QTest>

#include "project/project_model_platform.h"

// The global colour model and the selected groups' colour overrides, each
// behind its live-control proxy, over a project database whose preset
// editor writes every edit as one undo step; the models follow the
// database as the configuration forwards its changes. The blocks under test
// are bound to the proxies.
class ColourWidgetsDatabaseTest : public ColourModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourModelDatabaseTest::SetUp());
        watch(Halcyte::outputColorimetryStateTag, [this](Archive::ObjectChangeSignal const& signal) {
            global.onOutputColorimetryStateChange(signal);
            overrides.onOutputColorimetryStateChange(signal);
        });
        watch(Halcyte::spectralPreviewUiParamsTag, [this](Archive::ObjectChangeSignal const& signal) {
            global.onSpectralPreviewUiChange(signal);
            overrides.onSpectralPreviewUiChange(signal);
        });
        watch(Halcyte::spectralPreviewOutputTag, [this](Archive::ObjectChangeSignal const& signal) {
            global.onSpectralPreviewOutputChange(signal);
            overrides.onSpectralPreviewOutputChange(signal);
        });
        watch(Halcyte::liveControlProfileTag, [this](Archive::ObjectChangeSignal const& signal) {
            globalProxy.onLiveControlProfileChange(signal);
            overridesProxy.onLiveControlProfileChange(signal);
        });
        watchArray(Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID, [this](Archive::ArrayChangeSignal const& signal) {
            global.onSpectralPreviewParamArrayChange(signal);
            overrides.onSpectralPreviewParamArrayChange(signal);
        });
        edit([] {
            if (!Archive::get(Halcyte::stackingPropertiesTag))
                put(Halcyte::stackingPropertiesTag, new StackingProperties);
            if (!Archive::get(Halcyte::stackingMemberStateTag))
                put(Halcyte::stackingMemberStateTag, new StackingMemberState);
        });
        watch(Halcyte::stackingPropertiesTag,
              [this](Archive::ObjectChangeSignal const& signal) { global.onStackingPropertiesChange(signal); });
        watch(Halcyte::stackingMemberStateTag,
              [this](Archive::ObjectChangeSignal const& signal) { global.onStackingMemberStateChange(signal); });
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &switches,
                         &OverridesPropertyModel::handleSelectionChange);
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &overrides,
                         &ColourOverridePropertyModel::handleSelectionChange);
        QObject::connect(&selection(), &SelectionManager::selectionChanged, &overridesProxy,
                         &ColourOverrideProxyPropertyModel::handleSelectionChange);
    }

    void open()
    {
        switches.onProjectOpened(platform);
        global.onProjectOpened();
        globalProxy.onProjectOpened();
        overrides.onProjectOpened();
        overridesProxy.onProjectOpened();
    }

    // This processor follows the stack leader in the global colour group, or
    // no longer does.
    void followStackLeader(bool following)
    {
        edit([following] {
            Archive::ObjectPtr<StackingProperties> properties(Archive::getMod(Halcyte::stackingPropertiesTag));
            properties->stackingMode = following ? StackingMode::Member : StackingMode::Disabled;
            properties->setStackingEnabled(StackGroup::GlobalColour, following);
            Archive::ObjectPtr<StackingMemberState> state(Archive::getMod(Halcyte::stackingMemberStateTag));
            state->setStackingActive(StackGroup::GlobalColour, following);
        });
    }

    // The stored object's id.
    Archive::ObjectId addPanelInfo(quint32 panelId, QString const& name)
    {
        Archive::ObjectId id = Archive::NoId;
        edit([&] {
            auto* info = new SpectralPreviewPanelInfo;
            info->name = name;
            info->panelId = panelId;
            Archive::addObject(Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(info),
                               Archive::CurrentDatabase);
        });
        return id;
    }

    void removePanelInfo(Archive::ObjectId id)
    {
        edit([id] {
            unsigned int const array = Halcyte::SPECTRAL_PREVIEW_PARAMS_ARRAY_ID;
            Archive::removeObject(array, Archive::get(array, id, Archive::CurrentDatabase), Archive::CurrentDatabase);
        });
    }

    void setPreviewGains(double red, double green, double blue, double fourth)
    {
        edit([&] {
            Archive::ObjectPtr<SpectralPreviewOutput> output(Archive::getMod(Halcyte::spectralPreviewOutputTag));
            output->output[LedEmitterColour::Red] = red;
            output->output[LedEmitterColour::Green] = green;
            output->output[LedEmitterColour::Blue] = blue;
            output->output[LedEmitterColour::F] = fourth;
        });
    }

    // Two groups with colour overrides of their own.
    void addOverriddenGroups()
    {
        groupA = addGroup({addFixture(panelType, layer), addFixture(panelType, layer)});
        groupB = addGroup({addFixture(panelType, layer)});
        editColour([this](ColourPreset& c) {
            c.setColourParameters(groupTag(groupA), ColourParameters());
            c.setColourParameters(groupTag(groupB), ColourParameters());
        });
    }

    void selectGroups(std::initializer_list<unsigned int> groups)
    {
        selection().selectGroups(ids(groups, 200), SelectionManager::ClearAndSelect);
    }

    // Sends a user's click to the box's indicator.
    static void clickIndicator(QCheckBox* box)
    {
        QStyleOptionButton option;
        option.initFrom(box);
        QRect const indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }

    // The centre of the slider's handle, where the user grabs it.
    static QPoint handleCentre(QSlider* slider)
    {
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        option.upsideDown = false;
        option.subControls = QStyle::SC_SliderHandle;
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    }

    // Replaces the field's text as a user would, without finishing.
    static void typeWithoutFinishing(QWidget* field, QString const& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }

    ProjectModelPlatform platform;
    OverridesPropertyModel switches{editor, nullptr};
    SystemColourPropertyModel global{editor, support, nullptr};
    SystemColourProxyPropertyModel globalProxy{&global, nullptr};
    ColourOverridePropertyModel overrides{editor, support, nullptr};
    ColourOverrideProxyPropertyModel overridesProxy{&overrides, &switches, nullptr};
    unsigned int groupA = 0;
    unsigned int groupB = 0;
};
