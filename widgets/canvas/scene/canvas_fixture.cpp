#include "canvas_fixture.h"
#include "canvas_fixture_lookups.h"

#include "canvas_panel_sprites.h"
#include "hidden_seams.h"
#include "whole_pixel_span.h"

#include <appengine/action_context.h>
#include <appengine/action_manager.h>
#include <appengine/halcyte_selection_manager.h>

#include <commands/operations/fixture_template_operations.h>

#include <models/canvas/geometry/geometry_cache.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/halcyte_style.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <archive/object_access.h>

#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Every sixteenth entry of the heat-map table; the rest run smoothly between.
struct CanvasFixtureHeatStop {
    int index;
    int red;
    int green;
    int blue;
};
constexpr std::array<CanvasFixtureHeatStop, 17> canvasFixtureHeatStops{{
    {0, 0, 0, 0},        {16, 9, 0, 110},     {32, 55, 0, 143},    {48, 101, 0, 155},   {64, 146, 0, 155},
    {80, 180, 1, 149},   {96, 201, 17, 134},  {112, 218, 44, 91},  {128, 231, 72, 19},  {144, 239, 99, 3},
    {160, 245, 126, 0},  {176, 250, 153, 0},  {192, 254, 185, 0},  {208, 254, 211, 8},  {224, 255, 233, 67},
    {240, 255, 246, 178}, {255, 255, 255, 255},
}};

std::array<QRgb, 256> const& canvasFixtureHeatTable()
{
    static std::array<QRgb, 256> const table = [] {
        std::array<QRgb, 256> colours{};
        for (std::size_t s = 0; s + 1 < canvasFixtureHeatStops.size(); ++s) {
            CanvasFixtureHeatStop const& a = canvasFixtureHeatStops[s];
            CanvasFixtureHeatStop const& b = canvasFixtureHeatStops[s + 1];
            int const span = b.index - a.index;
            for (int i = 0; i <= span; ++i) {
                auto mix = [&](int from, int to) { return from + ((to - from) * i + span / 2) / span; };
                colours[static_cast<std::size_t>(a.index + i)] = qRgb(mix(a.red, b.red), mix(a.green, b.green),
                                                                      mix(a.blue, b.blue));
            }
        }
        return colours;
    }();
    return table;
}

