#pragma once

#include "network_properties_widget_form.h"

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <memory>

class PlatformConfiguration;

// The side panel of the processor's network output: bit depth, additional
// video delay and low latency, the genlock and frame-rate multiplication
// editors, cable redundancy per output loop, and the load bars with a
// capacity warning. Bound to the output model; which sections exist follows
// the platform at construction, the rest follows the model's values and
// flags. The panel itself writes only the bit depth and the delay; its
// embedded editors write their own properties. Made and owned by whoever
// shows it; GUI thread only.
class NetworkPropertiesWidget : public StackingPropertiesWidgetContainer, public Ui::NetworkPropertiesWidget
{
    Q_OBJECT

public:
    explicit NetworkPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                     QWidget* parent = nullptr);
    ~NetworkPropertiesWidget() override;

    void setBitDepth(int index);
    void setFrameDelay(int frames);
    // One minimum width for the label columns of the video, genlock and
    // frame-rate multiplication sections.
    void alignLayouts();

    void retranslate() override;
    // The output model it shows has no name of its own: the panel names itself.
    QString getHeaderText() const override;
    void refreshView() override;
    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;

protected:
    void setStackedWidgetsEnabled(bool enable) override;
    std::vector<std::unique_ptr<StackingOverlayWidget>> createStackingOverlays() const override;

private:
    bool m_cameraPanelPresent = false;
};
