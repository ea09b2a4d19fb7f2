#include "shrink_wrapped_stacked_widget.h"

#include <QEvent>

ShrinkWrappedStackedWidget::ShrinkWrappedStackedWidget(QWidget* parent) : QStackedWidget(parent)
{
    connect(this, &QStackedWidget::currentChanged, this, &QWidget::updateGeometry);
}

ShrinkWrappedStackedWidget::~ShrinkWrappedStackedWidget() = default;

void ShrinkWrappedStackedWidget::setFixedDimension(Qt::Orientations dimensions)
{
    if (dimensions == m_fixedDimension)
        return;
    m_fixedDimension = dimensions;
    updateGeometry();
}

QSize ShrinkWrappedStackedWidget::combine(QSize const& page, QSize const& all) const
{
    return QSize(m_fixedDimension.testFlag(Qt::Horizontal) ? all.width() : page.width(),
                 m_fixedDimension.testFlag(Qt::Vertical) ? all.height() : page.height());
}

QSize ShrinkWrappedStackedWidget::sizeHint() const
{
    QWidget const* page = currentWidget();
    QSize const pageHint = page ? page->sizeHint() : QSize(0, 0);
    if (!m_fixedDimension)
        return pageHint;
    return combine(pageHint, QFrame::sizeHint());
}

QSize ShrinkWrappedStackedWidget::minimumSizeHint() const
{
    QWidget const* page = currentWidget();
    QSize const pageHint = page ? page->minimumSizeHint() : QSize(0, 0);
    if (!m_fixedDimension)
        return pageHint;
    return combine(pageHint, QWidget::minimumSizeHint());
}

bool ShrinkWrappedStackedWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QStackedWidget::event(event);
}
