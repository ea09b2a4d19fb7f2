#pragma once

#include "ivra_mode_adjustment_widget_form.h"

#include <widgets/main_widget/parts/main_widget_panel.h>
#include <widgets/stacking/stacking_property_widget.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QColor>

class IvraModeTool;
class IvraModeToolNotifier;
class StackingOverlayWidget;

// The side panel of on-screen colour adjustment: the system colour's
// luminance, the seam and module correction switches, the adjustment
// controls of the mode (seam luminance in the seam modes, master and
// pattern-colour controls in the module and panel modes), a notice in place
// of controls whose correction is off, the seam switch-key hint, the reset
// of the selected modules and the hide and fine-control switches. It follows
// the tool's mode actions, pattern colour and correction actions and keeps
// nothing of its own. Made once by the main widget; the tool (not owned)
// outlives it. GUI thread only.
class IvraModeAdjustmentWidget : public TranslatableWidget<StackingPropertyWidget, Ui::IvraModeAdjustmentWidget>,
                                 public MainWidgetPanel
{
    Q_OBJECT

public:
    enum Mode { Seams = 0, Modules = 1 };

    // The tool may be null: the controls then send nothing. Not owned.
    explicit IvraModeAdjustmentWidget(IvraModeTool* tool, QWidget* parent = nullptr);
    ~IvraModeAdjustmentWidget() override;

    QWidget* widget() override { return this; }
    // Binds the system colour model; null changes nothing.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;
    // Binds the panel, its luminance block and both overlays.
    void setPropertyModel(AbstractPropertyModel* model) override;

    void setCurrentColour(int colour);
    void onIvraModeChange(int mode);
    void onEnableSeamCorrectionChanged();
    void onEnableModuleCorrectionChanged();
    void onResetModulesButtonClicked();

    void setCurrentMode(Mode mode);
    Mode currentMode() const { return m_currentMode; }
    int currentColour() const { return m_currentColour; }
    // The pattern colour's tint (alpha 64); invalid for an unknown index.
    static QColor tintOf(int colour);
    void refreshCurrentColour();
    void refreshCurrentMode();
    void refreshSeamSwitchKeyLabel();
    QWidget* getCurrentColourPage() const;
    void refreshColourLabel();
    void refreshCurrentColourPage();
    void refreshAdjustmentNotice();
    void refreshCurrentPage();

    StackingOverlayWidget* luminanceOverlay() const { return m_luminanceOverlay; }
    StackingOverlayWidget* enableControlsOverlay() const { return m_enableControlsOverlay; }

protected:
    void retranslate() override;

private:
    void setupWidgets();
    void setupStackingOverlays();
    void setupModeTransitions();

    IvraModeTool* m_tool;
    int m_currentColour = 0;
    Mode m_currentMode = Seams;
    StackingOverlayWidget* m_luminanceOverlay = nullptr;
    StackingOverlayWidget* m_enableControlsOverlay = nullptr;
    bool m_showSwitchKey = false;
};
