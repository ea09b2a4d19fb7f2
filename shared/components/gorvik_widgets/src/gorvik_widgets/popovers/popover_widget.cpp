#include "popover_widget.h"

#include "popover.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

QList<PopoverWidget*> g_stack;

} // namespace

PopoverWidget::PopoverWidget(Popover::WidgetDelegate& delegate, QWidget* anchorWidget)
    : QWidget(anchorWidget->window())
    , m_delegate(delegate)
    , m_layout(new QVBoxLayout(this))
    , m_anchorWidget(anchorWidget)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    m_delegate.setArrowEdge(m_arrowEdge);
    updateMargins();
}

QList<PopoverWidget*> PopoverWidget::stack()
{
    return g_stack;
}

PopoverWidget* PopoverWidget::topmost()
{
    return g_stack.isEmpty() ? nullptr : g_stack.last();
}

void PopoverWidget::closeAll(QWidget* widget)
{
    Popover::close(widget);
}

void PopoverWidget::setClosable(bool closable)
{
    if (closable == m_closable)
        return;
    m_closable = closable;
    setAttribute(Qt::WA_MouseTracking, closable);
    updateMargins();
    update();
}

void PopoverWidget::setPayload(QWidget* payload)
{
    giveBackPayload();
    m_payload = payload;
    m_payloadParent = payload ? payload->parent() : nullptr;
    if (payload) {
        m_layout->addWidget(payload);
        payload->show();
    }
}

void PopoverWidget::giveBackPayload()
{
    if (m_payload) {
        m_layout->removeWidget(m_payload);
        m_payload->setParent(qobject_cast<QWidget*>(m_payloadParent.data()));
    }
    m_payload = nullptr;
    m_payloadParent = nullptr;
}

void PopoverWidget::setArrowEdge(Qt::Edge edge)
{
    m_requestedEdge = edge;
    if (edge != m_arrowEdge)
        changeArrowEdge(edge);
}

void PopoverWidget::changeArrowEdge(Qt::Edge edge)
{
    m_arrowEdge = edge;
    m_delegate.setArrowEdge(edge);
    updateMargins();
}

void PopoverWidget::updateMargins()
{
    m_layout->setContentsMargins(m_delegate.getContentMargins(m_closable));
}

void PopoverWidget::setAnchorRect(QRect const& rect)
{
    m_anchorRect = rect;
    setPositionFromAnchor();
}

void PopoverWidget::setPositionFromAnchor()
{
    m_arrowOffset = 0;
    QWidget const* window = parentWidget();
    if (!window) {
        if (m_arrowEdge != Qt::Edge(0))
            changeArrowEdge(Qt::Edge(0));
        move(0, 0);
        resize(sizeHint());
        return;
    }
    QRect const& a = m_anchorRect;
    int const windowWidth = window->width();
    int const windowHeight = window->height();
    QSize const current = size();
    QSize const minimum = minimumSizeHint();
    QSize const preferred = sizeHint();

    Qt::Edge edge = m_arrowEdge == Qt::Edge(0) ? m_requestedEdge : m_arrowEdge;
    QRect placed(QPoint(0, 0), current);
    // Centres one extent on the anchor's middle, kept inside the window; the
    // shift becomes the arrow offset.
    auto const centre = [this](int low, int high, int extent, int limit) {
        int pos = (low + high) / 2 - extent / 2;
        if (pos < 0) {
            m_arrowOffset = pos;
            pos = 0;
        } else if (pos + extent >= limit) {
            m_arrowOffset = pos + extent - limit;
            pos = limit - extent;
        }
        return pos;
    };

    if (edge == Qt::TopEdge || edge == Qt::BottomEdge) {
        int const above = a.top();
        int const below = windowHeight - 1 - a.bottom();
        if (minimum.height() > above && minimum.height() > below + 2) {
            edge = Qt::Edge(0);
        } else {
            bool goBelow;
            if (edge == Qt::TopEdge)
                goBelow = minimum.height() <= below + 2 && (preferred.height() <= below + 2 || above <= below + 2);
            else
                goBelow = !(minimum.height() <= above && (preferred.height() <= above || below + 1 < above));
            int y;
            int height;
            if (goBelow) {
                edge = Qt::TopEdge;
                y = a.bottom() + 1;
                height = std::min(current.height(), below);
            } else {
                edge = Qt::BottomEdge;
                y = a.top() - current.height();
                height = current.height();
                if (y < 0) {
                    y = 0;
                    height = a.top();
                }
            }
            int const width = std::max(std::min(current.width(), windowWidth), minimum.width());
            int const x = centre(a.left(), a.right(), width, windowWidth);
            placed = QRect(x, y, width, height);
        }
    } else if (edge == Qt::LeftEdge || edge == Qt::RightEdge) {
        int const left = a.left();
        int const right = windowWidth - 1 - a.right();
        if (minimum.width() > left && minimum.width() > right + 2) {
            edge = Qt::Edge(0);
        } else {
            bool goRight;
            if (edge == Qt::LeftEdge)
                goRight = minimum.width() <= right + 2 && (preferred.width() <= right + 2 || left <= right + 2);
            else
                goRight = !(minimum.width() <= left && (preferred.width() <= left || right + 1 < left));
            int x;
            int width;
            if (goRight) {
                edge = Qt::LeftEdge;
                x = a.right() + 1;
                width = std::min(current.width(), right);
            } else {
                edge = Qt::RightEdge;
                x = a.left() - current.width();
                width = current.width();
                if (x < 0) {
                    x = 0;
                    width = a.left();
                }
            }
            int const height = std::max(std::min(current.height(), windowHeight), minimum.height());
            int const y = centre(a.top(), a.bottom(), height, windowHeight);
            placed = QRect(x, y, width, height);
        }
    }

    if (edge != m_arrowEdge)
        changeArrowEdge(edge);
    move(placed.topLeft());
    resize(placed.size());
}

