/*
 * Shows a status form's time-dependent value at once when the form appears and then at each tick
 * of a timer, which is started in showEvent and stopped in hideEvent; derived classes supply the
 * value through refresh().
 */
#include "abstract_processor_status_widget.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QTimer>

namespace {

int statusRefreshIntervalMs = 1000;

QPalette statusPaletteWithText(QPalette palette, QColor const& colour)
{
    // All three groups are set, so the colour stays the same in an inactive window or a disabled
    // form.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::WindowText, colour);
    return palette;
}

} // namespace

void AbstractProcessorStatusWidget::setRefreshIntervalMs(int milliseconds)
{
    statusRefreshIntervalMs = milliseconds;
}

int AbstractProcessorStatusWidget::refreshIntervalMs()
{
    return statusRefreshIntervalMs;
}

AbstractProcessorStatusWidget::AbstractProcessorStatusWidget(QWidget* parent)
    : AbstractPropertyWidget(parent)
    , warningPalette(statusPaletteWithText(palette(), HalcyteColours::red))
    , normalPalette(statusPaletteWithText(palette(), HalcyteColours::white))
    , m_refreshTimer(new QTimer(this))
{
    // The interval is copied now and the timer left stopped: refresh() is pure virtual here and
    // must not be called before the derived form is built.
    m_refreshTimer->setInterval(statusRefreshIntervalMs);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { refresh(); });
}

AbstractProcessorStatusWidget::~AbstractProcessorStatusWidget() = default;

bool AbstractProcessorStatusWidget::isRefreshing() const
{
    return m_refreshTimer->isActive();
}

void AbstractProcessorStatusWidget::showEvent(QShowEvent* event)
{
    AbstractPropertyWidget::showEvent(event);
    refresh();
    m_refreshTimer->start();
}

void AbstractProcessorStatusWidget::hideEvent(QHideEvent* event)
{
    m_refreshTimer->stop();
    AbstractPropertyWidget::hideEvent(event);
}
