#include "management_app.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_preferences.h>
#include <appengine/parts/log_filter_model.h>
#include <appengine/processor_ui_core.h>
#include <platform_configurations/platform_configuration.h>
#include <processor_comms/processor_props.h>
#include <widgets/clipboard/clipboard.h>

void ManagementApp::retranslate()
{
    retranslateActions();
    m_engine.retranslate();
    if (m_platformConfiguration)
        m_platformConfiguration->retranslate();
    if (ActionManager* const actions = ActionManager::get())
        actions->retranslateActions();
    Clipboard::retranslate();
    if (HalcytePreferences* const preferences = HalcytePreferences::get())
        preferences->retranslate();
}

void ManagementApp::onProcessorPropertiesChanged(ProcessorProps::DataV2 const& previous,
                                                 ProcessorProps::DataV2 const& current)
{
    if (previous.logLevel == current.logLevel)
        return;
    if (m_engine.processorUiCore && m_engine.processorUiCore->logFilterModel)
        m_engine.processorUiCore->logFilterModel->setLogLevel(current.logLevel);
}
