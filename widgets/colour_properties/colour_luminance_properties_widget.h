#pragma once

#include <widgets/property_view/abstract_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

class ActionCheckBox;
class ControlledPropertyLabel;
class GorvikSlider;
class QSpinBox;
class SliderSpinBoxHelper;

// The brightness block of the colour panels: the luminance in nits (slider
// and spin box, with the fixtures' achievable luminances marked as snap
// points and the settable maximum as range), overdrive, and the brightness
// limit with its value. It is embedded in a panel, which hands it the
// panel's colour model (global colour or the groups' overrides) and owns it;
// it uses properties 4 to 10 of that model. Every user edit is one setValue
// on the model; shown values are never sent back. GUI thread only.
class ColourLuminancePropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit ColourLuminancePropertiesWidget(QWidget* parent = nullptr);
    ~ColourLuminancePropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void onPropertyModelChange() override;

    // For embedders that have no use for these rows; call before binding.
    void setOverdriveVisible(bool visible);
    void setBrightnessLimitVisible(bool visible);

    void onLuminanceChange(int value);
    void onOverdriveStateChange(int state);
    void onBrightnessLimitStateChange(int state);
    void onBrightnessLimitValueChange(int value);

    ControlledPropertyLabel* brightnessLabel() const { return m_brightnessLabel; }
    GorvikSlider* luminanceSlider() const { return m_luminanceSlider; }
    QSpinBox* luminanceSpinBox() const { return m_luminanceSpinBox; }
    SliderSpinBoxHelper* luminanceHelper() const { return m_luminanceHelper; }
    ControlledPropertyLabel* overdriveLabel() const { return m_overdriveLabel; }
    ActionCheckBox* overdriveEdit() const { return m_overdriveEdit; }
    ControlledPropertyLabel* brightnessLimitLabel() const { return m_brightnessLimitLabel; }
    ActionCheckBox* brightnessLimitEdit() const { return m_brightnessLimitEdit; }
    QSpinBox* brightnessLimitSpinBox() const { return m_brightnessLimitSpinBox; }

    // The snap-point tool tip: the model's words for that property.
    QString snapToolTip(QVariant const& data) const;

protected:
    void retranslate() override;

private:
    void send(int property, QVariant const& value);
    void updateBrightnessLimitSpinBoxVisibility(bool limitOn);

    ControlledPropertyLabel* m_brightnessLabel;
    GorvikSlider* m_luminanceSlider;
    QSpinBox* m_luminanceSpinBox;
    SliderSpinBoxHelper* m_luminanceHelper;
    ControlledPropertyLabel* m_overdriveLabel;
    ActionCheckBox* m_overdriveEdit;
    ControlledPropertyLabel* m_brightnessLimitLabel;
    ActionCheckBox* m_brightnessLimitEdit;
    QSpinBox* m_brightnessLimitSpinBox;
    // Set by the embedder; isHidden() of an unshown block says nothing.
    bool m_brightnessLimitVisible = true;
};
