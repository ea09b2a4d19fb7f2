/*
 * Paints emitter spectra over a wavelength grid, with the area under their sum filled in the
 * colours of visible light. The setters store their input, drop the finished image and ask for a
 * repaint; paintEvent() then rebuilds only what is missing. Two layers that do not depend on the
 * spectra, the grid background and the colour band, stay in m_cache until the size changes or
 * refresh() runs. renderPlot() combines them with the curves and the tick frame into m_plotImage.
 */
#include "clarivane_plot_display.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <gorvik_gui/spline_drawing.h>

#include <gorvik_core/math/cubic_spline_curve.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace ClarivanePlotDrawing {

// The stops run in ascending order, and the first and last match the 380 and 780 that
// renderVisibleSpectrum() uses as the gradient's ends.
struct SpectrumStop
{
    double wavelength;
    QColor colour;
};

// The colours of the visible spectrum, black beyond both ends.
SpectrumStop const spectrumStops[] = {
    {380.0, QColor(0, 0, 0)},     {400.0, QColor(76, 0, 76)},  {440.0, QColor(0, 0, 255)},
    {490.0, QColor(0, 204, 204)}, {510.0, QColor(0, 255, 0)},  {580.0, QColor(204, 204, 0)},
    {645.0, QColor(255, 0, 0)},   {700.0, QColor(255, 0, 0)},  {780.0, QColor(0, 0, 0)},
};

// Indexed like the spectra and gains, so the order must follow LedEmitterColour.
QColor const emitterColours[] = {
    QColor(255, 128, 128),
    QColor(128, 255, 128),
    QColor(128, 128, 255),
    QColor(244, 244, 244),
};

QPen linePen(QColor const& colour, double width)
{
    return QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// The heights of the horizontal grid lines, whole pixels.
std::vector<int> gridRows(int height, int divisions)
{
    std::vector<int> rows;
    if (divisions <= 0)
        return rows;
    double const step = double(height) / divisions;
    // A height of 100 with 4 divisions gives 25, 50 and 75; the bottom edge itself gets no line.
    for (double y = step; y < height; y += step)
        rows.push_back(static_cast<int>(y));
    return rows;
}

// The x of each grid wavelength, whole pixels.
std::vector<int> gridColumns(Clarivane::WavelengthAxis const& axis, int width)
{
    std::vector<int> columns;
    // A zero interval would never end the loop below; the negated test also catches NaN.
    if (!(axis.tickInterval > 0))
        return columns;
    // The extra 0.5 keeps a tick that falls on the maximum in spite of rounding: 400 to 700 in
    // steps of 100 includes 700.
    for (double wavelength = axis.firstTick; wavelength < axis.maximum + 0.5; wavelength += axis.tickInterval)
        columns.push_back(static_cast<int>(axis.toPixel(wavelength, width)));
    return columns;
}

} // namespace ClarivanePlotDrawing

namespace Clarivane {

PlotDisplay::PlotDisplay(PlotParams const& params, QWidget* parent)
    : QWidget(parent)
    , m_params(params)
{
    setContentsMargins(0, 0, 0, 0);
}

PlotDisplay::~PlotDisplay() = default;

void PlotDisplay::setSpectra(Spectra const& spectra, double normaliser, Gains const& gains)
{
    m_spectra = spectra;
    m_normaliser = normaliser;
    m_gains = gains;
    // The cached layers hold nothing of the spectra or gains, so only the finished image is
    // dropped.
    m_plotImage = QPixmap();
    update();
}

void PlotDisplay::setGains(Gains const& gains)
{
    m_gains = gains;
    m_plotImage = QPixmap();
    update();
}

void PlotDisplay::refresh()
{
    // Renders both layers anew, with the current palette and size, and then the image that is
    // built from them.
    m_cache = Cache{renderBackground(), renderVisibleSpectrum()};
    m_plotImage = renderPlot(*m_cache);
}

void PlotDisplay::paintEvent(QPaintEvent*)
{
    if (!m_cache)
        refresh();
    else if (m_plotImage.isNull())
        m_plotImage = renderPlot(*m_cache);
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_plotImage);
}

void PlotDisplay::resizeEvent(QResizeEvent* event)
{
    // Both layers are drawn at widget size, so they go too; the next paintEvent() renders them
    // again.
    m_cache.reset();
    m_plotImage = QPixmap();
    QWidget::resizeEvent(event);
}

QPixmap PlotDisplay::renderPlot(Cache const& cache) const
{
    // Drawn on a copy, so the cached background stays clean for the next change of gains.
    QPixmap plot = cache.background.copy();
    if (plot.isNull())
        return plot;
    QPainter painter(&plot);
    if (m_spectra.isValid())
        renderSpectra(painter, cache.visibleSpectrum);
    // Comes last, so the frame and ticks lie on top of the curves.
    renderTickFrame(painter);
    return plot;
}

