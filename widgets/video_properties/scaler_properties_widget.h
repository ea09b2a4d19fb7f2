#pragma once

#include "scaler_properties_widget_form.h"

#include <widgets/property_view/properties_widget_container.h>

#include <gorvik_widgets/common/edges.h>

#include <QRect>

#include <memory>

class PlatformConfiguration;
enum class ScalingInterpolationMode : quint32;

// The side panel of the scaler stage: the current input's resolution, the
// viewport (the part of the input used) and how it fills the active area,
// the active area with its aspect-ratio choice and shortcuts, and the
// scaling interpolation, all bound to the configuration's scaler model.
// One field of the viewport sends only its own property; the active area
// is sent whole. Shown values never go back. Made and owned by the
// property editors side panel; GUI thread only.
class ScalerPropertiesWidget : public PropertiesWidgetContainer, public Ui::ScalerPropertiesWidget
{
    Q_OBJECT

public:
    explicit ScalerPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                    QWidget* parent = nullptr);
    ~ScalerPropertiesWidget() override;

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;
    int toggleActionId() const override;
    void refreshView() override;

private:
    void setViewport(QRect const& rect, Gorvik::Edges edges);
    void setZoomMode(int index);
    void setActiveArea(QRect const& rect);
    void updateScalingMode(int index);
    void setScalingMode(ScalingInterpolationMode mode);
    void refreshViewport();
    void refreshActiveArea();
    void sendValue(int property, QVariant const& value);
    int readInt(int property) const;
    void alignLabelColumns();
};
