#pragma once

#include <widgets/stacking/stacking_properties_widget_container.h>

#include <memory>

class ActionCheckBox;
class ClarivaneControlWidget;
class ColourGainPropertiesWidget;
class ColourPropertiesWidget;
class GorvikToolButton;
class PlatformConfiguration;
class PlatformDefinition;
class QLabel;
class StyledFrame;

// The side panel of the processor's global colour stage (PropertyId 21):
// the colour adjustment block with brightness, the spectral light-output
// block and the gains, all bound to the configuration's global colour
// model, and two sections that place the on-screen colour adjustment and,
// where the platform has it, the dynamic calibration tools' actions. The
// model's reset action sits in the header. While this processor follows a
// stack leader the shared settings are covered and disabled; the
// light-output block and the tools' mode buttons stay usable. The label and
// value columns line up across the blocks. Made and owned by the property
// editors side panel; GUI thread only.
class GlobalColourPropertiesWidget : public StackingPropertiesWidgetContainer
{
    Q_OBJECT

public:
    explicit GlobalColourPropertiesWidget(std::shared_ptr<PlatformConfiguration> const& configuration,
                                          QWidget* parent = nullptr);
    ~GlobalColourPropertiesWidget() override;

    // Moves the model's reset action from the old model to the new one and
    // binds the three blocks.
    void setPropertyModel(AbstractPropertyModel* model) override;
    void retranslate() override;

    // One width for the label column and one for the spin-box column across
    // the blocks' grids.
    void alignLayouts();

    ColourPropertiesWidget* colourWidget() const { return m_colourWidget; }
    ClarivaneControlWidget* clarivaneWidget() const { return m_clarivaneWidget; }
    ColourGainPropertiesWidget* gainWidget() const { return m_gainWidget; }
    ActionCheckBox* seamCorrectionEdit() const { return m_seamCorrectionEdit; }
    ActionCheckBox* moduleCmsEdit() const { return m_moduleCmsEdit; }
    GorvikToolButton* ivraModeButton() const { return m_ivraModeButton; }
    QLabel* ivraTitleLabel() const { return m_ivraTitleLabel; }
    // Null without the dynamic calibration capability.
    QWidget* graviskSection() const { return m_graviskSection; }
    QLabel* graviskTitleLabel() const { return m_graviskTitleLabel; }
    GorvikToolButton* overbrightButton() const { return m_overbrightButton; }
    GorvikToolButton* outOfGamutButton() const { return m_outOfGamutButton; }
    GorvikToolButton* graviskModeButton() const { return m_graviskModeButton; }

protected:
    void setStackedWidgetsEnabled(bool enable) override;
    std::vector<std::unique_ptr<StackingOverlayWidget>> createStackingOverlays() const override;

private:
    void setupWidgets(PlatformDefinition const* definition);
    QWidget* makeIvraSection();
    QWidget* makeGraviskSection();

    ColourPropertiesWidget* m_colourWidget = nullptr;
    ClarivaneControlWidget* m_clarivaneWidget = nullptr;
    ColourGainPropertiesWidget* m_gainWidget = nullptr;
    StyledFrame* m_gainSeparator = nullptr;
    QWidget* m_ivraSection = nullptr;
    QLabel* m_ivraTitleLabel = nullptr;
    ActionCheckBox* m_seamCorrectionEdit = nullptr;
    ActionCheckBox* m_moduleCmsEdit = nullptr;
    GorvikToolButton* m_ivraModeButton = nullptr;
    QWidget* m_graviskSection = nullptr;
    QLabel* m_graviskTitleLabel = nullptr;
    GorvikToolButton* m_overbrightButton = nullptr;
    GorvikToolButton* m_outOfGamutButton = nullptr;
    GorvikToolButton* m_graviskModeButton = nullptr;
};
