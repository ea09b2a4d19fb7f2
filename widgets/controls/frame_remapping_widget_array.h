#pragma once

#include "frame_remapping_widget.h"

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/layout/widget_array.h>
#include <gorvik_widgets/translation/translatable_widget.h>

#include <QVBoxLayout>

using FrameRemappingWidgetArrayBase = WidgetArray<FrameRemappingWidget, QVBoxLayout, AbstractPropertyWidget>;

// The column of frame remapping rows, one per output frame of the frame-rate
// multiplication factor (output model property 23): rows come and go at the
// end as the factor changes, and each row, given the array's model, follows
// and edits its own frame. Made by the frame remapping section, which binds
// it to its own model. GUI thread only.
class FrameRemappingWidgetArray : public TranslatableWidget<FrameRemappingWidgetArrayBase, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit FrameRemappingWidgetArray(QWidget* parent = nullptr);
    ~FrameRemappingWidgetArray() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void onPropertyModelChange() override;

protected:
    void initialiseWidget(FrameRemappingWidget* row) override;
    void cleanupWidget(FrameRemappingWidget* row) override;
};
