#pragma once

#include "main_widget_panel.h"

namespace Archive {
class ArrayChangeSignal;
}

// The presets of the project, the page of the Presets tab. The main widget
// holds it through this interface, with only the operations it calls; the
// subsystem that owns it implements it.
class PresetDirectoryWidget : public MainWidgetPanel
{
public:
    virtual void onPresetArrayChange(Archive::ArrayChangeSignal const& signal) = 0;
};
