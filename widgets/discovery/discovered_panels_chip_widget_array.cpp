/*
 * Connects new chips to the browser, which handles their hover and click signals. A click rebuilds
 * the row, so its queued delivery keeps the sending chip out of its own press handler at that
 * moment.
 */
#include "discovered_panels_chip_widget_array.h"

#include "discovered_panels_widget.h"

DiscoveredPanelsChipWidgetArray::DiscoveredPanelsChipWidgetArray(DiscoveredPanelsWidget* browser)
    : WidgetArray(browser)
    , m_browser(browser)
{
}

void DiscoveredPanelsChipWidgetArray::initialiseWidget(DiscoveredPanelsChipWidget* chip)
{
    connect(chip, &DiscoveredPanelsChipWidget::mouseIn, m_browser, &DiscoveredPanelsWidget::onChipMouseIn);
    connect(chip, &DiscoveredPanelsChipWidget::mouseOut, m_browser, &DiscoveredPanelsWidget::onChipMouseOut);
    connect(chip, &DiscoveredPanelsChipWidget::clicked, m_browser, &DiscoveredPanelsWidget::onChipClicked,
            Qt::QueuedConnection);
}
