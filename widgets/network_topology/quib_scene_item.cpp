/*
 * Draws one data-distribution unit with its name, two port medium icons and a row of output
 * labels, and turns mouse input into panel selection and a shared hovered output. setPanel() has
 * to come before setConfiguration(), which finds the unit's name through the stored interface. The
 * redundancy type is cached and decides whether the labels sit at the top or the bottom, for
 * painting and for hovering alike. Link and fault colours are not cached but asked from the
 * internals at each paint.
 */
#include "quib_scene_item.h"

#include "network_topology_scene_internals.h"

#include <appengine/halcyte_selection_manager.h>

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/platform/platform_definition.h>
#include <halcyte_objects/quib/quib_configuration.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/dpi.h>

#include <QApplication>
#include <QBitmap>
#include <QFontMetricsF>
#include <QGraphicsSceneHoverEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using Internals = NetworkTopologySceneInternals;

namespace {

// The device parameter that reports a port's medium, one instance per port.
constexpr quint16 quibPortMediumParameter = 1110;

// A port medium icon as a dull green shape, made once per process.
QPixmap const& quibMediumIcon(quint8 medium)
{
    auto const make = [](QString const& path) {
        int const size = int(Gorvik::dpiScaled(22));
        QPixmap const icon = Gorvik::getDpiScaledPixmap(path, size);
        // If the icon cannot be loaded, the shape stays a plain green square of the scaled size.
        QPixmap shape(icon.size().isEmpty() ? QSize(size, size) : icon.size());
        shape.fill(HalcyteColours::dullGreen);
        // Transparent icon pixels are masked away, which leaves the green fill only in the icon's
        // outline.
        if (!icon.isNull())
            shape.setMask(icon.createMaskFromColor(Qt::transparent, Qt::MaskInColor));
        return shape;
    };
    // Built on the first call rather than at program start, because a pixmap needs the running GUI
    // application. The scale factor of that moment is kept.
    static QPixmap const copper = make(QStringLiteral(":/icons/copper_22x22.png"));
    static QPixmap const fibre = make(QStringLiteral(":/icons/fibre_22x22.png"));
    return medium == QuibSceneItem::Fibre ? fibre : copper;
}

} // namespace

QuibSceneItem::QuibSceneItem(std::shared_ptr<NetworkTopologySceneInternals> const& internals,
                             QGraphicsItem* parent)
    : QGraphicsItem(parent)
    , m_internals(internals)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
    setAcceptHoverEvents(true);
    // With this item as context, both connections end when it is destroyed, even if the shared
    // internals live on. A new loop mask can move labels and icons, so the cached type is
    // refreshed; new loop states affect only colours read in paint(), so a repaint is enough.
    connect(internals.get(), &Internals::redundantLoopsChanged, this, [this] { refreshRedundancyType(); });
    connect(internals.get(), &Internals::redundantLoopStatesChanged, this, [this] { update(); });
}

QuibSceneItem::~QuibSceneItem() = default;

QRectF QuibSceneItem::boundingRect() const
{
    return m_rect;
}

void QuibSceneItem::setPanel(Panel const& panel)
{
    m_panelId = panel.getObjectId();
    // Stored before the calls below, since both the rectangle and the redundancy type are derived
    // from it.
    m_interface = panel.interface();
    m_serialNumber = panel.serialNumber();
    QRectF const rect = m_internals->getQuibRect(m_interface);
    if (Internals::rectsDiffer(rect, m_rect)) {
        // Must run before m_rect changes, or the scene would keep indexing and repainting the old
        // bounds.
        prepareGeometryChange();
        m_rect = rect;
    }
    refreshRedundancyType();
    update();
}

void QuibSceneItem::setConfiguration(QuibConfiguration const& configuration)
{
    unsigned int const trunk = m_internals->getPlatformDefinition().getTrunkIndexForOutputIndex(m_interface.output);
    // The unit is looked up by trunk and its index on that trunk. If the configuration has no
    // entry there, the previous name stays.
    std::optional<QuibProperties> const properties =
        configuration.getQuibProperties(QuibPosition{trunk, m_interface.quibIndex});
    if (properties && properties->name != m_name) {
        m_name = properties->name;
        update();
    }
}

void QuibSceneItem::refreshParameters(Panel const& panel, FixtureTemplate const& fixtureTemplate)
{
    QVariant const first = panel.decodeParameter(PID(quibPortMediumParameter, 0), fixtureTemplate);
    QVariant const second = panel.decodeParameter(PID(quibPortMediumParameter, 1), fixtureTemplate);
    // The left slot shows the port that faces the processor.
    bool const port1Upstream = (panel.port1State() & Panel::inputPortBit) != 0;
    // If port 1 faces the processor, parameter instance 0 fills slot 0 and instance 1 fills slot
    // 1; otherwise the two are swapped.
    int const firstSlot = port1Upstream ? 0 : 1;
    bool changed = false;
    auto const take = [&](QVariant const& value, int slot) {
        // A value that cannot be decoded leaves the slot's previous medium in place.
        if (!value.isValid())
            return;
        quint8 const medium = quint8(value.toUInt());
        if (medium != m_media[slot]) {
            m_media[slot] = medium;
            changed = true;
        }
    };
    take(first, firstSlot);
    take(second, 1 - firstSlot);
    if (changed)
        update();
}

void QuibSceneItem::refreshRedundancyType()
{
    quint8 const type = m_internals->getRedundancyType(m_interface);
    if (type == m_redundancyType)
        return;
    m_redundancyType = type;
    update();
}

