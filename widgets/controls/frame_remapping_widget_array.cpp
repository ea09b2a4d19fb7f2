/*
 * Sizes the column from the model's multiplication factor and passes its own model on to each row.
 * A new row is numbered and bound in initialiseWidget, and a departing one is cut off in
 * cleanupWidget.
 */
#include "frame_remapping_widget_array.h"

#include <models/output/output_property_model.h>

namespace FrameRemappingWidgetArrayParts {

constexpr int factorProperty = OutputPropertyModel::MultiplicationFactorProperty;

} // namespace FrameRemappingWidgetArrayParts

FrameRemappingWidgetArray::FrameRemappingWidgetArray(QWidget* parent)
    : TranslatableWidget<FrameRemappingWidgetArrayBase, Ui::NoForm>(parent)
{
}

FrameRemappingWidgetArray::~FrameRemappingWidgetArray() = default;

void FrameRemappingWidgetArray::updatePropertyValue(int property, QVariant const& value)
{
    // A value that does not convert to a number counts as 0 and leaves no rows.
    if (property == FrameRemappingWidgetArrayParts::factorProperty)
        resize(value.toUInt());
}

void FrameRemappingWidgetArray::onPropertyModelChange()
{
    AbstractPropertyModel* const model = propertyModel();
    if (model)
        updatePropertyValue(FrameRemappingWidgetArrayParts::factorProperty,
                            model->value(FrameRemappingWidgetArrayParts::factorProperty));
    // Rows made earlier follow the new model too.
    for (FrameRemappingWidget* const row : widgets())
        row->setPropertyModel(model);
}

void FrameRemappingWidgetArray::initialiseWidget(FrameRemappingWidget* row)
{
    // The index comes before the model, because a row without an index ignores the values of a
    // model it is given.
    row->setFrameIndex(indexOf(row));
    row->setPropertyModel(propertyModel());
}

void FrameRemappingWidgetArray::cleanupWidget(FrameRemappingWidget* row)
{
    // The row is deleted later: from now on it neither edits nor hears the
    // picker.
    row->closeColourPicker();
    // Without a model, send() in the row drops any late edit.
    row->setPropertyModel(nullptr);
}
