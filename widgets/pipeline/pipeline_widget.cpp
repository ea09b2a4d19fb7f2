/*
 * Rebuilds the row of tile groups whenever the configuration changes, rather than updating the
 * widgets in place. The groups and the arrow columns between them share one inner layout, so
 * clearing that layout empties the bar while the outer stretches stay. The property widget list is
 * passed on to every group, and the bar uses it itself to clear the selection.
 */
#include "pipeline_widget.h"

#include "pipeline_tile_group_widget.h"

#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <gorvik_gui/arrow_drawing.h>
#include <gorvik_gui/dpi.h>
#include <platform_configurations/platform_configuration.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/layout_helpers.h>

#include <QBrush>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPixmapCache>
#include <QVBoxLayout>

PipelineWidget::PipelineWidget(PropertyWidgetList& list, QWidget* parent)
    : QWidget(parent)
    , m_list(list)
    , m_groupLayout(new QHBoxLayout)
{
    m_groupLayout->setContentsMargins(0, 0, 0, 0);
    m_groupLayout->setSpacing(0);
    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretches keep the groups centred.
    layout->addStretch(1);
    layout->addLayout(m_groupLayout);
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
}

PipelineWidget::~PipelineWidget() = default;

void PipelineWidget::setTileGroups(std::vector<PipelineTileGroup> const& groups)
{
    // Clearing first makes the call replace the row; otherwise new groups would be appended to the
    // old ones.
    clearTileGroups();
    int const margin = qRound(Gorvik::dpiScaled(2));
    bool first = true;
    for (PipelineTileGroup const& group : groups) {
        // An arrow goes before each group except the first, so three groups get two arrows and a
        // single group gets none.
        if (!first) {
            auto* const arrow = new QLabel(this);
            arrow->setObjectName(QStringLiteral("pipelineArrowSeparator"));
            arrow->setPixmap(getArrowSeparatorPixmap());
            auto* const column = new QVBoxLayout;
            column->setContentsMargins(margin, margin, margin, margin);
            column->setSpacing(0);
            // With a stretch above it and none below, the arrow sits at the bottom of its column,
            // level with the tiles rather than the group titles.
            column->addStretch(1);
            column->addWidget(arrow, 0, Qt::AlignCenter);
            m_groupLayout->addLayout(column);
        }
        first = false;
        auto* const groupWidget = new PipelineTileGroupWidget(m_list, this);
        groupWidget->setTileGroup(group);
        m_groupLayout->addWidget(groupWidget);
    }
}

void PipelineWidget::clearTileGroups()
{
    Layout::clearLayout(*m_groupLayout);
}

QPixmap PipelineWidget::getArrowSeparatorPixmap()
{
    // The added 4 above and below equal the margins that PipelineTileWidget puts round its tile,
    // so arrow and tile widget have about the same height.
    int const height = int(PipelineTile::height() + 2 * Gorvik::dpiScaled(4));
    int const width = int(Gorvik::dpiScaled(18));
    // The size is part of the key, so a different scaling gets its own pixmap instead of a stale
    // one.
    QString const key = QStringLiteral("pipeline_arrow_separator_%1x%2").arg(width).arg(height);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap(width, height);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the cache; a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(&pixmap);
        QPen const pen(HalcyteColours::lightestGrey, Gorvik::dpiScaled(3), Qt::SolidLine, Qt::SquareCap,
                       Qt::BevelJoin);
        // The division is between integers: a height of 109 gives 54 + 0.5 = 54.5, the centre of a
        // pixel row.
        double const y = height / 2 + 0.5;
        Gorvik::drawArrow(painter, pen, QBrush(HalcyteColours::lightestGrey), Gorvik::dpiScaled(7),
                          Gorvik::dpiScaled(9), QLineF(0, y, width, y), false);
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void PipelineWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    if (configuration)
        setTileGroups(configuration->getPipelineTileGroups());
    else
        clearTileGroups();
}

void PipelineWidget::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // With Control held the selection stays, so a missed Control click on a tile does not lose the
    // set built up so far.
    if (!(event->modifiers() & Qt::ControlModifier))
        m_list.clearSelection();
}
