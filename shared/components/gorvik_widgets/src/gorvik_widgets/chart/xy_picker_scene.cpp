/*
 * Builds the fixed chart items in the constructor and handles the middle-button selection
 * afterwards. A worker computes the background pixels while the GUI thread turns the observer
 * table into locus lines and a clip polygon, and the two meet where the future is read. The mouse
 * handlers share the press position and the rubber band item, whose visibility tells the release
 * handler whether a selection exists.
 */
#include "xy_picker_scene.h"

#include "clipped_pixmap.h"
#include "spectral_locus_table.h"
#include "xy_picker_grid.h"
#include "xy_picker_labels.h"

#include <halcyte_objects/colour/rgb.h>
#include <halcyte_objects/colour/source.h>
#include <halcyte_objects/colour/xyz.h>

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPalette>
#include <QPen>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <future>
#include <limits>

namespace {

constexpr double whiteX = 0.3127;
constexpr double whiteY = 0.329;
constexpr double backgroundStep = 0.02;

// Pushed 1 % away from the white point, so that the locus lines lie just
// outside the clipped background.
QPointF pushed(double x, double y)
{
    // An x of 0.7127 lies 0.4 from the white point and moves to 0.7167.
    return QPointF((x - whiteX) * 1.01 + whiteX, (y - whiteY) * 1.01 + whiteY);
}

struct Rgb
{
    int r;
    int g;
    int b;
};

Rgb toRgb(ColourApi::XYZ const& xyz, ColourApi::Source const& white)
{
    ColourApi::RGB const rgb = xyz.toRGB(white);
    return {int(rgb.r), int(rgb.g), int(rgb.b)};
}

} // namespace

XYPickerScene::XYPickerScene(QObject* parent)
    : QGraphicsScene(parent)
    , m_reference(std::make_unique<ColourApi::Source>(6500))
{
    // Spans -0.15 to 0.85 in x and -0.1 to 0.95 in y, just enough for the bounds of both label
    // items. Being set explicitly, it does not grow when layers are added, so the fitted view
    // stays the same.
    setSceneRect(-0.15, -0.1, 1.0, 1.05);
    setBackgroundBrush(QBrush(palette().color(QPalette::Base), Qt::SolidPattern));

    auto* const grid = new XYPickerDetail::Grid;
    grid->setZValue(2);
    addItem(grid);
    addItem(new XYPickerDetail::XAxisLabels);
    addItem(new XYPickerDetail::YAxisLabels);

    m_rubberBand = new QGraphicsRectItem;
    m_rubberBand->setPen(QPen(QBrush(Qt::white), 0, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
    m_rubberBand->setBrush(QColor(255, 255, 255, 70));
    m_rubberBand->setZValue(std::numeric_limits<double>::max());
    m_rubberBand->hide();
    addItem(m_rubberBand);

    // The worker started here reads m_reference, which the initialiser list has already created.
    addColourSpectrumItem();
}

XYPickerScene::~XYPickerScene() = default;

QImage XYPickerScene::drawColourSpectrumImage(double step) const
{
    // The step must be positive. A remainder is cut off: 0.25 gives 3 by 3 pixels.
    int const width = int(0.8 / step);
    int const height = int(0.9 / step);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    // Row 0 holds y = 0, so the image on its own is upside down and stands upright only in a view
    // that mirrors y.
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            double const x = i * step;
            double const y = j * step;
            ColourApi::RGB const rgb = ColourApi::XYZ(x, y, 1 - x - y).toRGB(*m_reference);
            // The range test applies to the quartered value: 200 becomes 50, -3 truncates to zero
            // and passes, and -8 becomes -2 and leaves the pixel black.
            double const channels[3] = {std::trunc(rgb.r * 0.25), std::trunc(rgb.g * 0.25), std::trunc(rgb.b * 0.25)};
            // Outside the displayable range (or not a number): left black.
            bool const valid = std::all_of(std::begin(channels), std::end(channels),
                                           [](double c) { return c >= 0 && c <= 255; });
            if (!valid)
                continue;
            image.setPixel(i, j, qRgb(int(channels[0]), int(channels[1]), int(channels[2])));
        }
    }
    return image;
}

QPixmap XYPickerScene::drawColourSpectrumBackground(double step) const
{
    return QPixmap::fromImage(drawColourSpectrumImage(step));
}

