#pragma once

#include "colour_replace_properties_widget_form.h"

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <gorvik_gui/colour_data.h>
#include <gorvik_widgets/popovers/popover_pointer.h>

#include <memory>

class HalcyteAppEngine;
class PlatformConfiguration;
class QHideEvent;

// The side panel of the colour-replace stage: the source colour, keyed in
// the picture within the colour and brightness tolerances and softness, and
// the target colour it is replaced by, with the strength, the parts of the
// colour changed, the matte view and the method. Colours are chosen in a
// popup picker that the stage follows as the user drags, with the video
// eyedroppers or by copying one onto the other; an open picker follows
// colour changes made elsewhere. Hiding the panel ends a running eyedropper
// pick. Shown values never go back to the model. Made and owned by the
// property editors side panel; GUI thread only.
class ColourReplacePropertiesWidget : public StackingPropertiesWidgetContainer, public Ui::ColourReplacePropertiesWidget
{
    Q_OBJECT

public:
    explicit ColourReplacePropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                           QWidget* parent = nullptr);
    ~ColourReplacePropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void retranslate() override;
    int toggleActionId() const override;
    void refreshView() override;

    PopoverPointer const& sourcePopover() const { return m_sourcePopover; }
    PopoverPointer const& targetPopover() const { return m_targetPopover; }

public slots:
    void viewMatteChanged(int state);
    void setSourceColour(ColourData colour);
    void setTargetColour(ColourData colour);
    void methodChanged(int index);
    void hueEnabledChanged(int state);
    void saturationEnabledChanged(int state);
    void brightnessEnabledChanged(int state);
    void colourToleranceChanged(int value);
    void brightnessToleranceChanged(int value);
    void softnessChanged(int value);
    void strengthChanged(int value);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void sendValue(int property, QVariant const& value);
    void showPicker(bool source);

    HalcyteAppEngine* m_engine = nullptr;
    PopoverPointer m_sourcePopover;
    PopoverPointer m_targetPopover;
};
