/*
 * Joins the task bar's form to the application's shared actions and covers its three button groups
 * with stacking overlays. The constructor hands each button its action and makes the overlays;
 * setPlatformConfiguration later gives the overlays the models to follow and may be called again
 * with another configuration or null.
 */
#include "gravisk_task_widget.h"

#include <widgets/stacking/stacking_overlay_widget.h>

#include <platform_configurations/platform_configuration.h>
#include <models/platform/property_id.h>

#include <appengine/halcyte_actions.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/actions/gorvik_tool_button.h>
#include <gorvik_widgets/input/segmented_control.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

GraviskTaskWidget::GraviskTaskWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::GraviskTaskWidget>(parent)
{
    int const s = int(Gorvik::dpiScaled(32));
    // The action pointers are read once, here, so an action made after this widget is not picked
    // up.
    std::pair<QToolButton*, QAction*> const buttons[] = {
        {overbrightButton, HalcyteActions::highlightGraviskOverbright},
        {outOfGamutButton, HalcyteActions::highlightGraviskOutOfGamut},
        {whiteButton, HalcyteActions::graviskWhite},
        {redButton, HalcyteActions::graviskRed},
        {greenButton, HalcyteActions::graviskGreen},
        {blueButton, HalcyteActions::graviskBlue},
        {cyanButton, HalcyteActions::graviskCyan},
        {magentaButton, HalcyteActions::graviskMagenta},
        {yellowButton, HalcyteActions::graviskYellow},
        {videoButton, HalcyteActions::graviskVideo},
    };
    for (auto const& [button, action] : buttons) {
        // Without an action the button still stands in the bar, sized like the others but with no
        // text or icon from an action.
        if (action)
            button->setDefaultAction(action);
        button->setIconSize(QSize(s, s));
        button->setAutoRaise(true);
    }
    for (QAction* action : {HalcyteActions::graviskNoPrimaryOnChange, HalcyteActions::graviskMomentaryPrimaryOnChange,
                            HalcyteActions::graviskStickyPrimaryOnChange})
        if (action)
            showTargetEdit->addSegment(action);

    m_highlightOverlay = makeOverlay(colourZebraControlsWidget);
    m_testColourOverlay = makeOverlay(testPatternControlsWidget);
    m_videoOverlay = makeOverlay(videoControlsWidget);

    // Integer division: 6 becomes 3, and 7 becomes 3 too. QGridLayout reports -1 when its
    // horizontal and vertical spacing differ, and -1 / 2 gives 0.
    graviskTaskLayout->setSpacing(graviskTaskLayout->spacing() / 2);
    // Column 0 and row 0 hold no widget, so they take up all spare room and push the bar to the
    // bottom right.
    graviskTaskLayout->setColumnStretch(0, 1);
    graviskTaskLayout->setRowStretch(0, 1);
}

GraviskTaskWidget::~GraviskTaskWidget() = default;

// The group must already have a layout, as it is used unchecked; taskFormGroup in the form gives
// it one.
StackingOverlayWidget* GraviskTaskWidget::makeOverlay(QWidget* group)
{
    int const p = int(Gorvik::dpiScaled(1));
    group->layout()->setContentsMargins(0, 0, 0, 0);
    group->layout()->setSpacing(p);
    auto* const overlay = new StackingOverlayWidget(*group);
    overlay->setCornerRadius(Gorvik::dpiScaled(4));
    overlay->setContentsPadding(QMargins(p, p, p, p));
    overlay->setCoveredWidgetAutoEnabled(true);
    return overlay;
}

// Only raw model pointers are passed on; the shared pointer is not kept, so this widget does not
// prolong the configuration's life. Test colours and video share one model and so follow the same
// stage.
void GraviskTaskWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    AbstractPropertyModel* const colour =
        configuration ? configuration->getPropertyModel(PropertyId::GlobalColour) : nullptr;
    AbstractPropertyModel* const pattern =
        configuration ? configuration->getPropertyModel(PropertyId::TestPattern) : nullptr;
    m_highlightOverlay->setPropertyModel(colour);
    m_testColourOverlay->setPropertyModel(pattern);
    m_videoOverlay->setPropertyModel(pattern);
}

void GraviskTaskWidget::retranslate()
{
}
