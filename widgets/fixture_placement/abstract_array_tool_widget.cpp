/*
 * Translates between what an array form displays and what the property model stores. Edits go out
 * through the setters, which write absolute values, and the offset methods, which pass on steps;
 * model changes come back through the virtual updatePropertyValue. The pitch setters depend on the
 * template size cached by readTemplateSize, so that has to be called after a template change and
 * before a pitch is written.
 */
#include "abstract_array_tool_widget.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>

#include <QSize>
#include <QSizeF>

#include <cmath>

AbstractArrayToolWidget::AbstractArrayToolWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(&model)
{
    connect(m_model, &AbstractPropertyModel::valueChanged, this, &AbstractArrayToolWidget::updatePropertyValue);
}

AbstractArrayToolWidget::~AbstractArrayToolWidget() = default;

void AbstractArrayToolWidget::onProjectOpened()
{
    // Id 2 is shown first and once more at the end, after all the others have been shown.
    for (int id : {2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 2})
        updatePropertyValue(id, m_model->value(id));
}

// Does nothing by default; a form overrides it for the properties it displays.
void AbstractArrayToolWidget::updatePropertyValue(int, QVariant const&)
{
}

void AbstractArrayToolWidget::updatePropertyFlags(int, AbstractPropertyModel::Flags)
{
}

double AbstractArrayToolWidget::canvasScale() const
{
    double const scale = m_model->value(HalcyteArrayToolPropertyModel::PixelPitchProperty).toDouble();
    // A missing value reads as 0 and gives 1.0, as do negative, NaN and infinite ones. setPosition
    // divides by the result, so it must never be zero.
    return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

QSize AbstractArrayToolWidget::canvasSize() const
{
    QSize const size = m_model->value(HalcyteArrayToolPropertyModel::CanvasSizeProperty).toSize();
    return size.isValid() ? size : QSize(0, 0);
}

QSizeF AbstractArrayToolWidget::readTemplateSize()
{
    QSizeF size = m_model->value(HalcyteArrayToolPropertyModel::TemplateSizeProperty).toSizeF();
    if (!size.isValid())
        size = QSizeF(0, 0);
    // Taken before the fields are overwritten. Going from 0 x 0 to 64 x 32 returns 64 x 32, and a
    // second call without a change returns 0 x 0. A smaller template gives negative values.
    QSizeF const change(size.width() - m_templateWidth, size.height() - m_templateHeight);
    m_templateWidth = size.width();
    m_templateHeight = size.height();
    return change;
}

void AbstractArrayToolWidget::setWidth(int count)
{
    m_model->setValue(HalcyteArrayToolPropertyModel::ColumnsProperty, count);
}

void AbstractArrayToolWidget::setHeight(int count)
{
    m_model->setValue(HalcyteArrayToolPropertyModel::RowsProperty, count);
}

void AbstractArrayToolWidget::setHSpace(double pitch)
{
    // With a template 64 wide, a pitch of 80 stores a gap of 16 and a pitch of 50 stores -14, an
    // overlap. Until a template size is read the width is 0 and the whole pitch is stored as the
    // gap.
    m_model->setValue(HalcyteArrayToolPropertyModel::HorizontalSpacingProperty, pitch - m_templateWidth);
}

void AbstractArrayToolWidget::offsetHSpace(int steps)
{
    // A step changes gap and pitch by the same amount, so the template width is not needed.
    m_model->offsetValue(HalcyteArrayToolPropertyModel::HorizontalSpacingProperty, steps);
}

void AbstractArrayToolWidget::setVSpace(double pitch)
{
    m_model->setValue(HalcyteArrayToolPropertyModel::VerticalSpacingProperty, pitch - m_templateHeight);
}

void AbstractArrayToolWidget::offsetVSpace(int steps)
{
    m_model->offsetValue(HalcyteArrayToolPropertyModel::VerticalSpacingProperty, steps);
}

void AbstractArrayToolWidget::setFixtureRotation(int degrees)
{
    m_model->setValue(HalcyteArrayToolPropertyModel::FixtureRotationProperty, double(degrees));
}

void AbstractArrayToolWidget::offsetFixtureRotation(int steps)
{
    m_model->offsetValue(HalcyteArrayToolPropertyModel::FixtureRotationProperty, steps);
}

void AbstractArrayToolWidget::setGridRotation(int degrees)
{
    m_model->setValue(HalcyteArrayToolPropertyModel::GridRotationProperty, double(degrees));
}

void AbstractArrayToolWidget::offsetGridRotation(int steps)
{
    m_model->offsetValue(HalcyteArrayToolPropertyModel::GridRotationProperty, steps);
}

void AbstractArrayToolWidget::setPosition(int shownProperty, int originProperty, double position)
{
    // Read before the new position replaces it. Moving from 100 to 130 at a scale of 2 offsets the
    // origin by 15, which the model turns into 30.
    double const old = m_model->value(shownProperty).toDouble();
    m_model->setValue(shownProperty, position);
    // The model multiplies offsets by the canvas scale; dividing first moves
    // the origin exactly as far as the shown position moved.
    m_model->offsetValue(originProperty, (position - old) / canvasScale());
}

void AbstractArrayToolWidget::setXPosition(double x)
{
    setPosition(HalcyteArrayToolPropertyModel::PositionXProperty, HalcyteArrayToolPropertyModel::CentreXProperty, x);
}

void AbstractArrayToolWidget::offsetXPosition(int steps)
{
    // Both properties take the same steps, so the origin follows the shown position. No division
    // by the scale is needed, since neither side is set to an absolute value.
    m_model->offsetValue(HalcyteArrayToolPropertyModel::PositionXProperty, steps);
    m_model->offsetValue(HalcyteArrayToolPropertyModel::CentreXProperty, steps);
}

void AbstractArrayToolWidget::setYPosition(double y)
{
    setPosition(HalcyteArrayToolPropertyModel::PositionYProperty, HalcyteArrayToolPropertyModel::CentreYProperty, y);
}

void AbstractArrayToolWidget::offsetYPosition(int steps)
{
    m_model->offsetValue(HalcyteArrayToolPropertyModel::PositionYProperty, steps);
    m_model->offsetValue(HalcyteArrayToolPropertyModel::CentreYProperty, steps);
}

void AbstractArrayToolWidget::setRadius(double radius)
{
    m_model->setValue(HalcyteArrayToolPropertyModel::RadiusProperty, radius);
}

void AbstractArrayToolWidget::offsetRadius(int steps)
{
    m_model->offsetValue(HalcyteArrayToolPropertyModel::RadiusProperty, steps);
}
