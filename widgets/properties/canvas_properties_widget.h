#pragma once

#include "canvas_properties_widget_form.h"

#include <widgets/main_widget/parts/main_widget_panel.h>
#include <widgets/property_view/properties_widget_container.h>

#include <gorvik_gui/colour_data.h>
#include <gorvik_widgets/popovers/popover_pointer.h>

#include <QSizePolicy>

#include <memory>

class CanvasCapacity;
class CanvasCapacityModel;
class PlatformConfiguration;
class PlatformDefinition;
class QHideEvent;

// The canvas panel: the canvas size (a platform size or a custom capacity
// entered in place and written only by Apply), pixel pitch, interpolation
// and units, the background image (shown, file, video snapshot, scale and
// position), the grid's colour and spacing, HDR and the switch that allows
// canvas edits, bound to the configuration's canvas model. Every edit goes
// to the model or to one of its actions. The main widget makes the one
// panel, shows it in a popover and hands it every configuration; it owns
// the panel. GUI thread only.
class CanvasPropertiesWidget : public PropertiesWidgetContainer,
                               public Ui::CanvasPropertiesWidget,
                               public MainWidgetPanel
{
    Q_OBJECT

public:
    explicit CanvasPropertiesWidget(QWidget* parent = nullptr);
    ~CanvasPropertiesWidget() override;

    QWidget* widget() override { return this; }
    // Keeps the configuration; a non-null one rebuilds the size list over
    // its platform, binds the panel to its canvas model and attaches the
    // model's actions.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;
    void refreshView() override;

    // Selects the capacity's row (none when the platform offers no such
    // size) and shows the custom-size editor for a custom one.
    void refreshCapacityWidgets(CanvasCapacity const& capacity);
    // The popover of the grid colour picker, empty when none was opened.
    PopoverPointer const& colourPopover() const { return m_colourPopover; }
    CanvasCapacityModel* capacityModel() const { return m_capacityModel.get(); }

public slots:
    void setCanvasSize(int row);
    void validateCustomSettings();
    void applyCustomSize();
    void cancelCustomSize();
    void setInterpolated(int state);
    void setPixelPitch(int row);
    void setCanvasUnits(int row);
    void setHdrEnabled(int state);
    void offsetBackgroundScale(int steps);
    void setBackgroundScale(double scale);
    void offsetBackgroundX(int steps);
    void setBackgroundX(double x);
    void offsetBackgroundY(int steps);
    void setBackgroundY(double y);
    void setGridPixels(int pixels);
    void setGridColour(ColourData const& colour);

protected:
    // A custom size still being entered is dropped when the popover closes.
    void hideEvent(QHideEvent* event) override;

private:
    void showGridColourPicker();
    void showCustomSizeButtons();
    void hideCustomSizeButtons();
    void attachActions();
    void retranslateUnits();

    std::shared_ptr<PlatformConfiguration> m_configuration;
    PopoverPointer m_colourPopover;
    // The capacity model reads the definition it was made over; the panel
    // keeps that alive as long as the model, whatever configuration it is
    // given later (none included).
    std::shared_ptr<PlatformDefinition const> m_capacityDefinition;
    std::unique_ptr<CanvasCapacityModel> m_capacityModel;
    QSizePolicy m_customCapacityPolicy;
    QSizePolicy m_platformCapacityPolicy;
};
