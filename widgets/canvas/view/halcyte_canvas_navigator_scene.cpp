/*
 * Draws a map of the canvas in drawBackground, from rectangles and outlines that the signal
 * handlers keep up to date. A handler stores the new values and invalidates the touched area; the
 * next paint compares them with what m_map was drawn from and runs drawMap again if they differ.
 * The active area is followed between onProjectOpened and onProjectClosed, which make and drop the
 * connection to its geometry.
 */
#include "halcyte_canvas_navigator_scene.h"

#include <appengine/parts/canvas_active_area.h>
#include <models/canvas/geometry/canvas_active_area_geometry.h>
#include <models/canvas/geometry/geometry_cache.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <archive/object_access.h>
#include <archive/object_change_signal.h>
#include <archive/object_ptr.h>

#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <QVector>

HalcyteCanvasNavigatorScene::HalcyteCanvasNavigatorScene(CanvasActiveArea& activeArea, QObject* parent)
    : QGraphicsScene(parent)
    , m_activeArea(activeArea)
{
    m_activeAreaPens[0] = QPen(QColor(255, 255, 255, 128), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    m_activeAreaPens[1] = QPen(QColor(0, 0, 0, 128), 2, Qt::DotLine, Qt::SquareCap, Qt::MiterJoin);
    m_viewportPen = QPen(QColor(255, 0, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // Cosmetic pens keep their width in device pixels; otherwise the strokes would thin out as the
    // map is scaled down.
    for (QPen* pen : {&m_activeAreaPens[0], &m_activeAreaPens[1], &m_viewportPen})
        pen->setCosmetic(true);
}

HalcyteCanvasNavigatorScene::~HalcyteCanvasNavigatorScene() = default;

void HalcyteCanvasNavigatorScene::refreshCanvasProperties(CanvasProperties const& properties)
{
    // Without interpolation a canvas pixel is one scene unit. With it, 192 x 108 pixels at a pitch
    // of 2.5 give a scene of 480 x 270.
    double const pitch = properties.interpolated ? properties.pixelPitch : 1.0;
    QSize const size = properties.capacity.size;
    if (pitch == m_pixelPitch && size == m_canvasSize)
        return;
    m_pixelPitch = pitch;
    m_canvasSize = size;
    m_canvasRect = QRectF(0, 0, size.width() * pitch, size.height() * pitch);
    m_canvasOutline = QPainterPath();
    m_canvasOutline.addRect(m_canvasRect);
    setSceneRect(m_canvasRect);
}

void HalcyteCanvasNavigatorScene::onProjectOpened()
{
    if (Archive::ConstObjectPtr<CanvasProperties> const properties = Archive::get(Halcyte::canvasPropertiesTag))
        refreshCanvasProperties(*properties);
    CanvasActiveAreaGeometry const& geometry = m_activeArea.geometry();
    m_activeAreaRect = geometry.sceneRect();
    m_activeAreaOutline = QPainterPath();
    m_activeAreaOutline.addRect(m_activeAreaRect);
    // Dropping the former connection keeps a second opening without a close in between from
    // delivering each geometry change twice.
    disconnect(m_activeAreaConnection);
    m_activeAreaConnection = connect(&geometry, &CanvasActiveAreaGeometry::geometryChanged, this,
                                     &HalcyteCanvasNavigatorScene::onActiveAreaGeometryChanged);
    invalidate(sceneRect());
}

void HalcyteCanvasNavigatorScene::onProjectClosed()
{
    disconnect(m_activeAreaConnection);
    m_activeAreaConnection = QMetaObject::Connection();
    // A size of -1 matches no real canvas, so the next project's properties get past the early
    // return in refreshCanvasProperties even if they equal the last ones.
    m_pixelPitch = 0;
    m_canvasSize = QSize(-1, -1);
}

void HalcyteCanvasNavigatorScene::onActiveAreaGeometryChanged(QRectF oldRect, QRectF newRect)
{
    m_activeAreaRect = newRect;
    m_activeAreaOutline = QPainterPath();
    m_activeAreaOutline.addRect(newRect);
    // The union covers the old outline, which has to be wiped, and the new one.
    invalidate(oldRect | newRect);
}

void HalcyteCanvasNavigatorScene::onFixtureArrayChange(Archive::ArrayChange<Fixture> const&)
{
    // The change itself is not examined: the repaint fetches the fixtures' region from
    // GeometryCache and compares it with the one last drawn.
    invalidate(sceneRect());
}

void HalcyteCanvasNavigatorScene::onLayerArrayChange(Archive::ArrayChangeSignal const&)
{
    invalidate(sceneRect());
}

void HalcyteCanvasNavigatorScene::onEditPresetChange(Archive::ObjectChangeSignal const&)
{
    invalidate(sceneRect());
}

void HalcyteCanvasNavigatorScene::onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal)
{
    if (Archive::ConstObjectPtr<CanvasProperties> const properties{signal.newObject})
        refreshCanvasProperties(*properties);
}

// m_viewportRect is kept within the canvas: on a canvas 480 wide, a rectangle from x -20 with
// width 100 is stored as 0 to 80, and one with no overlap as an empty rectangle.
void HalcyteCanvasNavigatorScene::setViewportRect(QRectF const& rect)
{
    if (rect == m_viewportRect)
        return;
    QRectF const old = m_viewportRect;
    // The intersection also turns the mirrored view's negative width round.
    m_viewportRect = rect & m_canvasRect;
    invalidate(old | m_viewportRect);
}

void HalcyteCanvasNavigatorScene::drawBackground(QPainter* painter, QRectF const& exposed)
{
    QPaintDevice* const device = painter->device();
    QTransform const world = painter->worldTransform();
    // On screen the map comes from a picture of the whole view, drawn again
    // only when what it shows or the view's scale changed: the view's red
    // rectangle follows every scroll of the canvas, and filling the fixtures'
    // shape costs more than the rest of a repaint. Renders into images draw
    // the map directly.
    bool const onScreen = device && device->devType() == QInternal::Widget && device->devicePixelRatioF() == 1.0 &&
                          world.type() <= QTransform::TxScale && painter->opacity() == 1.0 &&
                          painter->compositionMode() == QPainter::CompositionMode_SourceOver;
    // The picture is copied pixel for pixel, which does not work for a rotated or sheared view, a
    // pixel ratio other than 1, partial opacity or another composition mode.
    if (!onScreen) {
        drawMap(painter, exposed);
    } else {
        QRect const whole(0, 0, device->width(), device->height());
        GeometryCache* const cache = GeometryCache::get();
        QPainterPath const fixtures = cache ? cache->fixturesRegion() : QPainterPath();
        // The world transform includes this view's own scroll offset, so scrolling the map itself
        // redraws the picture too.
        if (m_map.size() != whole.size() || m_mapTransform != world || m_mapCanvasRect != m_canvasRect ||
            m_mapActiveAreaRect != m_activeAreaRect || !(m_mapFixtures == fixtures)) {
            m_map = QImage(whole.size(), QImage::Format_ARGB32_Premultiplied);
            m_map.fill(Qt::transparent);
            // This painter ends with the block, before drawImage below reads m_map.
            QPainter map(&m_map);
            map.setRenderHints(painter->renderHints());
            map.setWorldTransform(world);
            // What a repaint of the whole view would be given.
            drawMap(&map, world.inverted().mapRect(QRectF(whole.adjusted(-2, -2, 2, 2))));
            m_mapTransform = world;
            m_mapCanvasRect = m_canvasRect;
            m_mapActiveAreaRect = m_activeAreaRect;
            m_mapFixtures = fixtures;
        }
        // Rounded outwards so that partly exposed pixels are copied too: 5.1 to 10.3 becomes 5 to
        // 11. Clipping to whole keeps the source inside the picture.
        QRect const shown = world.mapRect(exposed).toAlignedRect() & whole;
        // m_map already holds device pixels, so the scale must not be applied again. It is put
        // back for the viewport rectangle, which is in scene units.
        painter->setWorldTransform(QTransform());
        painter->drawImage(shown.topLeft(), m_map, shown);
        painter->setWorldTransform(world);
    }
    painter->setPen(m_viewportPen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_viewportRect);
}

void HalcyteCanvasNavigatorScene::drawMap(QPainter* painter, QRectF const& exposed)
{
    QPainterPath exposedPath;
    exposedPath.addRect(exposed);
    painter->setClipPath(exposedPath.subtracted(m_canvasOutline));
    painter->fillRect(exposed, HalcyteColours::nearBlack);
    painter->setClipping(false);

    QRectF const c = m_canvasRect & exposed;
    if (c.width() > 0 && c.height() > 0) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(240, 240, 240));
        painter->drawRect(c);
        // Dims the canvas outside the active area: black at alpha 64 takes the grey 240 to about
        // 180. Without an active area the whole canvas is dimmed.
        painter->setClipPath(exposedPath.subtracted(m_activeAreaOutline));
        painter->setBrush(QColor(0, 0, 0, 64));
        painter->drawRect(c);
        painter->setClipping(false);
    }

    if (GeometryCache* const cache = GeometryCache::get()) {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->fillPath(cache->fixturesRegion(), m_fixtureBrush);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }

    QRectF const a = m_activeAreaRect;
    if (a.width() > 0 && a.height() > 0) {
        QVector<QLineF> lines;
        double const left = a.x();
        double const right = a.x() + a.width();
        double const top = a.y();
        double const bottom = a.y() + a.height();
        // An edge is chosen by its fixed coordinate alone and drawn at full length. With y exposed
        // from 0 to 100 and an area from 40 to 160, the top edge is drawn and the bottom one left
        // out.
        auto inVertical = [&exposed](double y) { return y >= exposed.top() && y <= exposed.bottom(); };
        auto inHorizontal = [&exposed](double x) { return x >= exposed.left() && x <= exposed.right(); };
        if (inVertical(top))
            lines << QLineF(left, top, right, top);
        if (inVertical(bottom))
            lines << QLineF(left, bottom, right, bottom);
        if (inHorizontal(left))
            lines << QLineF(left, top, left, bottom);
        if (inHorizontal(right))
            lines << QLineF(right, top, right, bottom);
        if (!lines.isEmpty()) {
            for (QPen const& pen : m_activeAreaPens) {
                painter->setPen(pen);
                painter->drawLines(lines);
            }
        }
    }
}
