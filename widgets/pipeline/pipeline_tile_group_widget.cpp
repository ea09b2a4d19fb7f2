/*
 * Shows a titled row of tiles and selects the properties of all of them with one press on the
 * group. A platform configuration delivers the group, which replaces the previous one completely:
 * old tile widgets and title go first, then one widget is made per tile. The kept group serves as
 * the source for the title at each retranslation and for the ids at each press.
 */
#include "pipeline_tile_group_widget.h"

#include "pipeline_tile_widget.h"

#include <appengine/parts/property_widget_list.h>
#include <widgets/pipeline/tiles/pipeline_tile.h>
#include <gorvik_gui/dpi.h>
#include <platform_configurations/platform_configuration.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/layout_helpers.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

PipelineTileGroupWidget::PipelineTileGroupWidget(PropertyWidgetList& list, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_list(list)
{
    setFont(PipelineTile::font());
    setupWidgets();
}

PipelineTileGroupWidget::~PipelineTileGroupWidget() = default;

void PipelineTileGroupWidget::setupWidgets()
{
    // The label doubles as the mark that setup is done; a second run would create the label and
    // the layouts again.
    if (m_titleLabel)
        return;
    QFont titleFont = PipelineTile::font();
    titleFont.setCapitalization(QFont::AllUppercase);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("pipelineTileGroupTitle"));
    m_titleLabel->setFont(titleFont);
    m_tileLayout = new QHBoxLayout;
    m_tileLayout->setContentsMargins(0, 0, 0, 0);
    auto* const layout = new QVBoxLayout(this);
    int const margin = qRound(Gorvik::dpiScaled(2));
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(0);
    layout->addWidget(m_titleLabel);
    layout->addLayout(m_tileLayout);
}

void PipelineTileGroupWidget::setTileGroup(PipelineTileGroup const& group)
{
    clearTileGroup();
    m_group = group;
    // Tiles are held by weak pointers. One that is gone still gets a widget, with an empty object
    // name and a null tile.
    for (QPointer<PipelineTile> const& tile : m_group.tiles) {
        auto* const tileWidget = new PipelineTileWidget(m_list, this);
        tileWidget->setObjectName(tile ? tile->objectName() : QString());
        tileWidget->setTile(tile.data());
        m_tileLayout->addWidget(tileWidget);
    }
    retranslate();
}

void PipelineTileGroupWidget::clearTileGroup()
{
    Layout::clearLayout(*m_tileLayout);
    // Resetting the group along with the widgets keeps a later press from selecting properties of
    // tiles that are no longer shown.
    m_group = PipelineTileGroup();
    m_titleLabel->clear();
}

void PipelineTileGroupWidget::setPlatformConfiguration(std::shared_ptr<PlatformConfiguration> const& configuration)
{
    // A null configuration leaves an empty group without a title.
    if (configuration)
        setTileGroup(configuration->getPipelineSystemGroup());
    else
        clearTileGroup();
}

void PipelineTileGroupWidget::retranslate()
{
    // The title is a function, called anew each time so that it follows the language; a group
    // without one gets an empty text.
    m_titleLabel->setText(m_group.title ? m_group.title() : QString());
}

void PipelineTileGroupWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), HalcyteColours::nearBlack);
}

void PipelineTileGroupWidget::mousePressEvent(QMouseEvent* event)
{
    // Accepted before anything is checked, so a press doesn't travel on to the parent even when
    // there is nothing to select.
    event->accept();
    std::list<PropertyId> ids;
    for (QPointer<PipelineTile> const& tile : m_group.tiles)
        if (tile && tile->getPropertyId() != PropertyId::None)
            ids.push_back(tile->getPropertyId());
    if (ids.empty())
        return;
    // With Ctrl the ids are toggled within the existing selection; otherwise they replace it.
    PropertyWidgetList::SelectFlags const flags = (event->modifiers() & Qt::ControlModifier)
        ? PropertyWidgetList::SelectFlags(PropertyWidgetList::Toggle)
        : PropertyWidgetList::Select | PropertyWidgetList::Replace;
    m_list.handleSelection(ids, flags);
}
