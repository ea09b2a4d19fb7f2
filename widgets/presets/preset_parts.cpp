/*
 * Stores a factory that builds the preset grid on demand, looking up the engine's parts when it is
 * called, not when it is installed.
 */
#include "preset_parts.h"

#include "halcyte_preset_directory_widget.h"

#include <widgets/main_widget/main_widget_parts.h>

#include <appengine/halcyte_app_engine.h>
#include <models/presets/preset_editor.h>
#include <appengine/processor_ui_core.h>
#include <appengine/state_machine.h>

void installPresetParts(MainWidgetParts& parts)
{
    parts.presetDirectoryWidget = [](HalcyteAppEngine& engine, PresetHotKeys& hotKeys,
                                     KeyboardModifierMonitor& monitor, QWidget* parent) -> PresetDirectoryWidget* {
        ProcessorUiCore* const core = engine.processorUiCore.get();
        // The grid takes references, so the caller gets null when one is lacking.
        if (!core || !core->stateMachine || !engine.presetEditor)
            return nullptr;
        return new HalcytePresetDirectoryWidget(*core->stateMachine, *engine.presetEditor, hotKeys, monitor, parent);
    };
}
