#include "gorvik_splitter_handle.h"

#include "gorvik_splitter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

GorvikSplitterHandle::GorvikSplitterHandle(QWidget* widget, GorvikSplitter* splitter)
    : QWidget(splitter), m_splitter(splitter), m_widget(widget)
{
    widget->installEventFilter(this);
    setAttribute(Qt::WA_Hover);
    applyOrientation();
}

GorvikSplitterHandle::~GorvikSplitterHandle() = default;

void GorvikSplitterHandle::setOrientation(Qt::Orientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    applyOrientation();
}

void GorvikSplitterHandle::applyOrientation()
{
    if (m_orientation == Qt::Horizontal) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setCursor(Qt::SizeHorCursor);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::SizeVerCursor);
    }
}

QSize GorvikSplitterHandle::minimumSizeHint() const
{
    int const s = style()->pixelMetric(QStyle::PM_SplitterWidth, nullptr, this);
    return m_orientation == Qt::Horizontal ? QSize(s, 10) : QSize(10, s);
}

QSize GorvikSplitterHandle::sizeHint() const
{
    return minimumSizeHint();
}

void GorvikSplitterHandle::moveSplitter(int position)
{
    QRect const geometry = m_widget->geometry();
    QSize const minimum = m_widget->minimumSizeHint();
    if (m_orientation == Qt::Horizontal)
        m_widget->setFixedWidth(std::max(position, geometry.x() + minimum.width()) - geometry.x());
    else
        m_widget->setFixedHeight(std::max(position, geometry.y() + minimum.height()) - geometry.y());
}

bool GorvikSplitterHandle::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        m_hovered = true;
        update();
        break;
    case QEvent::HoverLeave:
        m_hovered = false;
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool GorvikSplitterHandle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::Show:
            show();
            break;
        case QEvent::Hide:
            hide();
            break;
        case QEvent::LayoutRequest: {
            // A widget whose minimum grew must not stay smaller than it.
            QRect const geometry = m_widget->geometry();
            moveSplitter(m_orientation == Qt::Horizontal ? geometry.x() + geometry.width()
                                                         : geometry.y() + geometry.height());
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GorvikSplitterHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    QPointF const pos = event->localPos();
    m_pressOffset = int(std::lround(m_orientation == Qt::Horizontal ? pos.x() : pos.y()));
    m_pressed = true;
    update();
}

void GorvikSplitterHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    QPointF const global = event->screenPos();
    QPoint const inSplitter = m_splitter->mapFromGlobal(QPoint(int(std::lround(global.x())), int(std::lround(global.y()))));
    moveSplitter((m_orientation == Qt::Horizontal ? inSplitter.x() : inSplitter.y()) - m_pressOffset);
}

void GorvikSplitterHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    update();
    emit m_splitter->splitterMoved(m_widget, m_orientation == Qt::Horizontal ? m_widget->width() : m_widget->height());
}

void GorvikSplitterHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.rect = contentsRect();
    option.palette = palette();
    if (m_orientation == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    if (m_hovered)
        option.state |= QStyle::State_MouseOver;
    if (m_pressed)
        option.state |= QStyle::State_Sunken;
    if (isEnabled())
        option.state |= QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_Splitter, &option, &painter);
}