void XYPickerScene::addColourSpectrumItem()
{
    // The worker only reads the reference source and draws into its own
    // image; a pixmap may only be made on the GUI thread.
    std::future<QImage> background = std::async(std::launch::async, [this] {
        // Written on the worker; waiting on the future makes the value visible to the GUI thread
        // before the constructor returns.
        m_backgroundThread = std::this_thread::get_id();
        return drawColourSpectrumImage(backgroundStep);
    });

    QPolygonF clip;
    auto const addLine = [this](QPointF const& from, QPointF const& to, Rgb const& a, Rgb const& b) {
        // Averages the two end colours and then mixes the result half and half with white:
        // channels 100 and 200 give 810 / 4 = 202.
        QColor const colour((a.r + b.r + 510) / 4, (a.g + b.g + 510) / 4, (a.b + b.b + 510) / 4);
        auto* const line = new QGraphicsLineItem(QLineF(from, to));
        line->setPen(QPen(colour, 0));
        line->setZValue(3);
        addItem(line);
    };

    auto const chromaticity = [](XYPickerDetail::ColourMatchingRow const& row) {
        // Dividing by the sum projects the row onto the xy plane, where brightness no longer
        // counts.
        double const sum = row.xBar + row.yBar + row.zBar;
        return QPointF(row.xBar / sum, row.yBar / sum);
    };

    QPointF previousPoint;
    Rgb previousColour{};
    bool first = true;
    for (auto const& row : XYPickerDetail::spectralLocusTable) {
        QPointF const xy = chromaticity(row);
        QPointF const point = pushed(xy.x(), xy.y());
        Rgb const colour = toRgb(ColourApi::XYZ(row.xBar, row.yBar, row.zBar), *m_reference);
        if (!first)
            addLine(previousPoint, point, previousColour, colour);
        // The clip is in image pixels, since the item is scaled up by the same step later: x 0.7
        // becomes 35.
        clip.append(point / backgroundStep);
        previousPoint = point;
        previousColour = colour;
        first = false;
    }

    // The line of purples closes the locus from its red end to its violet end.
    QPointF const red = chromaticity(XYPickerDetail::spectralLocusTable.back());
    QPointF const violet = chromaticity(XYPickerDetail::spectralLocusTable.front());
    first = true;
    // 101 points make 100 segments, which gives the line a colour gradient. They need no place in
    // the clip polygon, because they lie on the straight line between its last and first points.
    for (int k = 0; k <= 100; ++k) {
        double const x = red.x() + k * (violet.x() - red.x()) / 100;
        double const y = red.y() + k * (violet.y() - red.y()) / 100;
        QPointF const point = pushed(x, y);
        Rgb const colour = toRgb(ColourApi::XYZ(x, y, 1 - x - y), *m_reference);
        if (!first)
            addLine(previousPoint, point, previousColour, colour);
        previousPoint = point;
        previousColour = colour;
        first = false;
    }

    // get() blocks until the worker is done and rethrows anything it threw; the pixmap is then
    // made on this thread.
    m_spectrum = new ClippedPixmap(QPixmap::fromImage(background.get()), clip);
    m_spectrum->setScale(backgroundStep);
    m_spectrum->setZValue(0);
    addItem(m_spectrum);
}

void XYPickerScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton) {
        // The scene position becomes a corner of the band, while the screen position measures the
        // drag in pixels, whatever the zoom.
        m_pressScenePos = event->scenePos();
        m_pressScreenPos = event->screenPos();
    }
    QGraphicsScene::mousePressEvent(event);
}

void XYPickerScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->buttons() & Qt::MiddleButton) {
        QPoint const moved = event->screenPos() - m_pressScreenPos;
        if (moved.manhattanLength() >= QApplication::startDragDistance()) {
            // Normalising keeps width and height positive when the drag runs left or towards
            // smaller y.
            m_rubberBand->setRect(QRectF(m_pressScenePos, event->scenePos()).normalized());
            m_rubberBand->show();
            event->accept();
        } else {
            // Moving back near the press point hides the band, so a release there selects nothing.
            m_rubberBand->hide();
        }
    }
    QGraphicsScene::mouseMoveEvent(event);
}

void XYPickerScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton && m_rubberBand->isVisible()) {
        // XYPicker fits its view to this rectangle.
        emit middleMouseRubberBandDrawn(m_rubberBand->rect());
        m_rubberBand->hide();
        event->accept();
    }
    QGraphicsScene::mouseReleaseEvent(event);
}