QPixmap PlotDisplay::renderBackground() const
{
    using namespace ClarivanePlotDrawing;
    int const w = width(), h = height();
    // At least one pixel each way, since a painter cannot work on an empty pixmap.
    QPixmap background(qMax(w, 1), qMax(h, 1));
    background.fill(palette().color(QPalette::Base));
    QPainter painter(&background);
    painter.setPen(linePen(HalcyteColours::midGrey, m_params.lineWidth));
    for (int const y : gridRows(h, m_params.divisions))
        painter.drawLine(0, y, w, y);
    for (int const x : gridColumns(m_params.axis, w))
        painter.drawLine(x, 0, x, h);
    return background;
}

QPixmap PlotDisplay::renderVisibleSpectrum() const
{
    using namespace ClarivanePlotDrawing;
    int const w = width(), h = height();
    QPixmap spectrum(qMax(w, 1), qMax(h, 1));
    spectrum.fill(Qt::black);
    // Rounded outwards, so each stop's position stays within the 0 to 1 that a gradient accepts.
    double const x0 = std::floor(m_params.axis.toPixel(380.0, w));
    double const x1 = std::ceil(m_params.axis.toPixel(780.0, w));
    // Guards the division by x1 - x0 below.
    if (!(x1 > x0))
        return spectrum;
    QLinearGradient gradient(QPointF(x0, 0), QPointF(x1, 0));
    for (SpectrumStop const& stop : spectrumStops)
        gradient.setColorAt((m_params.axis.toPixel(stop.wavelength, w) - x0) / (x1 - x0), stop.colour);
    QPainter painter(&spectrum);
    painter.fillRect(spectrum.rect(), gradient);
    return spectrum;
}

QPainterPath PlotDisplay::spectrumToPath(std::valarray<double> const& samples, Spectra const& spectra) const
{
    int const w = width(), h = height();
    if (w <= 0 || h <= 0)
        return QPainterPath();
    CubicSplineCurve curve;
    for (std::size_t k = 0; k < samples.size(); ++k) {
        double const wavelength = spectra.firstWavelength + double(k) * spectra.wavelengthStep;
        // The x is a fraction of the width and the y is the scaled sample. With a first wavelength
        // of 400 and a step of 5, sample 10 lies at 450.
        curve.addControlPoint(CurveControlPoint{m_params.axis.toPixel(wavelength, w) / w, samples[k]});
    }
    return Gorvik::cubicSplineCurvePath(curve, QRect(0, 0, w, h));
}

void PlotDisplay::renderSpectra(QPainter& painter, QPixmap const& visibleSpectrum) const
{
    using namespace ClarivanePlotDrawing;
    // The gains are divided by the normaliser, so zero, negative and NaN values draw no curves.
    if (!(m_normaliser > 0))
        return;
    int const w = width(), h = height();
    bool const antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, true);

    std::size_t const count = m_spectra.spectra[0].size();
    std::valarray<double> total(0.0, count);
    std::valarray<double> scaled[4];
    for (std::size_t i = 0; i < 4; ++i) {
        std::valarray<double> const& samples = m_spectra.spectra[i];
        if (samples.size() != count) {
            // Arrays of unequal length cannot be summed; draw nothing rather
            // than read past one.
            painter.setRenderHint(QPainter::Antialiasing, antialiased);
            return;
        }
        // With a gain of 0.5 and a normaliser of 2, a sample of 0.8 becomes 0.2.
        scaled[i] = samples * (m_gains[static_cast<LedEmitterColour>(i)] / m_normaliser);
        total += scaled[i];
    }

    QPainterPath fill = spectrumToPath(total, m_spectra);
    // Runs down to the bottom corners to turn the open curve into an area, which then clips the
    // colour band.
    fill.lineTo(w, h);
    fill.lineTo(0, h);
    fill.closeSubpath();
    painter.setClipPath(fill, Qt::ReplaceClip);
    painter.drawPixmap(0, 0, visibleSpectrum);
    // The clip must be lifted first, or the emitter lines would be cut off at the sum curve.
    painter.setClipping(false);

    for (std::size_t i = 0; i < 4; ++i) {
        painter.setPen(linePen(emitterColours[i], m_params.lineWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(spectrumToPath(scaled[i], m_spectra));
    }
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
}

void PlotDisplay::renderTickFrame(QPainter& painter) const
{
    using namespace ClarivanePlotDrawing;
    int const w = width(), h = height();
    QColor const text = palette().color(QPalette::WindowText);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(linePen(text, m_params.frameWidth));
    // Half the frame's width, rounded down, moves the rectangle inwards: a width of 3 gives 1.
    double const e = std::floor(m_params.frameWidth / 2);
    painter.drawRect(QRectF(QPointF(e, e), QPointF(w - 2 - e, h - 2 - e)));
    painter.setPen(linePen(text, m_params.lineWidth));
    int const tick = static_cast<int>(m_params.tickLength);
    // Uses the same helpers as the background, so each tick meets its grid line.
    for (int const y : gridRows(h, m_params.divisions))
        painter.drawLine(0, y, tick, y);
    for (int const x : gridColumns(m_params.axis, w))
        painter.drawLine(x, h - tick, x, h);
}

} // namespace Clarivane
