#include "array_tool_circle_widget.h"

#include "array_tool_form_parts.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <widgets/position_units/slider_position_spin_box_helper.h>
#include <widgets/position_units/slider_rotation_spin_box_helper.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QLabel>

ArrayToolCircleWidget::ArrayToolCircleWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent)
    : TranslatableWidget<AbstractArrayToolWidget, Ui::ArrayToolCircleWidget>(model, parent)
{
    using namespace ArrayToolFormParts;
    using Self = AbstractArrayToolWidget;
    m_x = couplePosition(this, circleXPositionSlider, circleXPositionDoubleSpinBox, &Self::setXPosition,
                         &Self::offsetXPosition);
    m_x->setRange(Range<int>(-10000, 50000), Range<double>(-10000, 50000));
    m_y = couplePosition(this, circleYPositionSlider, circleYPositionDoubleSpinBox, &Self::setYPosition,
                         &Self::offsetYPosition);
    m_y->setRange(Range<int>(-10000, 30000), Range<double>(-10000, 30000));
    m_count = coupleCount(this, circleFixtureCountSlider, circleFixtureCountSpinBox, &Self::setWidth);
    m_radius = couplePosition(this, circleRadiusSlider, circleRadiusDoubleSpinBox, &Self::setRadius,
                              &Self::offsetRadius);
    m_radius->setRange(Range<int>(0, 10000), Range<double>(0, 10000));
    m_radius->setPageStep(1.0);
    m_gridRotation = coupleRotation(this, circleGridRotationSlider, circleGridRotationDoubleSpinBox,
                                    &Self::setGridRotation, &Self::offsetGridRotation);
    m_fixtureRotation = coupleRotation(this, circleFixtureRotationSlider, circleFixtureRotationDoubleSpinBox,
                                       &Self::setFixtureRotation, &Self::offsetFixtureRotation);
}

ArrayToolCircleWidget::~ArrayToolCircleWidget() = default;

void ArrayToolCircleWidget::updatePropertyValue(int property, QVariant const& value)
{
    using namespace ArrayToolFormParts;
    using Model = HalcyteArrayToolPropertyModel;
    switch (property) {
    case Model::CanvasSizeProperty:
    case Model::PixelPitchProperty: {
        QSize const size = canvasSize();
        double const scale = canvasScale();
        rangePosition(m_x, size.width(), scale);
        rangePosition(m_y, size.height(), scale);
        rangeLength(m_radius, size.width() * scale, scale);
        break;
    }
    case Model::ColumnsProperty:
        showValue(m_count, value);
        m_fixtureCount = value.toUInt();
        circleRadiusSlider->setDefaultValue(int(naturalRadius(m_fixtureCount, templateWidth(), templateHeight())));
        break;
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
    case Model::RadiusProperty:
        showValue(m_radius, value);
        break;
    case Model::FixtureTemplateKeyProperty:
        readTemplateSize();
        circleRadiusSlider->setDefaultValue(int(naturalRadius(m_fixtureCount, templateWidth(), templateHeight())));
        break;
    case Model::ValidProperty:
        arraySizeWarningLabel->setVisible(!value.toBool());
        break;
    default:
        break;
    }
}