void PopoverWidget::showEvent(QShowEvent* event)
{
    g_stack.removeAll(this);
    g_stack.append(this);
    QWidget::showEvent(event);
}

void PopoverWidget::hideEvent(QHideEvent* event)
{
    // Popovers close top first, so this is the top entry; removing this one
    // by name also keeps the stack right should a window hide a lower one.
    g_stack.removeAll(this);
    giveBackPayload();
    QWidget::hideEvent(event);
}

void PopoverWidget::closePopover()
{
    close();
    setParent(nullptr);
    // A popover that was never shown, or hidden with its window, sends no
    // hide event: take it off the stack all the same.
    g_stack.removeAll(this);
}

QRect PopoverWidget::globalRect() const
{
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

bool PopoverWidget::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest) {
        QSize const before = size();
        adjustSize();
        if (size() != before)
            setPositionFromAnchor();
        return true;
    }
    return QWidget::event(event);
}

void PopoverWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_delegate.render(painter, rect(), m_arrowEdge, m_arrowOffset, m_closable, m_closeHovered);
}

void PopoverWidget::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

bool PopoverWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Events reach the application twice, once for the window's platform
    // window and once for the widget; only the widget's delivery counts, so
    // that one key press or click is handled once.
    if (!watched->isWidgetType())
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto const* press = static_cast<QMouseEvent*>(event);
        if (watched == this) {
            if (m_closeHovered)
                closePopover();
            return false;
        }
        QPoint const global = press->screenPos().toPoint();
        if (globalRect().contains(global))
            return false;
        if (QWidget const* popup = QApplication::activePopupWidget()) {
            if (popup->frameGeometry().contains(global))
                return false;
        }
        QWidget const* window = parentWidget();
        bool const onAnchor = window && QRect(window->mapToGlobal(m_anchorRect.topLeft()), m_anchorRect.size())
                                            .contains(global);
        closePopover();
        return onAnchor;
    }
    case QEvent::MouseMove: {
        if (!m_closable)
            return false;
        bool hovered = false;
        if (watched == this)
            hovered = m_delegate.hitTestCloseButton(rect(), static_cast<QMouseEvent*>(event)->pos());
        if (hovered != m_closeHovered) {
            m_closeHovered = hovered;
            update();
        }
        return false;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            closePopover();
        return false;
    case QEvent::Resize:
    case QEvent::Close:
    case QEvent::NonClientAreaMouseButtonPress:
        if (parentWidget() && watched == parentWidget())
            Popover::closeAll();
        return false;
    case QEvent::Hide:
        if (watched == m_anchorWidget)
            closePopover();
        return false;
    case QEvent::Wheel:
        return !globalRect().contains(static_cast<QWheelEvent*>(event)->globalPosition().toPoint());
    default:
        return false;
    }
}
