#pragma once

#include "colour_correction_properties_widget_form.h"

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <memory>

class HalcyteAppEngine;
class PlatformConfiguration;
class QSignalMapper;

// The side panel of the 14-way colour corrector: the red, green and blue
// offsets of the white and black points in tenths of a percent, and the
// hue (tenths of a degree), saturation and brightness (tenths of a percent)
// of twelve hue sectors, each row with a reset of its own that the preset
// editor runs as one undoable step. Every control sends its property to the
// model; shown values never go back. While a stack leader drives the stage
// the whole form is covered. Made and owned by the property editors side
// panel; GUI thread only.
class ColourCorrectionPropertiesWidget : public StackingPropertiesWidgetContainer,
                                         public Ui::ColourCorrectionPropertiesWidget
{
public:
    explicit ColourCorrectionPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                              QWidget* parent = nullptr);
    ~ColourCorrectionPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void retranslate() override;
    int toggleActionId() const override;
    void refreshView() override;

    // The control that shows the property (4 to 45); null for any other.
    DragValWidget* control(int property) const;

private:
    void onDragValChanged(int property);
    void onResetColourButtonClicked(int colour);
    void onResetRgbButtonClicked(int component);

    HalcyteAppEngine* m_engine = nullptr;
    QSignalMapper* m_valueMapper = nullptr;
    QSignalMapper* m_colourResetMapper = nullptr;
    QSignalMapper* m_rgbResetMapper = nullptr;
};
