#pragma once

#include <widgets/main_widget/parts/main_widget_panel.h>
#include <widgets/stacking/stacking_properties_widget_container.h>

class ColourLuminancePropertiesWidget;

// The brightness panel at the top of dynamic calibration's side column: the
// luminance, overdrive and brightness-limit rows of the global colour
// stage, bound to the configuration's global colour model (PropertyId 21).
// Its header reads "Brightness", shows the stacking state without letting
// it be changed here, and has no close button or model actions. Made once
// by the main widget, which rebinds it with every configuration; GUI thread
// only.
class GraviskColourPropertiesWidget : public StackingPropertiesWidgetContainer, public MainWidgetPanel
{
    Q_OBJECT

public:
    explicit GraviskColourPropertiesWidget(QWidget* parent = nullptr);
    ~GraviskColourPropertiesWidget() override;

    QWidget* widget() override { return this; }
    // Null unbinds.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    // Binds the panel, then its brightness block.
    void setPropertyModel(AbstractPropertyModel* model) override;
    QString getHeaderText() const override;

    ColourLuminancePropertiesWidget* brightnessWidget() const { return m_brightnessWidget; }

private:
    ColourLuminancePropertiesWidget* m_brightnessWidget = nullptr;
};
