#pragma once

#include <gorvik_widgets/models/abstract_property_model.h>

#include <QPalette>

#include <optional>

class AbstractSliderSpinBoxHelper;
class ControlledPropertyLabel;
class QColor;
class QVariant;
class QWidget;

// What the colour blocks share for their slider rows. GUI thread only.
namespace ColourPropertiesHelpers {

// Enables the row from flag bit 0 and marks its label from the live-control
// bits 0x1000 (assigned) and 0x2000 (driving).
void updateColourSliderFlags(ControlledPropertyLabel* label, AbstractSliderSpinBoxHelper* helper,
                             AbstractPropertyModel::Flags flags);

// The widget's palette with the highlight (the filled part of the slider
// groove) a solid brush of the colour in every colour group.
QPalette makeColourSliderPalette(QWidget* widget, QColor const& colour);

// A model number scaled to a slider position and held to the slider's
// range. A value from a project file may be anything: NaN or no number
// gives no position, a huge one the nearest end, so that the conversion to
// int is always defined. Something that is no number counts as 0; an
// invalid value gives no position.
std::optional<int> sliderPosition(QVariant const& value, double scale, int minimum, int maximum);

} // namespace ColourPropertiesHelpers
