/*
 * Turns the output model's properties into a drawn clapperboard. Changes arrive through
 * updatePropertyValue and updatePropertyFlags, which refresh the two prepared texts and the
 * factor's active and visible states, then ask for a repaint through updateCboard. Viewer, shutter
 * values, offline state and the out-of-range flag are not stored here: renderBody reads them from
 * the model while painting. The factor's state also decides whether the rate carries its unit, so
 * a change of either state has to rebuild the rate text.
 */
#include "camera_tile.h"

#include <models/output/output_meta_types.h>
#include <models/output/output_property_model.h>
#include <models/platform/property_id.h>
#include <gorvik_widgets/style/halcyte_colours.h>
#include <widgets/style/layout_helpers.h>

#include <gorvik_gui/dpi.h>

#include <QPainter>

#include <cmath>

namespace CameraTileSticks {

// In degrees. Both the upper stick's rotation and the pixmap's size depend on it, so they stay in
// step when it changes.
constexpr double StickAngle = 3.375;
constexpr double Pi = 3.14159265358979323846;

// Takes degrees and returns the radians that the standard trigonometric functions expect: 180
// gives Pi.
double degrees(double angle)
{
    return angle * Pi / 180.0;
}

// One stick: a dark bar crossed by light 45-degree stripes cut off at its
// edges.
void drawStick(QPainter& painter, QRectF const& rect)
{
    // The clip is set under the painter's current transform and replaces the previous one.
    // Intersecting instead would confine the second stick to the area of the first.
    painter.setClipRect(rect, Qt::ReplaceClip);
    painter.fillRect(rect, HalcyteColours::nearBlack);
    double const width = Gorvik::dpiScaled(4);
    painter.setPen(QPen(QBrush(HalcyteColours::nearWhite), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A 45-degree stripe of width w covers w * sqrt(2) along the bar, so twice that leaves dark
    // gaps as wide as the stripes. For a width of 4 a stripe covers about 5.66 and the next starts
    // about 11.31 further on.
    double const step = 2 * width * std::sqrt(2.0);
    for (double x = rect.x() + 2 * width + width * std::sqrt(2.0) / 2; x < rect.x() + rect.width(); x += step)
        painter.drawLine(QPointF(x, rect.y() + rect.height()), QPointF(x + rect.height(), rect.y()));
}

} // namespace CameraTileSticks

CameraTile::CameraTile(PropertyWidgetList& list)
    : StackingTile(list)
    , m_sticks(getCboardSticksPixmap())
    , m_lightestGreyPen(HalcyteColours::lightestGrey)
    , m_redPen(HalcyteColours::red)
    , m_lightGreyPen(HalcyteColours::lightGrey)
{
    // Plain text skips the check for markup. Preparing with the tile font makes size() measure in
    // the same font that renderBody sets, which the alignment in renderFrameRate relies on.
    for (QStaticText* text : {&m_frameRateText, &m_factorText}) {
        text->setTextFormat(Qt::PlainText);
        text->prepare(QTransform(), PipelineTile::font());
    }
    setPropertyId(PropertyId::CameraEditor);
    setObjectName(QStringLiteral("cameraTile"));
}

CameraTile::~CameraTile() = default;

QString CameraTile::getTitle() const
{
    return tr("Camera");
}

void CameraTile::retranslate()
{
    // The unit is the translated part of the text; without it the text is a bare number and needs
    // no rebuilding.
    if (!m_factorActive || !m_factorVisible)
        updateFrameRateText();
    emit repaintRequested();
}

void CameraTile::onPropertyModelChange()
{
    int const factor = OutputPropertyModel::MultiplicationFactorProperty;
    int const rate = OutputPropertyModel::OutputFrameRateProperty;
    AbstractPropertyModel const* const model = propertyModel();
    // Without a model the invalid values become a factor of 1 and a rate of 0.00, and the empty
    // flags mark the factor as not visible, so nothing of the previous model stays in the texts.
    updatePropertyValue(factor, model ? model->value(factor) : QVariant());
    updatePropertyValue(rate, model ? model->value(rate) : QVariant());
    updatePropertyFlags(factor, model ? model->flags(factor) : AbstractPropertyModel::Flags());
    emit repaintRequested();
}

void CameraTile::updatePropertyValue(int propertyId, QVariant const& value)
{
    switch (propertyId) {
    case OutputPropertyModel::OfflineProperty:
        // This bypasses updateCboard, which stays silent while offline and would swallow the very
        // change to offline.
        emit repaintRequested();
        break;
    case OutputPropertyModel::OutputFrameRateProperty:
        updateFrameRateText(value.toDouble());
        break;
    case OutputPropertyModel::MultiplicationFactorProperty: {
        // An invalid value counts as 1, meaning no multiplication; a plain toUInt would give 0.
        unsigned int const factor = value.isValid() ? value.toUInt() : 1u;
        m_factorText.setText(getFrmFactorText(factor));
        bool const active = factor > 1;
        // The rate text depends on whether a factor is active, not on its size: going from 1 to 2
        // may drop the unit, going from 2 to 3 cannot.
        if (active != m_factorActive) {
            m_factorActive = active;
            // The unit goes with the factor beside the rate.
            if (m_factorVisible)
                updateFrameRateText();
        }
        // Needed even when the active state is unchanged, since the factor's own text may differ,
        // as from x2 to x3.
        updateCboard();
        break;
    }
    case OutputPropertyModel::BlinkwardViewerProperty:
    case OutputPropertyModel::BlinkwardModeProperty:
        updateCboard();
        break;
    case OutputPropertyModel::ShutterSpeedProperty:
        // The board shows the speed or the angle according to the mode, so a change to the one not
        // in use needs no repaint.
        if (getBlinkwardMode() == BlinkwardSettings::Speed)
            updateCboard();
        break;
    case OutputPropertyModel::ShutterAngleProperty:
        if (getBlinkwardMode() == BlinkwardSettings::Angle)
            updateCboard();
        break;
    default:
        StackingTile::updatePropertyValue(propertyId, value);
        break;
    }
}

void CameraTile::updatePropertyFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    if (propertyId == OutputPropertyModel::MultiplicationFactorProperty) {
        bool const visible = flags.testFlag(AbstractPropertyModel::Visible);
        if (visible != m_factorVisible) {
            m_factorVisible = visible;
            // Visibility affects the unit only while a factor is active; with a factor of 1 the
            // unit is shown either way.
            if (m_factorActive)
                updateFrameRateText();
        }
    } else if (propertyId == OutputPropertyModel::OutputFrameRateProperty) {
        // The flags carry the out-of-range state, which selects the red pen at paint time, so the
        // text stays and a repaint is enough.
        updateCboard();
    }
}

void CameraTile::updateFrameRateText()
{
    updateFrameRateText(readProperty<double>(OutputPropertyModel::OutputFrameRateProperty, 0.0));
}

void CameraTile::updateFrameRateText(double rate)
{
    // The unit is left out only when the factor is both active and visible. A rate of 23.976 reads
    // "23.98fps" (untranslated) on its own and "23.98" with such a factor.
    m_frameRateText.setText(getFrameRateText(rate, !m_factorActive || !m_factorVisible));
    updateCboard();
}

void CameraTile::updateCboard()
{
    // While offline renderBody draws no board, so changes to its contents need no repaint; leaving
    // offline triggers its own.
    if (!isOffline())
        emit repaintRequested();
}

QString CameraTile::getFrameRateText(double rate, bool showUnit) const
{
    QString text = QString::number(rate, 'f', 2);
    if (showUnit)
        text += tr("fps");
    return text;
}

QString CameraTile::getFrmFactorText(unsigned int factor)
{
    return QStringLiteral("x") + QString::number(factor);
}

BlinkwardSettings::BlinkwardMode CameraTile::getBlinkwardMode() const
{
    return readProperty<BlinkwardSettings::BlinkwardMode>(OutputPropertyModel::BlinkwardModeProperty,
                                                         BlinkwardSettings::None);
}

QString CameraTile::getBlinkwardText(BlinkwardSettings::BlinkwardMode mode) const
{
    switch (mode) {
    case BlinkwardSettings::Speed: {
        double const speed = readProperty<double>(OutputPropertyModel::ShutterSpeedProperty, 0.0);
        // Three fixed decimals: a speed of 48 reads "1/48.000", and an angle of 180 below reads
        // "180.000" with the degree sign.
        return QStringLiteral("1/") + QString::number(speed, 'f', 3);
    }
    case BlinkwardSettings::Angle:
        return QString::number(readProperty<double>(OutputPropertyModel::ShutterAngleProperty, 0.0), 'f', 3)
               + QChar(0x00B0);
    default:
        return QString();
    }
}

bool CameraTile::isOffline() const
{
    return readProperty<bool>(OutputPropertyModel::OfflineProperty, false);
}

bool CameraTile::isFrameRateOutOfRange() const
{
    AbstractPropertyModel const* const model = propertyModel();
    return model && (model->flags(OutputPropertyModel::OutputFrameRateProperty) & OutputPropertyModel::OutOfRange);
}

QMarginsF CameraTile::getTextMargins()
{
    double const margin = Gorvik::dpiScaled(1);
    return QMarginsF(margin, margin, margin, margin);
}

QPixmap CameraTile::getCboardSticksPixmap()
{
    using namespace CameraTileSticks;
    double const length = Gorvik::dpiScaled(66);
    double const thickness = Gorvik::dpiScaled(5);
    // Room for the lower stick and the tilted upper one. Where dpiScaled returns its argument
    // unchanged, the width is 66 + 0.29, rounded up to 67, and the height is 4.99 + 3.89 + 5,
    // rounded up to 14.
    int const width = int(std::ceil(length + thickness * std::cos(degrees(90.0 - StickAngle))));
    int const height = int(std::ceil(thickness * std::sin(degrees(90.0 - StickAngle))
                                     + length * std::sin(degrees(StickAngle)) + thickness));
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QRectF const stick(0, 0, length, thickness);
    // Puts the lower stick in the bottom right corner, at (1, 9) in a 67 by 14 pixmap. The spare
    // column on the left takes the corner of the upper stick, which leans out when rotated.
    painter.translate(width - length, height - thickness);
    drawStick(painter, stick);
    // The upper stick rises from the lower one like an opened clapper.
    painter.rotate(-StickAngle);
    // The flip follows the rotation, so the same rectangle now extends upwards from the hinge at
    // the lower stick's top left corner, and its stripes slant the other way.
    painter.scale(1, -1);
    drawStick(painter, stick);
    return pixmap;
}

void CameraTile::renderBody(QPainter& painter, QRectF const& body) const
{
    if (isOffline()) {
        renderOffline(painter, body);
        return;
    }
    painter.save();
    painter.setFont(PipelineTile::font());
    painter.translate(0, -Gorvik::dpiScaled(2));
    double const boardWidth = Gorvik::dpiScaled(66);
    double const boardHeight = Gorvik::dpiScaled(30);
    double const dx = (body.width() - boardWidth) / 2;
    // The pixmap's size is in device pixels; dividing by its ratio gives the logical units in
    // which the board is laid out.
    QSizeF const sticks = QSizeF(m_sticks.size()) / m_sticks.devicePixelRatioF();
    // The pixmap is wider than the board by the spare space on its left. Shifting it by that
    // difference lines the lower stick up with the board's edges.
    Gorvik::drawPixmap(painter, body.x() + dx - (sticks.width() - boardWidth), body.y(), m_sticks);
    QRectF const board(body.x() + dx, body.y() + sticks.height(), boardWidth, boardHeight);
    painter.fillRect(board, HalcyteColours::midGrey);
    QRectF const text = board.marginsRemoved(getTextMargins());

    auto const viewer =
        readProperty<BlinkwardSettings::BlinkwardViewer>(OutputPropertyModel::BlinkwardViewerProperty,
                                                         BlinkwardSettings::BlinkwardViewer(0));
    BlinkwardSettings::BlinkwardMode const mode = getBlinkwardMode();
    if (viewer == BlinkwardSettings::Camera && (mode == BlinkwardSettings::Speed || mode == BlinkwardSettings::Angle)) {
        // Two rows with a gap of 3 for the line: a text height of 28 gives rows of 12.5, the
        // second starting at 15.5, and the line at 14 from the top when the text area starts on a
        // whole pixel.
        double const half = (text.height() - Gorvik::dpiScaled(3)) / 2;
        renderFrameRate(painter, QRectF(text.x(), text.y(), text.width(), half));
        renderBlinkward(painter, mode, QRectF(text.x(), text.y() + text.height() - half, text.width(), half));
        painter.setPen(m_lightGreyPen);
        double const y = std::floor(text.y() + text.height() / 2);
        painter.drawLine(QPointF(text.x(), y), QPointF(text.x() + text.width(), y));
    } else {
        renderFrameRate(painter, text);
    }
    painter.restore();
}

void CameraTile::renderFrameRate(QPainter& painter, QRectF const& rect) const
{
    QPen const pen = painter.pen();
    QPen const& ratePen = isFrameRateOutOfRange() ? m_redPen : m_lightestGreyPen;
    if (m_factorActive) {
        QSizeF const rateSize = m_frameRateText.size();
        QSizeF const factorSize = m_factorText.size();
        // A quarter of the spare width goes to each side, which draws the two texts towards the
        // middle. In a width of 64, texts of 30 and 12 with a gap of 3 leave 19, so the inset is
        // 4.75. Texts too wide for the board get an inset of 0, not a negative one.
        double const inset =
            std::max(0.0, rect.width() - (rateSize.width() + factorSize.width() + Gorvik::dpiScaled(3))) * 0.25;
        QRectF const inner(rect.x() + inset, rect.y(), rect.width() - 2 * inset, rect.height());
        QRectF const rateRect = Layout::alignedRect(Qt::AlignLeft | Qt::AlignVCenter, rateSize, inner);
        QRectF const factorRect = Layout::alignedRect(Qt::AlignRight | Qt::AlignVCenter, factorSize, inner);
        painter.setPen(ratePen);
        painter.drawStaticText(rateRect.topLeft(), m_frameRateText);
        // The pen is set anew because an out-of-range rate turns just the rate red, not the
        // factor.
        painter.setPen(m_lightestGreyPen);
        painter.drawStaticText(factorRect.topLeft(), m_factorText);
        painter.setPen(m_lightGreyPen);
        // Halfway between the texts, floored to a whole coordinate. In the example above, with the
        // area starting at 0, the rate ends at 34.75 and the factor starts at 47.25, which puts
        // the line at 41.
        double const x = std::floor((rateRect.right() + factorRect.left()) / 2);
        painter.drawLine(QPointF(x, rect.y()), QPointF(x, rect.y() + rect.height()));
    } else {
        painter.setPen(ratePen);
        QRectF const rateRect =
            Layout::alignedRect(Qt::AlignHCenter | Qt::AlignVCenter, m_frameRateText.size(), rect);
        painter.drawStaticText(rateRect.topLeft(), m_frameRateText);
    }
    painter.setPen(pen);
}

void CameraTile::renderBlinkward(QPainter& painter, BlinkwardSettings::BlinkwardMode mode, QRectF const& rect) const
{
    QPen const pen = painter.pen();
    painter.setPen(m_lightestGreyPen);
    // Drawn in the font that renderBody has set on the painter; unlike the rate, this text is
    // built anew at each paint.
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignVCenter, getBlinkwardText(mode));
    painter.setPen(pen);
}
