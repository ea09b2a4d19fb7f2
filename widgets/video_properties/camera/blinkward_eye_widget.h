#pragma once

#include "blinkward_eye_widget_form.h"

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <halcyte_objects/video/blinkward_settings.h>

// The eye form of the Blinkward section, bound by its host to the output
// model: dark-time insertion, entered as a time or as a percentage of the
// frame period, and the light time that remains of the frame (known only
// while a processor reports its output rate). The spin box is reconfigured
// for each mode before a value of that mode is shown. Every edit is one
// setValue on the model; shown values are never sent back. Owned by the
// Blinkward section; GUI thread only.
class BlinkwardEyeWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::BlinkwardEyeWidget>
{
    Q_OBJECT

public:
    explicit BlinkwardEyeWidget(QWidget* parent = nullptr);
    ~BlinkwardEyeWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;

    void setupEditors();
    void makeConnections();
    // Range, step, decimals and suffix for the mode, then the mode's value.
    void refreshDarkTimeSpinBox(BlinkwardSettings::DarkTimeMode mode);
    void refreshLightTimeDisplay();
    int getLabelColumnWidth();
    void setLabelColumnWidth(int width);
    // Re-reads 41, 42, 43, 45 and 44.
    void refreshView();

protected:
    void retranslate() override;

private:
    BlinkwardSettings::DarkTimeMode currentMode() const;
};
