/*
 * Connects the radial form to the array model. The constructor couples each slider with its field
 * and with the setter that the pair drives, and updateShapeValue brings changes of the model back
 * into the same pairs. The shape has no properties of its own for its counts: the spokes are the
 * columns of the model and the fixtures per spoke are its rows. Slider defaults are worked out
 * again when the template or the spoke count changes.
 */
#include "array_tool_radial_widget.h"

#include "array_tool_form_parts.h"

#include <appengine/array_tools/halcyte_array_tool_property_model.h>
#include <widgets/position_units/slider_position_spin_box_helper.h>

#include <gorvik_widgets/sliders/gorvik_slider.h>
#include <gorvik_widgets/sliders/slider_spin_box_helper.h>

#include <QLabel>

ArrayToolRadialWidget::ArrayToolRadialWidget(HalcyteArrayToolPropertyModel& model, QWidget* parent)
    : TranslatableWidget<ArrayShapeToolWidget, Ui::ArrayToolRadialWidget>(model, parent)
{
    using namespace ArrayToolFormParts;
    using Self = AbstractArrayToolWidget;
    // The form members are used here without a call to setupUi, so the base class must have built
    // the form by now.
    setSizeWarning(arraySizeWarningLabel);
    couplePositions(radialXPositionSlider, radialXPositionDoubleSpinBox, radialYPositionSlider,
                    radialYPositionDoubleSpinBox);
    // The spoke count travels through setWidth and comes back as ColumnsProperty; the count per
    // spoke uses setHeight and RowsProperty.
    m_spokes = coupleCount(this, spokeCountSlider, spokeCountSpinBox, &Self::setWidth);
    m_perSpoke = coupleCount(this, fixturesPerSpokeSlider, fixturesPerSpokeSpinBox, &Self::setHeight);
    m_fromCentre = couplePosition(this, fromCentreSlider, fromCentreDoubleSpinBox, &Self::setRadius,
                                  &Self::offsetRadius);
    // Starting limits, which the first canvas size or pixel pitch update replaces.
    m_fromCentre->setRange(Range<int>(0, 10000), Range<double>(0, 10000));
    m_between = couplePosition(this, betweenFixturesSlider, betweenFixturesDoubleSpinBox, &Self::setVSpace,
                               &Self::offsetVSpace);
    m_between->setRange(Range<int>(0, 1000), Range<double>(0, 1000));
    coupleRotations(radialGridRotationSlider, radialGridRotationDoubleSpinBox, radialFixtureRotationSlider,
                    radialFixtureRotationDoubleSpinBox);
}

ArrayToolRadialWidget::~ArrayToolRadialWidget() = default;

void ArrayToolRadialWidget::updateShapeValue(int property, QVariant const& value)
{
    using namespace ArrayToolFormParts;
    using Model = HalcyteArrayToolPropertyModel;
    switch (property) {
    case Model::CanvasSizeProperty:
    case Model::PixelPitchProperty: {
        QSize const size = canvasSize();
        double const scale = canvasScale();
        // Both lengths take their limit from the canvas width, even the pitch. A width of 1000 at
        // a scale of 2.5 gives 2500 for each.
        rangeLength(m_fromCentre, size.width() * scale, scale);
        rangeLength(m_between, size.width() * scale, scale);
        // The cast drops the fraction: a height of 62.5 gives a default of 62.
        betweenFixturesSlider->setDefaultValue(int(templateHeight()));
        break;
    }
    case Model::ColumnsProperty:
        showValue(m_spokes, value);
        // Stored before the next line, which needs the new count for the natural radius. A value
        // that does not convert gives 0.
        m_count = value.toUInt();
        fromCentreSlider->setDefaultValue(int(naturalRadius(m_count, templateWidth(), templateHeight())));
        break;
    case Model::RowsProperty:
        showValue(m_perSpoke, value);
        break;
    case Model::VerticalSpacingProperty:
        showValue(m_between, value, templateHeight());
        break;
    case Model::RadiusProperty:
        showValue(m_fromCentre, value);
        break;
    case Model::FixtureTemplateKeyProperty: {
        // Keep this first: the change in height it returns is needed by showPitchOverSlider below.
        QSizeF const change = readTemplateSize();
        betweenFixturesSlider->setDefaultValue(int(templateHeight()));
        showPitchOverSlider(m_between, betweenFixturesSlider, change.height());
        // The count has not changed here, so the one kept from the last ColumnsProperty update
        // serves again.
        fromCentreSlider->setDefaultValue(int(naturalRadius(m_count, templateWidth(), templateHeight())));
        break;
    }
    default:
        break;
    }
}
