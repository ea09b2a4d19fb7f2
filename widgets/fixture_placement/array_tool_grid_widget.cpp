/*
 * Binds the grid form's widgets to the array form slots, shows the grid's own properties and lets
 * the model's flags hide or restrict the rotation rows. The spacing controls show the pitch, which
 * is the gap plus the fixture size, while the model's spacing properties hold the gap alone. The
 * template size is therefore needed for the shown values and the slider defaults, and a new
 * fixture type has to update both.
 */
#include "array_tool_grid_widget.h"

#include "array_tool_form_parts.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <widgets/position_units/slider_position_spin_box_helper.h>
#include <widgets/position_units/slider_rotation_spin_box_helper.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QLabel>
#include <QSignalBlocker>

#include <cmath>

namespace {

// An extra bit in the property flags, read for the two rotation properties; it must match the bit
// the model sets.
constexpr AbstractPropertyModel::Flags::Int arrayGridAxisAligned = 0x1000;

} // namespace

ArrayToolGridWidget::ArrayToolGridWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent)
    : TranslatableWidget<ArrayShapeToolWidget, Ui::ArrayToolGridWidget>(model, parent)
{
    using namespace ArrayToolFormParts;
    using Self = AbstractArrayToolWidget;
    setSizeWarning(arraySizeWarningLabel);
    couplePositions(xPositionSlider, xPositionDoubleSpinBox, yPositionSlider, yPositionDoubleSpinBox);
    m_width = coupleCount(this, widthSlider, widthSpinBox, &Self::setWidth);
    m_height = coupleCount(this, heightSlider, heightSpinBox, &Self::setHeight);
    m_hSpace = couplePosition(this, horizontalSpacingSlider, horizontalSpacingDoubleSpinBox, &Self::setHSpace,
                              &Self::offsetHSpace);
    // A start range, replaced by rangeFromCanvas() once the canvas size or pixel pitch is shown.
    m_hSpace->setRange(Range<int>(0, 1000), Range<double>(0, 1000));
    m_vSpace = couplePosition(this, verticalSpacingSlider, verticalSpacingDoubleSpinBox, &Self::setVSpace,
                              &Self::offsetVSpace);
    m_vSpace->setRange(Range<int>(0, 1000), Range<double>(0, 1000));
    coupleRotations(gridSlider, gridRotationDoubleSpinBox, fixtureSlider, fixtureRotationDoubleSpinBox);
    connect(&model, &AbstractPropertyModel::flagsChanged, this, &ArrayToolGridWidget::updatePropertyFlags);
    // The signal reports later changes only, so the present flags are applied once by hand. This
    // must follow coupleRotations(), because updatePropertyFlags() uses both rotation pairs.
    for (int id : {HalcyteArrayToolPropertyModel::FixtureRotationProperty,
                   HalcyteArrayToolPropertyModel::GridRotationProperty})
        updatePropertyFlags(id, model.flags(id));
}

ArrayToolGridWidget::~ArrayToolGridWidget() = default;

void ArrayToolGridWidget::rangeFromCanvas()
{
    using namespace ArrayToolFormParts;
    QSize const size = canvasSize();
    double const scale = canvasScale();
    // Whole-number halves: an odd canvas keeps the lower half.
    rangeLength(m_hSpace, (size.width() / 2) * scale, scale);
    // A canvas 1081 high at scale 0.5 allows a vertical pitch of up to 540 * 0.5 = 270.
    rangeLength(m_vSpace, (size.height() / 2) * scale, scale);
    // A pitch equal to the fixture size means a gap of 0. The cast drops fractions: a width of
    // 100.6 gives 100.
    horizontalSpacingSlider->setDefaultValue(int(templateWidth()));
    verticalSpacingSlider->setDefaultValue(int(templateHeight()));
}

void ArrayToolGridWidget::updateShapeValue(int property, QVariant const& value)
{
    using namespace ArrayToolFormParts;
    using Model = HalcyteArrayToolPropertyModel;
    switch (property) {
    case Model::CanvasSizeProperty:
    case Model::PixelPitchProperty:
        rangeFromCanvas();
        break;
    case Model::ColumnsProperty:
        showValue(m_width, value);
        break;
    case Model::RowsProperty:
        showValue(m_height, value);
        break;
    case Model::HorizontalSpacingProperty:
        // The model delivers the gap, so the width is added to show the pitch; an invalid value
        // still clears the pair.
        showValue(m_hSpace, value, templateWidth());
        break;
    case Model::VerticalSpacingProperty:
        showValue(m_vSpace, value, templateHeight());
        break;
    case Model::FixtureTemplateKeyProperty: {
        // Must run before the lines below, which need the new size. From a width of 80 to one of
        // 100 the change is 20, and the shown pitch grows by as much.
        QSizeF const change = readTemplateSize();
        horizontalSpacingSlider->setDefaultValue(int(templateWidth()));
        verticalSpacingSlider->setDefaultValue(int(templateHeight()));
        // The sliders stay where they are; the pitch they show follows the
        // new fixture size, so the gap is unchanged.
        showPitchOverSlider(m_hSpace, horizontalSpacingSlider, change.width());
        showPitchOverSlider(m_vSpace, verticalSpacingSlider, change.height());
        break;
    }
    default:
        break;
    }
}

// Ids other than the two rotations fall through without effect, so the slot can be connected to
// the model's flagsChanged as it is.
void ArrayToolGridWidget::updatePropertyFlags(int property, AbstractPropertyModel::Flags flags)
{
    bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
    bool const axisAligned = (flags & arrayGridAxisAligned) != 0;
    if (property == HalcyteArrayToolPropertyModel::FixtureRotationProperty) {
        fixtureRotation()->setVisible(visible);
        fixtureRotationLabel->setVisible(visible);
        // The section heading follows the fixture rotation's flag alone; the branch for the grid
        // rotation leaves it as it is.
        rotationLabel->setVisible(visible);
        fixtureRotation()->setAxisAligned(axisAligned);
    } else if (property == HalcyteArrayToolPropertyModel::GridRotationProperty) {
        gridRotation()->setVisible(visible);
        gridRotationLabel->setVisible(visible);
        // Set even while the row is hidden, so that it already holds when the row is shown again.
        gridRotation()->setAxisAligned(axisAligned);
    }
}