QPen canvasFixturePen(QColor const& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(QBrush(colour), width, style, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    return pen;
}

// The shared brushes and pens, made once.
struct CanvasFixtureResources {
    QBrush noBrush{Qt::NoBrush};
    QBrush statusUnknownBrush{Qt::lightGray};
    QBrush blackBrush{Qt::black};
    QBrush statusErrorBrush{Qt::red};
    QBrush statusWarningBrush{QColor(255, 128, 0)};
    QBrush statusConfiguredBrush{Qt::green};
    QBrush targetFillBrush{QColor(0, 0, 255, 128)};
    QBrush fixtureBrush{QColor(192, 192, 192)};
    QBrush selectedFixtureBrush{QColor(32, 64, 128)};
    QBrush maskedGroupBrush{QColor(207, 86, 86)};
    QBrush beaconBrush{QColor(41, 191, 255)};
    QPen outlinePen = canvasFixturePen(Qt::black, 1);
    QPen targetPen = canvasFixturePen(Qt::blue, 2);
};

CanvasFixtureResources const& canvasFixtureResources()
{
    static CanvasFixtureResources const resources;
    return resources;
}

// The hatched brushes, made on first use (they need a GUI application).
struct CanvasFixtureHatches {
    QBrush selected = HalcyteStyle::makeHatchingBrush(16, QColor(114, 159, 207, 128), QColor());
    QBrush heatMap = HalcyteStyle::makeHatchingBrush(16, Qt::white, QColor(192, 192, 192));
    QBrush groupMask = HalcyteStyle::makeHatchingBrush(16, Qt::white, QColor(207, 86, 86, 128));
};

CanvasFixtureHatches const& canvasFixtureHatches()
{
    static CanvasFixtureHatches const hatches;
    return hatches;
}

// The marks in a panel's top-left corner (the status light and the corner
// triangle), antialiased, as drawn at one scale, panel size and look, at
// every sixteenth of a pixel of offset each way: at thousands of panels
// drawing them costs more than the rest of the panels together, and a copy of
// the nearest stamp looks the same. The last few sheets are kept, so that
// zooming back and forth draws none again.
class CanvasFixtureStamps
{
public:
    static constexpr int steps = 16;
    static constexpr int margin = 2;
    static constexpr std::size_t kept = 24;
    // Larger marks (a very uneven scale) are drawn directly.
    static constexpr int largestCell = 40;

    struct Key {
        double m11;
        double m22;
        double width;
        double height;
        int status;
        bool selected;

        bool operator==(Key const& other) const
        {
            return m11 == other.m11 && m22 == other.m22 && width == other.width && height == other.height &&
                   status == other.status && selected == other.selected;
        }
    };

    struct Sheet {
        Key key;
        int cell = 0;
        QImage image;
        // Per cell (row by row), the part of it that holds any ink, in the
        // cell's own coordinates; empty when it holds none.
        std::array<QRect, steps * steps> inked;
    };

    // The sheet of the key, drawn with `draw` (in the coordinates of an item
    // whose top-left corner is `corner`) when new; null when the marks are
    // too large for a stamp.
    template <typename Draw>
    Sheet const* sheet(Key const& key, double lod, QPointF const& corner, Draw const& draw)
    {
        for (std::size_t i = 0; i < m_sheets.size(); ++i) {
            if (!(m_sheets[i].key == key))
                continue;
            if (i != 0)
                std::rotate(m_sheets.begin(), m_sheets.begin() + static_cast<std::ptrdiff_t>(i),
                            m_sheets.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return &m_sheets.front();
        }
        // The marks reach 11 screen pixels from the corner, the light's pen
        // half a pixel more.
        double const reach = 11.5 / lod * std::max(key.m11, key.m22);
        if (!(reach > 0) || reach > largestCell)
            return nullptr;
        int const cell = static_cast<int>(std::ceil(reach)) + 2 * margin + 1;
        Sheet made;
        made.key = key;
        made.cell = cell;
        made.image = QImage(cell * steps, cell * steps, QImage::Format_ARGB32_Premultiplied);
        made.image.fill(Qt::transparent);
        {
            QPainter stamp(&made.image);
            for (int row = 0; row < steps; ++row) {
                for (int column = 0; column < steps; ++column) {
                    // The panel's corner at the cell's offset, as the scale
                    // puts it.
                    stamp.setWorldTransform(
                        QTransform(key.m11, 0, 0, key.m22,
                                   column * cell + margin + double(column) / steps - key.m11 * corner.x(),
                                   row * cell + margin + double(row) / steps - key.m22 * corner.y()));
                    draw(stamp);
                }
            }
        }
        for (int row = 0; row < steps; ++row)
            for (int column = 0; column < steps; ++column)
                made.inked[std::size_t(row * steps + column)] = inkedPart(made.image, column * cell, row * cell, cell);
        if (m_sheets.size() >= kept)
            m_sheets.pop_back();
        m_sheets.insert(m_sheets.begin(), std::move(made));
        return &m_sheets.front();
    }

private:
    // The bounds of the pixels with any alpha in the cell at (x, y), relative
    // to the cell. A pixel without alpha leaves what it is copied onto as it
    // was, so copying only this part gives the same pixels.
    static QRect inkedPart(QImage const& image, int x, int y, int cell)
    {
        int left = cell, right = -1, top = cell, bottom = -1;
        for (int row = 0; row < cell; ++row) {
            auto const* const line = reinterpret_cast<QRgb const*>(image.constScanLine(y + row)) + x;
            for (int column = 0; column < cell; ++column) {
                if (qAlpha(line[column]) == 0)
                    continue;
                left = std::min(left, column);
                right = std::max(right, column);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    std::vector<Sheet> m_sheets;
};

CanvasFixtureStamps& canvasFixtureStamps()
{
    static CanvasFixtureStamps stamps;
    return stamps;
}

CanvasPanelSprites& canvasPanelSprites()
{
    static CanvasPanelSprites sprites;
    return sprites;
}

// A device the sprites copy onto as the parts would be laid: a 32-bit image
// with opaque or premultiplied pixels.
bool canvasFixtureTakesSprites(QPainter const& painter)
{
    QPaintEngine const* const engine = painter.paintEngine();
    QPaintDevice const* const target = engine ? engine->paintDevice() : nullptr;
    if (!target || target->devType() != QInternal::Image)
        return false;
    QImage::Format const format = static_cast<QImage const*>(target)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
}

CanvasFixture::TemperatureLookup& canvasFixtureTemperatureLookup()
{
    static CanvasFixture::TemperatureLookup lookup;
    return lookup;
}

// Whether the path is the rectangle as addRect draws it, corner for corner.
bool canvasFixtureIsRectPath(QPainterPath const& path, QRectF const& rect)
{
    QPainterPath drawn;
    drawn.addRect(rect);
    if (path.elementCount() != drawn.elementCount())
        return false;
    for (int i = 0; i < path.elementCount(); ++i) {
        QPainterPath::Element const a = path.elementAt(i);
        QPainterPath::Element const b = drawn.elementAt(i);
        if (a.type != b.type || a.x != b.x || a.y != b.y)
            return false;
    }
    return true;
}

// Lays the 1-pixel cosmetic outline of a rectangle spanning the device
// pixels as rectangle fills: the top and bottom rows across the full width,
// then the side columns between them, each pixel once.
void canvasFixtureFillOutline(QPainter* painter, QRect const& device, QColor const& colour)
{
    int const width = device.width();
    QTransform const toWorld = painter->deviceTransform().inverted();
    fillWholePixels(painter, QRect(device.left(), device.top(), width, 1), colour, toWorld);
    fillWholePixels(painter, QRect(device.left(), device.bottom(), width, 1), colour, toWorld);
    if (device.height() > 2) {
        fillWholePixels(painter, QRect(device.left(), device.top() + 1, 1, device.height() - 2), colour, toWorld);
        fillWholePixels(painter, QRect(device.right(), device.top() + 1, 1, device.height() - 2), colour, toWorld);
    }
}

QBrush canvasFixtureScreenBrush(QBrush brush, QTransform const& world)
{
    brush.setTransform(world.inverted());
    return brush;
}

} // namespace

// In the painter's untransformed coordinates; no image when the stamp's cell
// holds no ink.
struct CanvasFixture::StampCopy {
    QImage const* image = nullptr;
    QRect source;
    QPoint at;
};

void CanvasFixture::setTemperatureLookup(TemperatureLookup lookup)
{
    canvasFixtureTemperatureLookup() = std::move(lookup);
}

CanvasFixture::Temperature CanvasFixture::temperatureAt(NodeAddress address)
{
    TemperatureLookup const& lookup = canvasFixtureTemperatureLookup();
    return lookup ? lookup(address) : Temperature();
}

QRgb CanvasFixture::heatMapColour(int index)
{
    return canvasFixtureHeatTable()[static_cast<std::size_t>(std::clamp(index, 0, 255))];
}

int CanvasFixture::heatMapIndex(double temperature, double minimum, double maximum)
{
    double const lo = std::min(minimum, 0.0);
    double const hi = std::max(maximum, 70.0);
    double const t = std::clamp(temperature, lo, hi);
    return static_cast<int>((t - lo) * 255 / (hi - lo));
}

QColor CanvasFixture::groupFillColour(QColor const& groupColour)
{
    int h = 0;
    int s = 0;
    int v = 0;
    groupColour.toHsv().getHsv(&h, &s, &v);
    return QColor::fromHsv(h, s / 2, std::min(2 * v, 255), 255);
}

CanvasFixture::CanvasFixture(QGraphicsItem* parent)
    : QGraphicsItem(parent)
{
    setFlag(QGraphicsItem::ItemIsSelectable);
}

CanvasFixture::~CanvasFixture() = default;

void CanvasFixture::setAddress(NodeAddress address)
{
    m_address = address;
    change(Addressed, address != 0);
}

namespace {

// No template id: what a look-up by key leaves for a template of the library.
constexpr unsigned int canvasFixtureNoId = 0xFFFFFFFF;

// The object of the array with that id, from the lookups when one is given
// (looked up there the first time); a lookup that throws records nothing.
template <typename T>
Archive::ConstObjectPtr<T> lookedUp(unsigned int arrayId, unsigned int id,
                                    std::unordered_map<unsigned int, Archive::ConstObjectPtr<T>>* known)
{
    if (!known)
        return Archive::ConstObjectPtr<T>(Archive::get(arrayId, id, Archive::CurrentDatabase));
    auto found = known->find(id);
    if (found == known->end()) {
        Archive::ConstObjectPtr<T> object(Archive::get(arrayId, id, Archive::CurrentDatabase));
        found = known->emplace(id, std::move(object)).first;
    }
    return found->second;
}

// The template that draws fixtures of that key, from the lookups when one is
// given (looked up there the first time). A template of the project is kept
// there only while the lookups hold the same object by its id, so that it
// outlives the walk's use of it; the library's own templates stay anyway.
FixtureTemplate const* templateOfKey(FixTemplateKey const& key, CanvasFixtureLookups* lookups)
{
    if (!lookups)
        return HalcyteOperations::getFixtureTemplate(key);
    quint32 const packed = quint32(key.manufacturerId) << 16 | quint32(key.familyId) << 8 | key.productId;
    auto const found = lookups->templatesByKey.find(packed);
    if (found != lookups->templatesByKey.end())
        return found->second;
    unsigned int id = canvasFixtureNoId;
    FixtureTemplate const* const fixtureTemplate = HalcyteOperations::getFixtureTemplate(key, &id);
    if (id != canvasFixtureNoId
        && lookedUp<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, id, &lookups->templates).get() != fixtureTemplate)
        return fixtureTemplate;
    lookups->templatesByKey.emplace(packed, fixtureTemplate);
    return fixtureTemplate;
}

} // namespace

void CanvasFixture::initialise(Fixture const& fixture, CanvasFixtureLookups* lookups)
{
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate = lookedUp<FixtureTemplate>(
        Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId(), lookups ? &lookups->templates : nullptr);
    setFixtureTemplateKey(fixtureTemplate ? fixtureTemplate->key() : FixTemplateKey(0xFFFF, 255, 255), lookups);
    m_fixtureId = fixture.getObjectId();
    m_layerId = fixture.layerId();
    setGroupId(fixture.groupId(), lookups);
    setAddress(fixture.address());
    setZValue(fixture.zValue());
    updateGeometry();
}

void CanvasFixture::sync(Fixture const& oldFixture, Fixture const& newFixture)
{
    if (oldFixture.templateId() != newFixture.templateId()) {
        Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate(
            Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, newFixture.templateId(), Archive::CurrentDatabase));
        if (fixtureTemplate)
            setFixtureTemplateKey(fixtureTemplate->key());
    }
    if (oldFixture.layerId() != newFixture.layerId())
        m_layerId = newFixture.layerId();
    if (oldFixture.groupId() != newFixture.groupId())
        setGroupId(newFixture.groupId());
    setAddress(newFixture.address());
    if (newFixture.zValue() != m_preferredZ) {
        m_preferredZ = newFixture.zValue();
        updateZValue();
    }
    updateGeometry();
}

void CanvasFixture::readTemplate(bool allFields, CanvasFixtureLookups* lookups)
{
    FixtureTemplate const* const fixtureTemplate = templateOfKey(m_templateKey, lookups);
    if (!fixtureTemplate) {
        if (allFields) {
            m_templateClass = FixtureClass::Fixture;
            m_portCount = 0;
            m_rootNodeUnits = 20.0;
            m_moduleColumns = 0;
            m_moduleRows = 0;
            m_linkInPoint = LinkPoint::Centre;
            m_linkOutPoint = LinkPoint::Centre;
            m_shapeType = ShapeType::Rectangle;
            m_orientation = OrientationType::Symmetric;
        }
        m_templateRect = QRectF(0, 0, 0, 0);
        // A stale outline would outlive its template: start from an empty one.
        m_outline = QPainterPath();
        m_outline.addRect(m_templateRect);
        m_rectangularOutline = true;
        return;
    }
    if (allFields) {
        m_templateClass = fixtureTemplate->fixtureClass();
        // Ports are drawn only for a root node; a root node without ports
        // still gets a finite scale for its label.
        m_portCount = m_templateClass == FixtureClass::RootNode ? fixtureTemplate->portCount() : 0;
        m_rootNodeUnits = 20.0 * std::max<quint32>(m_portCount, 1);
        m_moduleColumns = fixtureTemplate->horizontalLdms();
        m_moduleRows = fixtureTemplate->verticalLdms();
        m_linkInPoint = fixtureTemplate->topologyLinks().linkIn;
        m_linkOutPoint = fixtureTemplate->topologyLinks().linkOut;
        m_shapeType = fixtureTemplate->shape();
        m_orientation = fixtureTemplate->shapeOrientation();
    }
    m_templateRect = GeometryCache::get()->fixtureTemplateRect(*fixtureTemplate, false);
    m_outline = QPainterPath();
    if (m_templateClass == FixtureClass::RootNode)
        m_outline.addRect(m_templateRect);
    else
        m_outline = GeometryCache::get()->fixtureTemplateShape(*fixtureTemplate, false);
    m_rectangularOutline = canvasFixtureIsRectPath(m_outline, m_templateRect);
}

void CanvasFixture::setFixtureTemplateKey(FixTemplateKey const& key, CanvasFixtureLookups* lookups)
{
    prepareGeometryChange();
    m_templateKey = key;
    readTemplate(true, lookups);
}

void CanvasFixture::recacheGeometry()
{
    prepareGeometryChange();
    readTemplate(false);
    updateGeometry();
}

void CanvasFixture::updateGeometry()
{
    if (m_fixtureId != 0xFFFFFFFF)
        setTransform(GeometryCache::get()->fixtureTransform(m_fixtureId, true));
}

void CanvasFixture::setGroupId(unsigned int groupId, CanvasFixtureLookups* lookups)
{
    m_groupId = groupId;
    if (groupId == 0xFFFFFFFF) {
        clear(GroupSelected);
        return;
    }
    Archive::ConstObjectPtr<Group> const group
        = lookedUp<Group>(Halcyte::GROUP_ARRAY_ID, groupId, lookups ? &lookups->groups : nullptr);
    // The highlight follows the new group: a fixture moved out of a selected
    // group into one that is not selected, or that does not exist, loses it.
    if (!group) {
        clear(GroupSelected);
        return;
    }
    syncGroupColour(group);
    HalcyteSelectionManager const* const selection = HalcyteSelectionManager::get();
    change(GroupSelected, selection && selection->isSelected(Halcyte::GROUP_ARRAY_ID, groupId));
}

void CanvasFixture::syncGroupColour(Archive::ConstObjectPtr<Group> const& group)
{
    if (group)
        m_groupBrush = QBrush(groupFillColour(group->colour()));
}

void CanvasFixture::set(CanvasFixtureFlags flags)
{
    CanvasFixtureFlags const added = flags & ~m_flags;
    if (!added)
        return;
    m_flags |= added;
    if (added.testFlag(Ghost)) {
        setOpacity(0.75);
        setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren, true);
    }
    updateZValue();
    update();
}

void CanvasFixture::clear(CanvasFixtureFlags flags)
{
    if (!(m_flags & flags))
        return;
    m_flags &= ~flags;
    updateZValue();
    update();
}

void CanvasFixture::updateZValue()
{
    if (m_flags.testFlag(Ghost))
        setZValue(ghostZ);
    else if (m_flags & (GroupSelected | Raised))
        setZValue(raisedZ);
    else
        setZValue(m_preferredZ);
}

void CanvasFixture::setPreferredZValue(int z)
{
    m_preferredZ = z;
    updateZValue();
}

void CanvasFixture::updateGhost(bool ghost)
{
    setOpacity(ghost ? 0.75 : 1.0);
    setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren, ghost);
    updateZValue();
}

