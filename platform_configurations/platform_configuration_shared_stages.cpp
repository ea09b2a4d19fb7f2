/*
 * Makes, registers, opens and closes the stage models that are not tied to one platform family, in
 * steps a derived configuration calls from its own setup and project handlers. Creation has to
 * come before registration and tile binding, because both hand over the member pointers as they
 * stand at that moment. The system colour pair is the exception and is registered as it is made. A
 * model whose engine part is absent is not made, so the later steps test such pointers first.
 */
#include "platform_configuration.h"

#include <models/live_control/live_control_profile_property_model.h>
#include <models/stages/blackout_property_model.h>
#include <models/stages/fallback_frame_property_model.h>
#include <models/stages/freeze_property_model.h>
#include <models/output/output_property_model.h>
#include <models/colour_stages/system_colour_property_model.h>
#include <models/colour_stages/system_colour_proxy_property_model.h>
#include <models/test_patterns/test_pattern_property_model.h>

#include <appengine/halcyte_app_engine.h>
#include <widgets/pipeline/tiles/test_pattern_tile.h>
#include <appengine/parts/support_tracker.h>
#include <appengine/processor_ui_core.h>

#include <halcyte_objects/platform/platform_definition.h>

void PlatformConfiguration::createSharedStageModels()
{
    // Two of these models take the platform definition by reference, so getPlatformDefinition()
    // must already hold one here.
    m_testPatternPropertyModel = new TestPatternPropertyModel(isOffline(), *getPlatformDefinition(), this);
    m_fallbackFrameModel = new FallbackFramePropertyModel(this);
    m_freezeModel = new FreezePropertyModel(this);
    m_blackoutModel = new BlackoutPropertyModel(*getPlatformDefinition(), this);
}

void PlatformConfiguration::createSystemColourModels(PresetEditor& editor)
{
    HalcyteAppEngine& appEngine = engine();
    Solvenor::SupportTracker* const supportTracker =
        appEngine.processorUiCore ? appEngine.processorUiCore->supportTracker.get() : nullptr;
    // The tracker is bound by reference, so without it neither system colour model is made and
    // GlobalColour is not registered.
    if (!supportTracker)
        return;
    m_systemColourModel = new SystemColourPropertyModel(editor, *supportTracker, this);
    // The proxy wraps the model made just before it, and it alone is registered.
    m_systemColourProxy = new SystemColourProxyPropertyModel(m_systemColourModel, this);
    registerProperty(PropertyId::GlobalColour, m_systemColourProxy);
}

void PlatformConfiguration::createOutputAndLiveControlModels()
{
    HalcyteAppEngine& appEngine = engine();
    // The redundancy error monitor goes in by reference, so the output model depends on it. The
    // load calculator goes in as a plain pointer and does not decide whether the model is made.
    if (appEngine.redundancyErrorMonitor)
        m_outputModel = new OutputPropertyModel(*this, appEngine.networkLoadCalculator.get(),
                                                *appEngine.redundancyErrorMonitor, this);
    m_liveControlProfilePropertyModel = new LiveControlProfilePropertyModel(*this, this);
}

void PlatformConfiguration::registerSharedStageModels()
{
    registerProperty(PropertyId::TestPattern, m_testPatternPropertyModel);
    registerProperty(PropertyId::FallbackFrame, m_fallbackFrameModel);
    registerProperty(PropertyId::Freeze, m_freezeModel);
    registerProperty(PropertyId::Blackout, m_blackoutModel);
    if (m_outputModel)
        registerProperty(PropertyId::Output, m_outputModel);
    registerProperty(PropertyId::LiveControlProfile, m_liveControlProfilePropertyModel);
    // This id is registered without a model behind it.
    registerProperty(PropertyId::NetworkEditor, nullptr);
}

// The pointers are tested because a configuration that may not open projects can stop its setup
// before making any of them.
void PlatformConfiguration::openSharedStageModels()
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onProjectOpened();
    if (m_fallbackFrameModel)
        m_fallbackFrameModel->onProjectOpened();
    if (m_freezeModel)
        m_freezeModel->onProjectOpened();
    if (m_blackoutModel)
        m_blackoutModel->onProjectOpened();
    if (m_systemColourModel)
        m_systemColourModel->onProjectOpened();
    if (m_systemColourProxy)
        m_systemColourProxy->onProjectOpened();
    if (m_outputModel)
        m_outputModel->onProjectOpened();
    if (m_liveControlProfilePropertyModel)
        m_liveControlProfilePropertyModel->onProjectOpened();
}

// A narrower set than the one opened: the fallback frame, freeze, blackout and live control
// profile models get no closing call from here.
void PlatformConfiguration::closeSharedStageModels()
{
    if (m_testPatternPropertyModel)
        m_testPatternPropertyModel->onProjectClosed();
    if (m_systemColourModel)
        m_systemColourModel->onProjectClosed();
    if (m_systemColourProxy)
        m_systemColourProxy->onProjectClosed();
    if (m_outputModel)
        m_outputModel->onProjectClosed();
}

void PlatformConfiguration::bindTestPatternTile(TestPatternTile& tile) const
{
    // The tile draws on two sources, the stage models of this configuration and the frame models
    // kept in m_frameModels.
    tile.setPropertyModel(m_testPatternPropertyModel);
    tile.setFallbackFramePropertyModel(m_fallbackFrameModel);
    tile.setTestPatternModel(m_frameModels.testPatternModel());
    tile.setFrameStoreModel(m_frameModels.frameStoreModel());
    tile.setFramePropertyModel(m_frameModels.framePropertyModel());
}
