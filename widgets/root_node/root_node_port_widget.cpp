/*
 * Draws one port's tile and turns mouse presses on it into a port choice. One event filter watches
 * the tile, its title and the list's viewport, so a press on each of them emits clicked(). The
 * highlight changes only through setSelected, which the receiver of that signal has to call.
 */
#include "root_node_port_widget.h"

#include "root_node_sub_devices_model.h"

#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <gorvik_gui/dpi.h>

#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

RootNodePortWidget::RootNodePortWidget(QWidget* parent)
    : QWidget(parent)
    , m_title(new QLabel(this))
    , m_list(new QListView(this))
{
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setProperty(HalcyteStyle::LabelStyleProperty, 1);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* const layout = new QVBoxLayout(this);
    int const spacing = int(Gorvik::dpiScaled(4));
    layout->setContentsMargins(spacing, spacing, spacing, spacing);
    layout->setSpacing(spacing);
    layout->addWidget(m_title, 0);
    layout->addWidget(m_list, 1);
    installEventFilter(this);
    m_title->installEventFilter(this);
    // The viewport, not the list itself, receives the mouse events of an item view.
    m_list->viewport()->installEventFilter(this);
}

RootNodePortWidget::~RootNodePortWidget() = default;

void RootNodePortWidget::setTitle(QString const& title)
{
    m_title->setText(title);
}

void RootNodePortWidget::setModel(RootNodeSubDevicesModel* model, QItemSelectionModel* selection)
{
    m_list->setModel(model);
    // Has to follow setModel, which gives the view a new selection model of its own; the one
    // passed in must belong to the same model.
    m_list->setSelectionModel(selection);
}

void RootNodePortWidget::setSelected(bool selected)
{
    m_selected = selected;
    // A port that stops being current also drops its selected rows, in the selection model shared
    // with the caller.
    if (!selected)
        m_list->clearSelection();
    update();
}

void RootNodePortWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(HalcyteColours::blue);
    // Without a brush the painter fills nothing, which leaves just the outline.
    if (m_selected)
        painter.setBrush(HalcyteColours::blue);
    double const radius = Gorvik::dpiScaled(4);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), radius, radius);
}

bool RootNodePortWidget::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
        // The first press of the double click has already emitted clicked(). Consuming this event
        // keeps the list from handling it and changing the selection again.
        m_list->selectAll();
        return true;
    case QEvent::MouseButtonPress:
        emit clicked();
        // In the list the press also picks the row.
        return object != m_list->viewport();
    default:
        return QWidget::eventFilter(object, event);
    }
}