void CanvasFixture::setCanvasDisplayMode(int mode)
{
    if (isRootNode()) {
        m_mirroredLabels = mode == 1;
        return;
    }
    m_mirroredLabels = false;
    if (mode == 3 || mode == 4 || mode == 7) {
        set(Hatched);
        clear(TemperatureFill);
    } else if (mode == 5) {
        set(TemperatureFill);
        clear(Hatched);
    } else {
        clear(CanvasFixtureFlags(Hatched) | TemperatureFill);
    }
}

QPointF CanvasFixture::getLinkPoint(LinkPoint point) const
{
    return FixtureTemplate::getTopologyLinkPoint(point, m_templateRect, m_shapeType, m_orientation);
}

QPointF CanvasFixture::getLinkInPoint() const
{
    return getLinkPoint(m_linkInPoint);
}

QPointF CanvasFixture::getLinkOutPoint(unsigned char port) const
{
    if (port == 255)
        return getLinkPoint(m_linkOutPoint);
    return FixtureTemplate::getTopologyLinkPoint(port, m_templateRect);
}

QBrush const& CanvasFixture::statusIndicatorBrush() const
{
    CanvasFixtureResources const& r = canvasFixtureResources();
    if (m_flags.testFlag(Error))
        return r.statusErrorBrush;
    if (m_flags.testFlag(Warning))
        return r.statusWarningBrush;
    if (m_flags.testFlag(Configured))
        return r.statusConfiguredBrush;
    return r.statusUnknownBrush;
}

