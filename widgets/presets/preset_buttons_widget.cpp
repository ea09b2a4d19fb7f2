/*
 * Maps between tile indexes, pixel positions and preset numbers, and turns mouse events into calls
 * on the tile they hit. A resize sets the column count, and calculateMetrics derives the rows from
 * it and from the virtual tile count. indexToPos and posToNumber are the two directions of the
 * same grid, so a change to one needs the matching change in the other. A press stores its tile
 * and arms it, a move off that tile disarms it, and the release reaches handleRelease only if the
 * tile is still armed.
 */
#include "preset_buttons_widget.h"

#include <gorvik_gui/dpi.h>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PresetButtonsWidgetPrivate {

// Infinity equals itself and differs from every finite number, so plain comparisons work for "no
// tile" too, and std::isfinite tells a tile from none.
constexpr double noTileNumber = std::numeric_limits<double>::infinity();

} // namespace PresetButtonsWidgetPrivate

using PresetButtonsWidgetPrivate::noTileNumber;

PresetButtonsWidget::PresetButtonsWidget(QWidget* parent)
    : QWidget(parent)
    , m_hoveredNumber(noTileNumber)
    , m_pressedNumber(noTileNumber)
    , m_selectedTile(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/style/tile_square_selected.png")))
    , m_unselectedTile(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/style/tile_square_unselected.png")))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setMinimumHeight(static_cast<int>(tileSide()));
    m_fontHeight = QFontMetricsF(font()).height();
}

PresetButtonsWidget::~PresetButtonsWidget() = default;

double PresetButtonsWidget::tileSide()
{
    // The margin of 2 on either side is the offset at which drawPresetBase places the pixmap, so
    // the two must change together.
    return 2 * Gorvik::dpiScaled(2) + Gorvik::dpiScaled(76);
}

QSizeF PresetButtonsWidget::getButtonSize() const
{
    return QSizeF(tileSide(), tileSide());
}

void PresetButtonsWidget::calculateMetrics()
{
    m_visibleCount = getVisibleCount();
    // Rounds up: 10 tiles in 4 columns give (10 + 3) / 4 = 3 rows, and no tiles give 0.
    // heightForWidth and sizeHint use these stored figures, so this must run again when the tile
    // count changes.
    m_rows = (m_visibleCount + m_columns - 1) / m_columns;
}

void PresetButtonsWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At least one column, however narrow the widget, since the rows and positions divide by this.
    m_columns = static_cast<int>(std::max(rect().width() / tileSide(), 1.0));
    calculateMetrics();
}

int PresetButtonsWidget::heightForWidth(int width) const
{
    // Works for the width asked about and leaves the present columns alone. At scale 1, 10 tiles
    // in a width of 250 make 3 columns and 4 rows, a height of 320.
    int const columns = std::max(static_cast<int>(width / tileSide()), 1);
    return static_cast<int>(tileSide() * ((m_visibleCount + columns - 1) / columns));
}

QSize PresetButtonsWidget::sizeHint() const
{
    return QSize(static_cast<int>(std::round(tileSide())), static_cast<int>(std::round(tileSide() * m_rows)));
}

QPoint PresetButtonsWidget::indexToPos(int index) const
{
    // With 3 columns at scale 1, index 5 is column 2, row 1, so its corner is (160, 80).
    int const column = index % m_columns;
    int const row = index / m_columns;
    return QPoint(static_cast<int>(column * tileSide()), static_cast<int>(row * tileSide()));
}

double PresetButtonsWidget::posToNumber(QPoint const& point) const
{
    // Left of or above the first tile there is none.
    if (point.x() < 0 || point.y() < 0)
        return noTileNumber;
    int const column = static_cast<int>(point.x() / tileSide());
    // Without this test a point right of the last column would count as the first tile of the next
    // row.
    if (column >= m_columns)
        return noTileNumber;
    int const row = static_cast<int>(point.y() / tileSide());
    return indexToNumber(static_cast<unsigned int>(column + m_columns * row));
}

void PresetButtonsWidget::drawPresetBase(double, bool selected, QPainter& painter, int x, int y)
{
    Gorvik::drawPixmap(painter, x + Gorvik::dpiScaled(2), y + Gorvik::dpiScaled(2),
                       selected ? m_selectedTile : m_unselectedTile);
}

int PresetButtonsWidget::getVisibleCount() const
{
    return m_tileCount;
}

void PresetButtonsWidget::handlePress(double, Qt::MouseButton, Qt::KeyboardModifiers, unsigned int) {}

void PresetButtonsWidget::handleRelease(double, Qt::KeyboardModifiers) {}

double PresetButtonsWidget::indexToNumber(unsigned int index) const
{
    return static_cast<double>(index);
}

void PresetButtonsWidget::drawPresetNumber(QString const& text, QPainter& painter, int x, int y)
{
    // The caller's pen is put back afterwards, so drawing that follows keeps its own colour.
    QPen const pen = painter.pen();
    painter.setPen(Qt::white);
    // The width is a fixed 30 pixels: numbers and key letters are short.
    QRect const area(static_cast<int>(x + Gorvik::dpiScaled(4)), static_cast<int>(y + Gorvik::dpiScaled(4)), 30,
                     static_cast<int>(m_fontHeight));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(pen);
}

void PresetButtonsWidget::press(QMouseEvent* event, unsigned int clickCount)
{
    // A press while another button is held is no click on a tile.
    if (event->buttons() != event->button())
        return;
    // Recorded for other buttons too, because the release is matched against it.
    m_pressedButton = event->button();
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    m_pressedNumber = posToNumber(event->localPos().toPoint());
    m_pressArmed = std::isfinite(m_pressedNumber);
    if (m_pressArmed)
        handlePress(m_pressedNumber, event->button(), event->modifiers(), clickCount);
    update();
}

void PresetButtonsWidget::mousePressEvent(QMouseEvent* event)
{
    press(event, 1);
}

void PresetButtonsWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so a double click reaches handlePress first with
    // a count of 1 and then with 2.
    press(event, 2);
}

void PresetButtonsWidget::mouseMoveEvent(QMouseEvent* event)
{
    double const number = posToNumber(event->pos());
    if (m_pressArmed) {
        m_hoveredNumber = number;
        // Leaving the pressed tile disarms the press for good.
        if (number != m_pressedNumber) {
            m_pressArmed = false;
            update();
        }
    } else if (number != m_hoveredNumber) {
        m_hoveredNumber = number;
        update();
    }
}

void PresetButtonsWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing another button does not end the press that is under way.
    if (static_cast<int>(event->button()) != m_pressedButton)
        return;
    if (m_pressArmed && std::isfinite(m_pressedNumber)) {
        double const number = m_pressedNumber;
        // Disarmed before the call, so a handler that runs its own event loop finds the press
        // already spent.
        m_pressArmed = false;
        handleRelease(number, event->modifiers());
        update();
    }
    m_pressedButton = 0;
    m_pressedNumber = noTileNumber;
}

void PresetButtonsWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hoveredNumber = noTileNumber;
    update();
}

void PresetButtonsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The base's own numbers start at 0 while the text shown starts at 1.
    for (int i = 0; i < m_tileCount; ++i) {
        QPoint const corner = indexToPos(i);
        drawPresetBase(i, false, painter, corner.x(), corner.y());
        drawPresetNumber(QString::number(i + 1), painter, corner.x(), corner.y());
    }
}
