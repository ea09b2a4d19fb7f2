/*
 * Turns model flags and values into what a slider row can show. The functions keep no state of
 * their own, and the palette one works on a copy of the widget's palette, which takes effect only
 * once the caller sets it.
 */
#include "colour_properties_helpers.h"

#include <widgets/property_view/controlled_property_label.h>

#include <gorvik_widgets/sliders/abstract_slider_spin_box_helper.h>

#include <QBrush>
#include <QColor>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace ColourPropertiesHelpers {

void updateColourSliderFlags(ControlledPropertyLabel* label, AbstractSliderSpinBoxHelper* helper,
                             AbstractPropertyModel::Flags flags)
{
    unsigned int const bits = static_cast<unsigned int>(flags);
    if (helper)
        helper->setEnabled((bits & 0x1u) != 0);
    if (label)
        label->setControlled((bits & 0x1000u) != 0, (bits & 0x2000u) != 0);
}

QPalette makeColourSliderPalette(QWidget* widget, QColor const& colour)
{
    QPalette palette = widget->palette();
    QBrush const brush(colour, Qt::SolidPattern);
    for (QPalette::ColorGroup const group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Highlight, brush);
    return palette;
}

std::optional<int> sliderPosition(QVariant const& value, double scale, int minimum, int maximum)
{
    if (!value.isValid())
        return std::nullopt;
    // Something that is no number reads as 0, as Qt's conversions do.
    bool ok = false;
    double const number = value.toDouble(&ok);
    if (ok && std::isnan(number))
        return std::nullopt;
    // The limits are compared as doubles, before the cast. With a range of 2000 to 11000, both
    // 20000 and infinity give 11000, while text that is no number becomes 0 and so gives 2000.
    double const scaled = ok ? std::round(number * scale) : 0.0;
    if (!(scaled > minimum))
        return minimum;
    if (!(scaled < maximum))
        return maximum;
    return static_cast<int>(scaled);
}

} // namespace ColourPropertiesHelpers
