/*
 * Binds the ring form's widgets to the array form slots and shows the ring's own properties. Edits
 * leave through the couplings made in the constructor, and model values come back through
 * updateShapeValue(). The fixture count and the template size both feed the radius slider's
 * default, so a change of either computes it anew.
 */
#include "array_tool_circle_widget.h"

#include "array_tool_form_parts.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <widgets/position_units/slider_position_spin_box_helper.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QLabel>

ArrayToolCircleWidget::ArrayToolCircleWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent)
    : TranslatableWidget<ArrayShapeToolWidget, Ui::ArrayToolCircleWidget>(model, parent)
{
    using namespace ArrayToolFormParts;
    using Self = AbstractArrayToolWidget;
    setSizeWarning(arraySizeWarningLabel);
    couplePositions(circleXPositionSlider, circleXPositionDoubleSpinBox, circleYPositionSlider,
                    circleYPositionDoubleSpinBox);
    // The count goes out through setWidth and comes back as ColumnsProperty, as the grid form's
    // column count does.
    m_count = coupleCount(this, circleFixtureCountSlider, circleFixtureCountSpinBox, &Self::setWidth);
    m_radius = couplePosition(this, circleRadiusSlider, circleRadiusDoubleSpinBox, &Self::setRadius,
                              &Self::offsetRadius);
    m_radius->setRange(Range<int>(0, 10000), Range<double>(0, 10000));
    m_radius->setPageStep(1.0);
    coupleRotations(circleGridRotationSlider, circleGridRotationDoubleSpinBox, circleFixtureRotationSlider,
                    circleFixtureRotationDoubleSpinBox);
}

ArrayToolCircleWidget::~ArrayToolCircleWidget() = default;

void ArrayToolCircleWidget::updateShapeValue(int property, QVariant const& value)
{
    using namespace ArrayToolFormParts;
    using Model = HalcyteArrayToolPropertyModel;
    switch (property) {
    case Model::CanvasSizeProperty:
    case Model::PixelPitchProperty:
        // The radius may reach the full canvas width: 1920 pixels at scale 0.5 give 0 to 960.
        rangeLength(m_radius, canvasSize().width() * canvasScale(), canvasScale());
        break;
    case Model::ColumnsProperty:
        showValue(m_count, value);
        // Kept for a later template change. An invalid value reads as 0, which makes the default
        // radius 0.
        m_fixtureCount = value.toUInt();
        circleRadiusSlider->setDefaultValue(int(naturalRadius(m_fixtureCount, templateWidth(), templateHeight())));
        break;
    case Model::RadiusProperty:
        showValue(m_radius, value);
        break;
    case Model::FixtureTemplateKeyProperty:
        // Read first, so that the default below uses the new fixture type's size.
        readTemplateSize();
        circleRadiusSlider->setDefaultValue(int(naturalRadius(m_fixtureCount, templateWidth(), templateHeight())));
        break;
    default:
        break;
    }
}
