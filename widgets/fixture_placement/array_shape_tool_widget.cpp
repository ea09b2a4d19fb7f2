/*
 * Couples the controls that the array shape forms share with the base form's set and offset slots,
 * and routes each model property to the control that shows it. A derived form first hands over its
 * widgets through couplePositions(), coupleRotations() and setSizeWarning(). The four pair
 * pointers are null until then and are used unchecked, so the couplings must come before the first
 * updatePropertyValue().
 */
#include "array_shape_tool_widget.h"

#include "array_tool_form_parts.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <widgets/position_units/slider_position_spin_box_helper.h>
#include <widgets/position_units/slider_rotation_spin_box_helper.h>

#include <QLabel>

ArrayShapeToolWidget::ArrayShapeToolWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent)
    : AbstractArrayToolWidget(model, parent)
{
}

ArrayShapeToolWidget::~ArrayShapeToolWidget() = default;

void ArrayShapeToolWidget::couplePositions(GorvikSlider* xSlider, PositionSpinBox* xField, GorvikSlider* ySlider,
                                           PositionSpinBox* yField)
{
    using namespace ArrayToolFormParts;
    using Self = AbstractArrayToolWidget;
    m_x = couplePosition(this, xSlider, xField, &Self::setXPosition, &Self::offsetXPosition);
    // A wide start range, in force until a canvas size or pixel pitch arrives and rangePosition()
    // replaces it.
    m_x->setRange(Range<int>(-10000, 50000), Range<double>(-10000, 50000));
    m_y = couplePosition(this, ySlider, yField, &Self::setYPosition, &Self::offsetYPosition);
    m_y->setRange(Range<int>(-10000, 30000), Range<double>(-10000, 30000));
}

void ArrayShapeToolWidget::coupleRotations(GorvikSlider* gridSlider, RotationSpinBox* gridField,
                                           GorvikSlider* fixtureSlider, RotationSpinBox* fixtureField)
{
    using namespace ArrayToolFormParts;
    using Self = AbstractArrayToolWidget;
    m_gridRotation = coupleRotation(this, gridSlider, gridField, &Self::setGridRotation, &Self::offsetGridRotation);
    m_fixtureRotation =
        coupleRotation(this, fixtureSlider, fixtureField, &Self::setFixtureRotation, &Self::offsetFixtureRotation);
}

// Properties with no case here still reach updateShapeValue(), and so do those that were handled.
void ArrayShapeToolWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace ArrayToolFormParts;
    using Model = HalcyteArrayToolPropertyModel;
    switch (property) {
    case Model::CanvasSizeProperty:
    case Model::PixelPitchProperty: {
        QSize const size = canvasSize();
        double const scale = canvasScale();
        // A canvas 1920 wide at scale 1 gives x the range -1920 to 3840.
        rangePosition(m_x, size.width(), scale);
        rangePosition(m_y, size.height(), scale);
        break;
    }
    case Model::FixtureRotationProperty:
        showValue(m_fixtureRotation, value);
        break;
    case Model::GridRotationProperty:
        showValue(m_gridRotation, value);
        break;
    case Model::PositionXProperty:
        showValue(m_x, value);
        break;
    case Model::PositionYProperty:
        showValue(m_y, value);
        break;
    case Model::ValidProperty:
        // The label stays null in a form that does not call setSizeWarning().
        if (m_sizeWarning)
            m_sizeWarning->setVisible(!value.toBool());
        break;
    default:
        break;
    }
    updateShapeValue(property, value);
}