QRectF CanvasFixture::boundingRect() const
{
    return m_templateRect;
}

QPainterPath CanvasFixture::shape() const
{
    return m_outline;
}

bool CanvasFixture::hasTargetFlag() const
{
    return bool(m_flags & (AssociationTarget | AssociationQueued | Associated | AssociationCandidate));
}

void CanvasFixture::paint(QPainter* painter, QStyleOptionGraphicsItem const* option, QWidget* widget)
{
    bool const selected = option && option->state.testFlag(QStyle::State_Selected);
    double const lod = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // The view does not save the painter around each item: what is changed
    // here is put back, the font by the root node that sets it.
    QPen const pen = painter->pen();
    QBrush const brush = painter->brush();
    double const opacity = painter->opacity();
    if (isRootNode())
        drawRootNode(painter, selected, lod);
    else
        drawPanel(painter, selected, lod, widget != nullptr);
    painter->setPen(pen);
    painter->setBrush(brush);
    painter->setOpacity(opacity);
}

void CanvasFixture::drawRootNode(QPainter* painter, bool selected, double lod)
{
    CanvasFixtureResources const& r = canvasFixtureResources();
    QRectF const& rect = m_templateRect;
    painter->fillRect(rect, selected ? r.selectedFixtureBrush : r.fixtureBrush);
    if (m_flags.testFlag(OnlineStateVisible) && m_flags.testFlag(Addressed))
        painter->fillRect(QRectF(rect.x(), rect.y(), rect.width(), std::min(6 / lod, rect.height())),
                          statusIndicatorBrush());
    drawCornerIndicator(painter, selected, lod);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(r.outlinePen);
    painter->drawRect(rect);

    double const u = rect.height() / m_rootNodeUnits;
    double const radius = 2.5 * u;
    QFont const found = painter->font();
    QFont font = found;
    font.setPixelSize(std::max(1, static_cast<int>(5 * u)));
    painter->setFont(font);
    bool const antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (quint32 i = 0; i < m_portCount; ++i)
        painter->drawEllipse(QPointF(rect.x() + 0.75 * rect.width(), u * (10 + 20 * i)), radius, radius);
    if (lod * 5 * u >= 7) {
        if (m_mirroredLabels) {
            painter->save();
            painter->scale(-1, 1);
            painter->translate(-0.5 * rect.width() - 2 * rect.x(), 0);
        }
        for (quint32 i = 0; i < m_portCount; ++i) {
            QRect const box(0, static_cast<int>(u * (10 + 20 * i) - radius), static_cast<int>(rect.width() - radius - 10),
                            static_cast<int>(5 * u));
            painter->drawText(box, Qt::AlignRight | Qt::AlignVCenter, QString::number(i + 1));
        }
        if (m_mirroredLabels)
            painter->restore();
    }
    painter->setFont(found);
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (hasTargetFlag())
        drawTarget(painter, lod);
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

void CanvasFixture::drawPanel(QPainter* painter, bool selected, double lod, bool onScreen)
{
    if (onScreen && drawPanelSprite(painter, selected, lod))
        return;
    CanvasFixtureResources const& r = canvasFixtureResources();
    CanvasFixtureFlags const f = m_flags;
    QRectF const& rect = m_templateRect;
    QTransform const& world = painter->worldTransform();
    // There a rectangle fill skips the path's scan conversion, which at
    // thousands of panels is most of their fill.
    bool const asRect = m_rectangularOutline && fillsWholePixels(*painter, rect);
    // A corner within rounding of a pixel centre: the pixels the path's fill
    // lights there, found as its scan conversion finds them.
    std::optional<QRect> const lit =
        m_rectangularOutline && !asRect ? pathFillPixels(*painter, rect) : std::optional<QRect>();
    auto const fillSolid = [&](QBrush const& solid) {
        if (asRect && solid.style() == Qt::SolidPattern) {
            painter->fillRect(rect, solid);
        } else if (lit && solid.style() == Qt::SolidPattern) {
            if (!lit->isEmpty())
                fillWholePixels(painter, *lit, solid.color());
        } else {
            painter->fillPath(m_outline, solid);
        }
    };

    if (f.testFlag(Hatched)) {
        if (selected) {
            QBrush hatch = canvasFixtureHatches().selected;
            // The stripes keep their screen size and move with the item.
            hatch.setTransform(world.inverted().translate(world.dx(), world.dy()));
            painter->fillPath(m_outline, hatch);
        }
    } else if (f.testFlag(TemperatureFill)) {
        Temperature temperature;
        if (f.testFlag(Configured))
            temperature = temperatureAt(m_address);
        if (temperature.valid)
            fillSolid(QColor(heatMapColour(heatMapIndex(temperature.value, temperature.minimum, temperature.maximum))));
        else
            painter->fillPath(m_outline, canvasFixtureScreenBrush(canvasFixtureHatches().heatMap, world));
    } else if (f.testFlag(GroupMask)) {
        if (f.testFlag(GroupMasked))
            fillSolid(r.maskedGroupBrush);
        else if (m_groupId == 0xFFFFFFFF)
            fillSolid(r.fixtureBrush);
        else
            painter->fillPath(m_outline, canvasFixtureScreenBrush(canvasFixtureHatches().groupMask, world));
    } else if (selected) {
        fillSolid(r.selectedFixtureBrush);
    } else if (f.testFlag(GroupSelected)) {
        fillSolid(m_groupBrush);
    } else {
        fillSolid(r.fixtureBrush);
    }

    if (f.testFlag(Beacon)) {
        painter->save();
        painter->setClipPath(m_outline);
        painter->setRenderHint(QPainter::Antialiasing, true);
        double const m = std::min(rect.width(), rect.height());
        double s = m * lod / (m_shapeType == ShapeType::Rectangle ? 4 : 6);
        s = std::min(std::max(s, 1.0), 2.5);
        QPen beacon(r.beaconBrush, 2 * s / lod);
        painter->strokePath(m_outline, beacon);
        painter->restore();
    }

    if (!f.testFlag(Hatched)) {
        bool const status = f.testFlag(OnlineStateVisible) && f.testFlag(Addressed);
        double const m = std::min(rect.width(), rect.height());
        double const t = 12 / lod;
        // The status light and the corner mark alone come from the stamps on
        // screen; anything else on top of them is drawn as it comes.
        bool const marksOnly = !f.testFlag(GroupMask) && t <= m && !hasTargetFlag();
        if (!marksOnly || !onScreen || !drawStampedMarks(painter, status, selected, lod)) {
            if (!f.testFlag(GroupMask)) {
                if (t <= m) {
                    if (status)
                        drawStatusLight(painter, lod);
                    if (hasTargetFlag())
                        drawTarget(painter, lod);
                } else if (hasTargetFlag()) {
                    drawTarget(painter, lod);
                } else if (status) {
                    painter->fillRect(QRectF(rect.x(), rect.y(), std::min(t, rect.width()), std::min(t, rect.height())),
                                      statusIndicatorBrush());
                }
            }
            drawCornerIndicator(painter, selected, lod);
        }
    }

    if (m_shapeType != ShapeType::Rectangle) {
        QPen dashed(Qt::black, 0, Qt::DashLine);
        dashed.setCosmetic(true);
        painter->setPen(dashed);
        painter->setBrush(Qt::transparent);
        painter->drawRect(rect);
    }
    if (f & (IvraSeams | IvraModules | IvraPanel))
        drawIvraItems(painter, lod);
    if (m_rectangularOutline) {
        // A single point or a line is left to the stroker.
        std::optional<QRect> const device = pixelSpan(painter, rect.topLeft(), rect.bottomRight());
        if (device && device->width() > 1 && device->height() > 1) {
            canvasFixtureFillOutline(painter, *device, r.outlinePen.color());
            return;
        }
    }
    painter->setPen(r.outlinePen);
    painter->setBrush(r.noBrush);
    painter->drawPath(m_outline);
}

void CanvasFixture::drawIvraItems(QPainter* painter, double lod)
{
    HalcyteIvraModeCache::IvraGeometry const& geometry = HalcyteIvraModeCache::instance()->getIvraGeometry(m_fixtureId);
    QRectF const& rect = m_templateRect;
    painter->save();
    painter->setBrush(Qt::NoBrush);
    QColor const selectedColour(255, 140, 0);
    QColor const highlightColour(255, 230, 80);
    if (m_flags.testFlag(IvraPanel)) {
        HalcyteIvraModeCache::Module const& panel = geometry.panel;
        if (panel.selected || panel.highlighted) {
            QColor fill = panel.selected ? selectedColour : highlightColour;
            fill.setAlpha(110);
            painter->fillRect(rect, fill);
        }
        painter->restore();
        return;
    }
    if (geometry.modulesAcross < 1 || geometry.modulesDown < 1) {
        painter->restore();
        return;
    }
    double const w = rect.width() / geometry.modulesAcross;
    double const h = rect.height() / geometry.modulesDown;
    if (m_flags.testFlag(IvraModules)) {
        QPen grid(QColor(90, 90, 90), 1 / lod);
        painter->setPen(grid);
        for (HalcyteIvraModeCache::Module const& module : geometry.modules) {
            QRectF const cell(rect.x() + module.x * w, rect.y() + module.y * h, w, h);
            if (module.selected || module.highlighted) {
                QColor fill = module.selected ? selectedColour : highlightColour;
                fill.setAlpha(130);
                painter->fillRect(cell, fill);
            }
            painter->drawRect(cell);
        }
        painter->restore();
        return;
    }
    // Seams: selected and highlighted ones wide, the disabled ones (edges
    // shared with two panels) dashed red. The four pens are made once per
    // paint, not once per seam.
    enum SeamPen { PlainSeam, DisabledSeam, SelectedSeam, HighlightedSeam };
    QPen const pens[HiddenSeams::penCount] = {
        QPen(QColor(120, 120, 120), 1 / lod), QPen(QColor(200, 40, 40), 2 / lod, Qt::DashLine),
        QPen(selectedColour, 4 / lod), QPen(highlightColour, 4 / lod)};
    // Consecutive seams of one pen go to the painter as one run, in their
    // order: the raster engine then sets up its line drawing once a run, not
    // once a seam (a full wall has over a million seams), and draws each
    // line as it would alone. Dashed seams go one at a time, so that each
    // starts its own dash pattern.
    QVarLengthArray<QLineF, 64> run;
    int runPen = -1;
    auto const drawRun = [&] {
        if (run.isEmpty())
            return;
        painter->setPen(pens[runPen]);
        painter->drawLines(run.constData(), run.size());
        run.clear();
    };
    auto const drawSeam = [&](int x, int y, bool vertical, int pen) {
        QLineF const line = vertical ? QLineF(rect.x() + x * w, rect.y() + y * h, rect.x() + x * w,
                                              rect.y() + (y + 1) * h)
                                     : QLineF(rect.x() + x * w, rect.y() + y * h, rect.x() + (x + 1) * w,
                                              rect.y() + y * h);
        if (pen != runPen) {
            drawRun();
            runPen = pen;
        }
        run.append(line);
        if (pen == DisabledSeam)
            drawRun();
    };
    auto const penOf = [](HalcyteIvraModeCache::Seam const& seam) {
        return !seam.enabled     ? DisabledSeam
               : seam.selected    ? SelectedSeam
               : seam.highlighted ? HighlightedSeam
                                  : PlainSeam;
    };
    // At a low zoom most seams are painted over by their neighbours: those
    // are left out where the painter's pixels can be foreseen. The list is
    // kept from paint to paint (painting is on one thread).
    static std::vector<quint32> packed;
    packed.clear();
    bool packable = true;
    for (HalcyteIvraModeCache::Seam const& seam : geometry.seams) {
        if (!seam.visible)
            continue;
        if (seam.x < 0 || seam.y < 0 || seam.x > HiddenSeams::maxCoordinate || seam.y > HiddenSeams::maxCoordinate) {
            packable = false;
            break;
        }
        packed.push_back(HiddenSeams::pack(seam.x, seam.y, seam.vertical, penOf(seam)));
    }
    if (packable) {
        for (quint32 const seam : HiddenSeams::shared().drawn(*painter, rect.topLeft(), QSizeF(w, h), pens, packed))
            drawSeam(HiddenSeams::column(seam), HiddenSeams::row(seam), HiddenSeams::vertical(seam),
                     HiddenSeams::pen(seam));
    } else {
        for (HalcyteIvraModeCache::Seam const& seam : geometry.seams) {
            if (seam.visible)
                drawSeam(seam.x, seam.y, seam.vertical, penOf(seam));
        }
    }
    drawRun();
    painter->restore();
}

void CanvasFixture::drawTarget(QPainter* painter, double lod)
{
    CanvasFixtureResources const& r = canvasFixtureResources();
    if (m_flags & (AssociationTarget | Associated))
        painter->setOpacity(1.0);
    else
        painter->setOpacity(0.5);
    QRectF const& rect = m_templateRect;
    double const p = 1 / lod;
    double const room = std::min(rect.width() - 4 * p, rect.height() - 4 * p);
    double const d = 20 * p;
    if (d <= room) {
        bool const antialiased = painter->testRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(r.targetPen);
        painter->setBrush(Qt::NoBrush);
        QPointF const c = rect.center();
        painter->drawEllipse(QRect(static_cast<int>(c.x() - d / 2), static_cast<int>(c.y() - d / 2),
                                   static_cast<int>(d), static_cast<int>(d)));
        painter->setRenderHint(QPainter::Antialiasing, antialiased);
    } else {
        painter->fillRect(rect, r.targetFillBrush);
    }
    painter->setOpacity(1.0);
}

void CanvasFixture::drawStatusLight(QPainter* painter, double lod)
{
    CanvasFixtureResources const& r = canvasFixtureResources();
    QRectF const& rect = m_templateRect;
    bool const antialiased = painter->testRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(r.outlinePen);
    painter->setBrush(statusIndicatorBrush());
    painter->drawEllipse(QRectF(rect.x() + 2.5 / lod, rect.y() + 2.5 / lod, 8 / lod, 8 / lod));
    painter->setRenderHint(QPainter::Antialiasing, antialiased);
}

int CanvasFixture::statusLightIndex() const
{
    if (m_flags.testFlag(Error))
        return 0;
    if (m_flags.testFlag(Warning))
        return 1;
    if (m_flags.testFlag(Configured))
        return 2;
    return 3;
}

bool CanvasFixture::drawPanelSprite(QPainter* painter, bool selected, double lod)
{
    CanvasFixtureFlags const f = m_flags;
    constexpr CanvasFixtureFlags::Int drawnInParts =
        Hatched | TemperatureFill | GroupMask | Beacon | IvraSeams | IvraModules | IvraPanel;
    if ((f & drawnInParts) || !m_rectangularOutline || m_shapeType != ShapeType::Rectangle || hasTargetFlag())
        return false;
    QRectF const& rect = m_templateRect;
    // The marks as drawPanel lays them: from a stamp, the status light too
    // when shown.
    if (12 / lod > std::min(rect.width(), rect.height()) || !canvasFixtureTakesSprites(*painter))
        return false;
    CanvasFixtureResources const& r = canvasFixtureResources();
    QBrush const& fill = selected ? r.selectedFixtureBrush : f.testFlag(GroupSelected) ? m_groupBrush : r.fixtureBrush;
    if (fill.style() != Qt::SolidPattern)
        return false;
    // The fill lights the pixels whose centres the rectangle covers, as a
    // rectangle fill where drawPanel lays one and as the path's fill
    // otherwise; the outline its span's edge pixels.
    std::optional<QRect> const fillPixels = pathFillPixels(*painter, rect);
    std::optional<QRect> const span = pixelSpan(painter, rect.topLeft(), rect.bottomRight());
    if (!fillPixels || !span || span->width() < 2 || span->height() < 2)
        return false;
    StampCopy stamp;
    if (!drawStampedMarks(painter, f.testFlag(OnlineStateVisible) && f.testFlag(Addressed), selected, lod, &stamp))
        return false;
    // The stamp is placed in untransformed coordinates, the span in device
    // pixels: the two may differ by a whole offset (a widget within its
    // window) and nothing else.
    QTransform const& world = painter->worldTransform();
    QTransform const& device = painter->deviceTransform();
    QPointF const offset(device.dx() - world.dx(), device.dy() - world.dy());
    if (device.m11() != world.m11() || device.m22() != world.m22() || offset.x() != std::floor(offset.x()) ||
        offset.y() != std::floor(offset.y()))
        return false;
    QPoint const shift(static_cast<int>(offset.x()), static_cast<int>(offset.y()));
    CanvasPanelSprites::Layout layout;
    layout.fill = fill.color().rgba64();
    layout.outline = r.outlinePen.color().rgba64();
    layout.size = span->size();
    layout.fillPixels = fillPixels->translated(-span->topLeft());
    if (stamp.image) {
        layout.stamp = stamp.image->cacheKey();
        layout.stampSource = stamp.source;
        layout.stampAt = stamp.at + shift - span->topLeft();
    }
    if (!CanvasPanelSprites::suits(layout))
        return false;
    QTransform const saved = world;
    painter->setWorldTransform(QTransform());
    canvasPanelSprites().draw(painter, span->topLeft() - shift, layout, stamp.image);
    painter->setWorldTransform(saved);
    return true;
}

bool CanvasFixture::drawStampedMarks(QPainter* painter, bool status, bool selected, double lod, StampCopy* copy)
{
    QTransform const& world = painter->worldTransform();
    // A stamp is copied pixel for pixel: not onto a scaled device (a high
    // density screen would enlarge it), nor turned, mirrored or translucent.
    QPaintDevice const* const device = painter->device();
    if (!device || device->devicePixelRatioF() != 1.0 || world.type() > QTransform::TxScale || world.m11() <= 0 ||
        world.m22() <= 0 || painter->opacity() != 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    QRectF const& rect = m_templateRect;
    CanvasFixtureStamps::Key const key{world.m11(), world.m22(), rect.width(), rect.height(),
                                       status ? statusLightIndex() : -1, selected};
    CanvasFixtureStamps::Sheet const* const sheet =
        canvasFixtureStamps().sheet(key, lod, rect.topLeft(), [this, status, selected, lod](QPainter& stamp) {
            if (status)
                drawStatusLight(&stamp, lod);
            drawCornerIndicator(&stamp, selected, lod);
        });
    if (!sheet)
        return false;
    // The stamp drawn at the sub-pixel offset nearest the item's, copied
    // pixel for pixel.
    QPointF const corner = world.map(rect.topLeft());
    double const left = std::floor(corner.x());
    double const top = std::floor(corner.y());
    int column = qRound((corner.x() - left) * CanvasFixtureStamps::steps);
    int row = qRound((corner.y() - top) * CanvasFixtureStamps::steps);
    QPoint at(static_cast<int>(left) - CanvasFixtureStamps::margin, static_cast<int>(top) - CanvasFixtureStamps::margin);
    if (column == CanvasFixtureStamps::steps) {
        column = 0;
        at.rx() += 1;
    }
    if (row == CanvasFixtureStamps::steps) {
        row = 0;
        at.ry() += 1;
    }
    // Only the part of the cell with ink is copied: most of a cell is clear.
    QRect const& inked = sheet->inked[std::size_t(row * CanvasFixtureStamps::steps + column)];
    if (copy) {
        if (!inked.isEmpty())
            *copy = StampCopy{&sheet->image, inked.translated(column * sheet->cell, row * sheet->cell),
                              at + inked.topLeft()};
        return true;
    }
    if (inked.isEmpty())
        return true;
    QTransform const saved = world;
    painter->setWorldTransform(QTransform());
    painter->drawImage(at + inked.topLeft(), sheet->image,
                       inked.translated(column * sheet->cell, row * sheet->cell));
    painter->setWorldTransform(saved);
    return true;
}

void CanvasFixture::drawCornerIndicator(QPainter* painter, bool selected, double lod)
{
    CanvasFixtureResources const& r = canvasFixtureResources();
    QRectF const& rect = m_templateRect;
    double const k = 5 / lod;
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(selected ? r.fixtureBrush : r.blackBrush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setClipRect(rect);
    painter->drawPolygon(QPolygonF({rect.topLeft(), QPointF(rect.x() + k, rect.y()), QPointF(rect.x(), rect.y() + k)}));
    painter->restore();
}

void CanvasFixture::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    if (ActionManager* const actions = ActionManager::get())
        actions->execContextMenu(ActionContext(event->scenePos(), Halcyte::FIXTURE_ARRAY_ID, m_fixtureId),
                                 event->screenPos());
    event->accept();
}
