/*
 * Puts a tile, which is not a widget itself, into Qt's layout, painting and input handling.
 * setTile swaps the connections, so the tile's signals schedule repaints here and its destruction
 * hides the widget. The layout reads a cached size that setTile resets, and the paint and input
 * handlers forward to the tile, doing nothing when the tile pointer is null.
 */
#include "pipeline_tile_widget.h"

#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <gorvik_gui/dpi.h>
#include <widgets/property_editors/property_editors_widget.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStatusTipEvent>

#include <cmath>

PipelineTileWidget::PipelineTileWidget(PropertyWidgetList& list, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_list(list)
{
    int const margin = qRound(Gorvik::dpiScaled(4));
    setContentsMargins(margin, margin, margin, margin);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without a tile it stays hidden; setTile shows it.
    hide();
}

PipelineTileWidget::~PipelineTileWidget() = default;

void PipelineTileWidget::setTile(PipelineTile* tile)
{
    // Connecting the same tile again would double its signal connections, so a repeated call
    // changes nothing.
    if (tile == m_tile.data())
        return;
    // The old tile may outlive its stay here; without this its signals would go on repainting or
    // hiding this widget.
    if (m_tile)
        disconnect(m_tile.data(), nullptr, this, nullptr);
    m_tile = tile;
    if (tile) {
        connect(tile, &PipelineTile::stateChanged, this, qOverload<>(&QWidget::update));
        connect(tile, &PipelineTile::repaintRequested, this, qOverload<>(&QWidget::update));
        connect(tile, &QObject::destroyed, this, &QWidget::hide);
    }
    setVisible(tile != nullptr);
    // A default QSize is invalid, which marks the cache as empty. It must be reset before the
    // layout asks for the size again.
    m_minimumSize = QSize();
    updateGeometry();
}

QSize PipelineTileWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize PipelineTileWidget::minimumSizeHint() const
{
    // With margins of 4, a tile 60.4 wide gives floor(68.9) = 68, and one 60.5 wide gives 69.
    if (!m_minimumSize.isValid()) {
        QSizeF const tileSize = m_tile ? m_tile->size() : QSizeF(0, 0);
        QMargins const margins = contentsMargins();
        // Halves round up.
        m_minimumSize = QSize(int(std::floor(tileSize.width() + margins.left() + margins.right() + 0.5)),
                              int(std::floor(tileSize.height() + margins.top() + margins.bottom() + 0.5)));
    }
    return m_minimumSize;
}

void PipelineTileWidget::retranslate()
{
    if (m_tile)
        m_tile->retranslate();
}

void PipelineTileWidget::paintEvent(QPaintEvent*)
{
    if (!m_tile)
        return;
    QPainter painter(this);
    // The tile paints from its own origin, so the painter moves inside the margins first.
    painter.translate(contentsRect().topLeft());
    m_tile->render(painter);
}

void PipelineTileWidget::mousePressEvent(QMouseEvent* event)
{
    // An ignored press would travel up to the parent widgets, and the bar's own handler clears the
    // selection.
    event->accept();
    if (!m_tile)
        return;
    PropertyWidgetList::SelectFlags const flags = (event->modifiers() & Qt::ControlModifier)
        ? PropertyWidgetList::SelectFlags(PropertyWidgetList::Toggle)
        : PropertyWidgetList::Select | PropertyWidgetList::Replace;
    m_list.handleSelection(PropertyEditorsWidget::propertyWidgetsForPipelineTile(m_tile->getPropertyId()), flags);
}

void PipelineTileWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (m_tile)
        m_tile->triggerControl();
}

void PipelineTileWidget::enterEvent(QEvent*)
{
    if (!m_tile)
        return;
    QString const tip = m_tile->getStatusTip();
    if (tip.isEmpty())
        return;
    // sendEvent delivers before it returns, so the event can live on the stack.
    QStatusTipEvent statusTip(tip);
    QCoreApplication::sendEvent(this, &statusTip);
}

void PipelineTileWidget::leaveEvent(QEvent*)
{
    // An empty tip clears the text that enterEvent put up.
    QStatusTipEvent statusTip{QString()};
    QCoreApplication::sendEvent(this, &statusTip);
}
