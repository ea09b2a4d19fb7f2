#pragma once

#include "discovered_panels_chip_widget.h"

#include <gorvik_widgets/layout/widget_array.h>

#include <QHBoxLayout>
#include <QWidget>

class DiscoveredPanelsWidget;

// The row of chips of the browser's current page; every new chip reports
// its hover to the browser directly and its clicks queued, so that the page
// changes once the chip's own mouse handling is over. Hidden while empty.
class DiscoveredPanelsChipWidgetArray : public WidgetArray<DiscoveredPanelsChipWidget, QHBoxLayout, QWidget>
{
public:
    explicit DiscoveredPanelsChipWidgetArray(DiscoveredPanelsWidget* browser);

protected:
    void initialiseWidget(DiscoveredPanelsChipWidget* chip) override;

private:
    DiscoveredPanelsWidget* m_browser;
};
