#pragma once

#include "gravisk_task_widget_form.h"

#include <widgets/main_widget/parts/main_widget_panel.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

class StackingOverlayWidget;

// The task bar of dynamic calibration on a connected processor: buttons of
// the calibration tool's actions that act on the live output (highlighting
// overbright and out-of-gamut pixels, what the output shows while a target
// is edited, a solid test colour, back to video). Each group is covered
// while the stage it acts on follows a stack leader: the highlighting the
// global colour stage (PropertyId 21), the test colours and video the test
// pattern stage (PropertyId 17). The buttons' texts, icons and states are
// the actions'. Made once by the main widget; GUI thread only.
class GraviskTaskWidget : public TranslatableWidget<QWidget, Ui::GraviskTaskWidget>, public MainWidgetPanel
{
public:
    explicit GraviskTaskWidget(QWidget* parent = nullptr);
    ~GraviskTaskWidget() override;

    QWidget* widget() override { return this; }
    // Null binds the overlays to no model.
    void setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration) override;

    StackingOverlayWidget* highlightOverlay() const { return m_highlightOverlay; }
    StackingOverlayWidget* testColourOverlay() const { return m_testColourOverlay; }
    StackingOverlayWidget* videoOverlay() const { return m_videoOverlay; }

protected:
    void retranslate() override;

private:
    StackingOverlayWidget* makeOverlay(QWidget* group);

    StackingOverlayWidget* m_highlightOverlay = nullptr;
    StackingOverlayWidget* m_testColourOverlay = nullptr;
    StackingOverlayWidget* m_videoOverlay = nullptr;
};
