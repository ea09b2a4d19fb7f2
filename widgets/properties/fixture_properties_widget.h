#pragma once

#include "fixture_properties_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <memory>

class PlatformConfiguration;

// The side panel of the selected fixtures: their manufacturer, type,
// resolution, maximum frame rate and group as facts; their position,
// rotation and lock as edits; and the model's "Change Type..." and
// "Reorient" actions as buttons. Bound to the configuration's fixture model,
// which turns every edit into one undoable command on the whole selection.
// Steps of the position and rotation fields go to the model as offsets; the
// fields show the model's answer, never their own step. Made and owned by
// the property editors side panel; GUI thread only.
class FixturePropertiesWidget : public PropertiesWidgetContainer, public Ui::FixturePropertiesWidget
{
    Q_OBJECT

public:
    explicit FixturePropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                     QWidget* parent = nullptr);
    ~FixturePropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void refreshView() override;

    // The edit handlers; each does nothing while no model is bound.
    void offsetXPosition(int steps);
    void setXPosition(double x);
    void offsetYPosition(int steps);
    void setYPosition(double y);
    void offsetRotation(int steps);
    void setRotation(double degrees);
    void setLocked(bool locked);

private:
    void offsetProperty(int property, int steps);
    void setProperty(int property, QVariant const& value);
};
