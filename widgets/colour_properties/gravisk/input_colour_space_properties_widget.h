#pragma once

#include "colour_space_properties_widget.h"

#include <widgets/main_widget/parts/main_widget_panel.h>

class GraviskTargetsWidget;
class QCheckBox;
class QVariantAnimation;
class ShrinkWrappedListView;

// The input colour-space panel of dynamic calibration: the project's video
// inputs to choose from (several at once), the colour targets the processor
// assumes for the chosen ones, and whether HDMI InfoFrames override them.
// Bound to the configuration's input colour-space model (PropertyId 26),
// whose selection is the list's. A click on a chart target that cannot move
// points at the reason: the stacking button while stacked, else a green
// flash of the override box. Made once by the main widget; GUI thread only.
class InputColourSpacePropertiesWidget : public ColourSpacePropertiesWidget, public MainWidgetPanel
{
    Q_OBJECT

public:
    explicit InputColourSpacePropertiesWidget(QWidget* parent = nullptr);
    ~InputColourSpacePropertiesWidget() override;

    QWidget* widget() override { return this; }
    // Null empties the list and leaves the model bound.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    void onDisabledTargetClicked();
    void updateInputOverrideFlash();

    void updatePropertyValue(int property, QVariant const& value) override;
    void updatePropertyFlags(int property, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;
    void refreshView() override;
    QWidget* getStackedWidget() const override;

    ShrinkWrappedListView* inputList() const { return m_inputList; }
    GraviskTargetsWidget* targetsWidget() const { return m_targetsWidget; }
    QCheckBox* overrideCheckBox() const { return m_overrideCheckBox; }
    QVariantAnimation* overrideFlashAnimation() const { return m_flashAnimation; }

private:
    ShrinkWrappedListView* m_inputList = nullptr;
    QWidget* m_targetsContainer = nullptr;
    GraviskTargetsWidget* m_targetsWidget = nullptr;
    QCheckBox* m_overrideCheckBox = nullptr;
    QVariantAnimation* m_flashAnimation = nullptr;
    QMetaObject::Connection m_clickConnection;
};
