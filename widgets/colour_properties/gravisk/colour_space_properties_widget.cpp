/*
 * Ties everything that stacking does to a panel to one virtual method, getStackedWidget: the
 * widget it returns is disabled and gets the overlay. The default returns null, which makes both
 * steps do nothing, so a subclass has only to name its part.
 */
#include "colour_space_properties_widget.h"

#include <widgets/stacking/stacking_overlay_widget.h>

#include <gorvik_gui/dpi.h>

#include <QLayout>

#include <climits>

ColourSpacePropertiesWidget::ColourSpacePropertiesWidget(QWidget* parent)
    : StackingPropertiesWidgetContainer(parent)
{
    setStackingControllable(false);
    setCloseable(false);
}

ColourSpacePropertiesWidget::~ColourSpacePropertiesWidget() = default;

int ColourSpacePropertiesWidget::toggleActionId() const
{
    return INT_MAX;
}

QWidget* ColourSpacePropertiesWidget::getStackedWidget() const
{
    return nullptr;
}

void ColourSpacePropertiesWidget::setStackedWidgetsEnabled(bool enable)
{
    if (QWidget* const stacked = getStackedWidget())
        stacked->setEnabled(enable);
}

void ColourSpacePropertiesWidget::setStackedActionsEnabled(bool)
{
}

std::vector<std::unique_ptr<StackingOverlayWidget>> ColourSpacePropertiesWidget::createStackingOverlays() const
{
    std::vector<std::unique_ptr<StackingOverlayWidget>> overlays;
    QWidget* const stacked = getStackedWidget();
    if (!stacked)
        return overlays;
    QWidget* const body = payload();
    QLayout* const layout = body ? body->layout() : nullptr;
    QMargins const m = layout ? layout->contentsMargins() : QMargins();
    int const s = layout ? layout->spacing() : 0;
    auto overlay = std::make_unique<StackingOverlayWidget>(*stacked);
    // Derived from the body's layout: margins of 9 and a spacing of 6 give 8 at the left, right
    // and bottom and 7 at the top. Without a layout the values are -1 and 1.
    overlay->setContentsPadding(QMargins(m.left() - 1, s + 1, m.right() - 1, m.bottom() - 1));
    overlay->setIconWidth(Gorvik::dpiScaled(160));
    overlay->setIconMargin(Gorvik::dpiScaled(10));
    overlays.push_back(std::move(overlay));
    return overlays;
}