void QuibSceneItem::paint(QPainter* painter, QStyleOptionGraphicsItem const*, QWidget*)
{
    double const m = Gorvik::dpiScaled(2);
    double const s = std::floor(Gorvik::dpiScaled(22));
    double const x = m_rect.x();
    double const y = m_rect.y();
    double const w = m_rect.width();
    double const h = m_rect.height();
    bool const backup = m_redundancyType == 2;

    painter->setPen(HalcyteColours::midLightGrey);
    painter->setBrush(isSelected() ? HalcyteColours::blue : QColor(Qt::black));
    painter->drawRect(m_rect.adjusted(0, 0, -1, -1));

    // On a backup unit the icons and the name move to the bottom edge, which frees the top for the
    // output labels.
    double const iconY = backup ? y + h - m - s : y + m;
    QRectF const iconRects[2] = {QRectF(x + m, iconY, s, s), QRectF(x + w + 1 - m - s, iconY, s, s)};
    for (int i = 0; i < 2; ++i) {
        // Any other medium leaves the slot empty. The test is needed because quibMediumIcon()
        // returns the copper icon for everything but fibre.
        if (m_media[i] == Copper || m_media[i] == Fibre)
            Gorvik::drawPixmap(*painter, iconRects[i], quibMediumIcon(m_media[i]));
    }

    painter->setPen(QColor(Qt::white));
    // A unit without a name shows its serial number. Eliding in the middle keeps both ends of a
    // long label readable.
    QString const label = m_name.isEmpty() ? m_serialNumber : m_name;
    QString const elided = QFontMetricsF(painter->font()).elidedText(label, Qt::ElideMiddle, w - 1);
    painter->drawText(QRectF(x, y + m, w - 1, h - 2 - m), Qt::AlignHCenter | (backup ? Qt::AlignBottom : Qt::AlignTop),
                      elided);

    PlatformDefinition const& definition = m_internals->getPlatformDefinition();
    unsigned int const trunk = definition.getTrunkIndexForOutputIndex(m_interface.output);
    unsigned int const outputs = definition.getOutputsPerTrunk();
    double const cell = Gorvik::dpiScaled(Internals::outputCellWidth);
    for (unsigned int i = 0; i < outputs; ++i) {
        // Outputs are numbered across trunks: with 10 per trunk, column 3 on trunk 1 is output 13.
        PanelInterface const output(trunk * outputs + i, m_interface.quibIndex);
        // Faults are asked only for linked outputs, so an unconnected one is never red. Unlinked
        // labels turn black on a selected unit to stand out from its blue fill.
        if (m_internals->isOutputLinked(output))
            painter->setPen(m_internals->isOutputFaulty(output) ? HalcyteColours::red : QColor(Qt::white));
        else
            painter->setPen(isSelected() ? QColor(Qt::black) : HalcyteColours::midLightGrey);
        painter->drawText(QRectF(x + cell * i, y, cell, h),
                          Qt::AlignHCenter | (backup ? Qt::AlignTop : Qt::AlignBottom),
                          definition.getOutputName(output.output));
    }
}

QVariant QuibSceneItem::itemChange(GraphicsItemChange change, QVariant const& value)
{
    // This notification comes after the selection has changed, so value holds the new state.
    if (change == QGraphicsItem::ItemSelectedHasChanged) {
        HalcyteSelectionManager* const manager = HalcyteSelectionManager::get();
        // A change the scene applies came from the manager's own broadcast.
        if (manager && !m_internals->isApplyingSelection()) {
            // A plain click replaces the selection and Ctrl adds to it. Deselection is tested
            // first, because Ctrl may also be held while a unit is toggled off, and then only this
            // panel may be removed.
            SelectionManager::Flags flags = SelectionManager::ClearAndSelect;
            if (!value.toBool())
                flags = SelectionManager::Deselect;
            else if (QApplication::keyboardModifiers() & Qt::ControlModifier)
                flags = SelectionManager::Select;
            manager->selectPanel(m_panelId, flags);
        }
    }
    return QGraphicsItem::itemChange(change, value);
}

void QuibSceneItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    double const d = event->pos().y() - m_rect.y();
    double const h = m_rect.height();
    // Only the third of the box that carries the output labels reacts. With a height of 60 that is
    // below 40, or above 20 on a backup unit.
    bool const overLabels = m_redundancyType == 2 ? d < h / 3 : d > 2 * h / 3;
    PanelInterface hovered = Internals::noInterface();
    if (overLabels) {
        PlatformDefinition const& definition = m_internals->getPlatformDefinition();
        unsigned int const trunk = definition.getTrunkIndexForOutputIndex(m_interface.output);
        // The division truncates to a cell: at scale 1, 80 from the left edge is column 2.
        // Negative offsets are raised to 0 first, since converting them to unsigned would not give
        // a usable column.
        unsigned int const column =
            unsigned(std::max(0.0, (event->pos().x() - m_rect.x()) / Gorvik::dpiScaled(Internals::outputCellWidth)));
        hovered = PanelInterface(trunk * definition.getOutputsPerTrunk() + column, m_interface.quibIndex);
    }
    // Moves within the same label end here, so listeners are notified only when the output
    // changes.
    if (hovered == m_hovered)
        return;
    // The old output is released before the new one is set, so going straight from one label to
    // the next passes through no hovered interface.
    if (m_hovered != Internals::noInterface())
        m_internals->clearHoveredInterface(m_hovered);
    m_hovered = hovered;
    if (hovered != Internals::noInterface())
        m_internals->setHoveredInterface(hovered);
}

void QuibSceneItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    if (m_hovered == Internals::noInterface())
        return;
    // Releases only what this unit set; a hover that another unit has taken over meanwhile is left
    // alone.
    m_internals->clearHoveredInterface(m_hovered);
    m_hovered = Internals::noInterface();
}
