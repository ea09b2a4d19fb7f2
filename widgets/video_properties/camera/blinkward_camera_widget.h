#pragma once

#include "blinkward_camera_widget_form.h"

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

// The camera form of the Blinkward section, bound by its host to the output
// model: how the camera's shutter is described to the processor (not at
// all, as a speed or time, as an angle with the camera's frame rate, or
// read from a connected ARRI camera), the camera's sensor, the state of the
// camera connection and a warning when a rolling shutter has no readout
// time. Each group of rows shows only in the shutter modes it belongs to.
// Every edit is one setValue on the model; the model's values are shown with
// the controls' signals blocked, so nothing is sent back. The ARRI password
// is echoed as dots. Owned by the Blinkward section; GUI thread only.
class BlinkwardCameraWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::BlinkwardCameraWidget>
{
    Q_OBJECT

public:
    explicit BlinkwardCameraWidget(QWidget* parent = nullptr);
    ~BlinkwardCameraWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    void setupEditors();
    void makeConnections();

    // The widest natural label column of the form's grids, measured with
    // their minimum widths reset; the host lines every section up on it.
    int getLabelColumnWidth();
    void setLabelColumnWidth(int width);
    // Chains the form's controls into the tab order after `first`.
    void setChildTabOrder(QWidget* first);
    QString sensorTypeEditToolTip() const;
    // Re-reads every value (26 to 39), then the flags of 32, 35, 38 and 39.
    void refreshView();

protected:
    void retranslate() override;

private:
    void sendValue(int property, QVariant const& value);
    void showMode(QVariant const& value);
};
