#pragma once

#include <widgets/stacking/stacking_properties_widget_container.h>

// What the two colour-space panels of dynamic calibration share: their
// header shows the stacking state without letting them change it and has
// no close button, and while this processor follows a stack leader only the
// part that the subclass names (its targets) is covered and disabled; the
// lists beside it stay usable and the header's model actions keep the state
// the model gives them. GUI thread only.
class ColourSpacePropertiesWidget : public StackingPropertiesWidgetContainer
{
    Q_OBJECT

public:
    explicit ColourSpacePropertiesWidget(QWidget* parent = nullptr);
    ~ColourSpacePropertiesWidget() override;

    int toggleActionId() const override;

    // The part that stacking covers; null covers nothing.
    virtual QWidget* getStackedWidget() const;

protected:
    void setStackedWidgetsEnabled(bool enable) override;
    void setStackedActionsEnabled(bool enable) override;
    std::vector<std::unique_ptr<StackingOverlayWidget>> createStackingOverlays() const override;
};
