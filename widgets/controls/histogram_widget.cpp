/*
 * Turns shared histogram counts into an image that paintEvent merely copies to the screen. New
 * data, another view or scale and a resize all lead to cacheImage, which picks one count per image
 * column and passes each shown channel to drawChannel. While the widget is hidden, cacheImage only
 * sets a pending flag, and showEvent does the work later. Colours are OR-ed into the image, so
 * each rebuild has to start from opaque black.
 */
#include "histogram_widget.h"

#include <gorvik_gui/dpi.h>
#include <processor_comms/histogram_data_packet.h>

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

HistogramWidget::HistogramWidget(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

HistogramWidget::~HistogramWidget() = default;

void HistogramWidget::setData(std::shared_ptr<Histogram const> data)
{
    m_data = std::move(data);
    cacheImage(width(), height());
    update();
}

void HistogramWidget::setView(View view)
{
    if (view == m_view)
        return;
    m_view = view;
    cacheImage(width(), height());
    update();
}

void HistogramWidget::setScale(Scale scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    cacheImage(width(), height());
    update();
}

void HistogramWidget::clear()
{
    m_data.reset();
    // With a null image paintEvent fills the widget black by itself, so clearing works without a
    // rebuild, even while hidden.
    m_image = QImage();
    update();
}

void HistogramWidget::onProjectClosed()
{
    clear();
}

QSize HistogramWidget::sizeHint() const
{
    return minimumSizeHint();
}

QSize HistogramWidget::minimumSizeHint() const
{
    // 256 columns give each bin its own column. The height is that of three strips of 32 and two
    // gaps of 2, 100 in all before scaling, as cacheImage lays them out.
    return QSize(int(Gorvik::dpiScaled(256)), int(Gorvik::dpiScaled(96)) + int(Gorvik::dpiScaled(4)));
}

void HistogramWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_image.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(0, 0, m_image);
}

void HistogramWidget::resizeEvent(QResizeEvent* event)
{
    if (event->size() == event->oldSize())
        return;
    cacheImage(event->size().width(), event->size().height());
}

void HistogramWidget::showEvent(QShowEvent*)
{
    // Qt already counts the widget as visible here, so cacheImage does not put the work off again.
    if (m_pending)
        cacheImage(width(), height());
}

void HistogramWidget::resampleChannel(unsigned int channel, unsigned int width)
{
    std::vector<unsigned int> columns(width);
    auto const& bins = m_data->bins[channel];
    // At width 512, columns 0 and 1 both take bin 0. At width 128, column 1 takes bin 2, and bin 1
    // is not drawn.
    for (unsigned int i = 0; i < width; ++i)
        columns[i] = bins[(i * unsigned(Histogram::Bins)) / width];
    m_resampled[channel] = std::move(columns);
}

void HistogramWidget::cacheImage(int width, int height)
{
    // Several changes while hidden collapse into one rebuild, made with the data, view, scale and
    // size in force at the next show.
    if (!isVisible()) {
        m_pending = true;
        return;
    }
    // A height change alone needs a new image too: bars computed for the new
    // height on the old image would leave the rest of the widget unpainted.
    if (width != m_image.width() || height != m_image.height()) {
        m_image = QImage(width, height, QImage::Format_ARGB32);
        // A widget without area gives a null image. The pending flag stays as it was, and the next
        // resize tries again.
        if (m_image.isNull())
            return;
    }
    // The image is reused while its size stays the same, so the old bars must go first: OR-ing can
    // add colour but not remove it.
    m_image.fill(0xFF000000u);
    if (!m_data) {
        m_pending = false;
        return;
    }

    bool const resampled = width != Histogram::Bins;
    if (resampled) {
        for (unsigned int channel = 0; channel < unsigned(Histogram::Channels); ++channel)
            resampleChannel(channel, unsigned(width));
    }
    // Both sources hold one value per image column, which drawChannel relies on when it indexes by
    // x. The pointers stay valid because neither the data nor the resampled columns change during
    // the drawing.
    auto const values = [&](unsigned int channel) -> unsigned int const* {
        return resampled ? m_resampled[channel].data() : m_data->bins[channel].data();
    };

    if (m_view == Luma) {
        drawChannel(values(0), m_data->maxima[0], m_image, 0, height, 0xFFFFFFFFu);
        m_pending = false;
        return;
    }

    int const strip = int(Gorvik::dpiScaled(32));
    int const gap = int(Gorvik::dpiScaled(2));
    bool const strips = m_view == RedGreenBlue;
    bool const all = strips || m_view == RedGreenBlueOverlaid;
    struct Layer {
        unsigned int channel;
        bool shown;
        int top;
        unsigned int colour;
    };
    // Channel 0 is luma, so the colours start at 1. Overlaid layers share top 0 and the full
    // height, and where red and green bars overlap the OR gives yellow, 0xFFFFFF00. Separate
    // strips start at 0, 34 and 68 before scaling.
    Layer const layers[] = {{1, all || m_view == Red, 0, 0xFFFF0000u},
                            {2, all || m_view == Green, strips ? strip + gap : 0, 0xFF00FF00u},
                            {3, all || m_view == Blue, strips ? 2 * (strip + gap) : 0, 0xFF0000FFu}};
    for (Layer const& layer : layers) {
        if (layer.shown)
            drawChannel(values(layer.channel), m_data->maxima[layer.channel], m_image, layer.top,
                        strips ? strip : height, layer.colour);
    }
    m_pending = false;
}

void HistogramWidget::drawChannel(unsigned int const* values, unsigned int maximum, QImage& image, int top,
                                  int height, unsigned int colour)
{
    // A channel without counts has maximum 0, which would otherwise be a divisor below.
    if (maximum == 0 || !values || height <= 0)
        return;
    // A strip that reaches past the image is cut to it.
    int const bottom = std::min(top + height - 1, image.height() - 1);
    if (bottom < top || top < 0)
        return;
    int const rows = bottom - top + 1;
    // For a maximum of 1 this is 0, so the logarithmic branch is skipped and no bars appear. A
    // count of 1 under a larger maximum also gets length 0.
    double const logMaximum = std::log10(double(maximum));
    for (int x = 0; x < image.width(); ++x) {
        unsigned int const v = values[x];
        qint64 length = 0;
        if (m_scale == Linear) {
            // The product is formed in 64 bits, since a large count times the height can exceed
            // 32. With maximum 1000 and height 90, a count of 10 gives 900 / 1000, cut to 0, while
            // the logarithmic scale gives about 30.
            length = qint64((quint64(v) * quint64(height)) / maximum);
        } else if (v != 0 && logMaximum > 0) {
            length = qint64(std::log10(double(v)) * height / logMaximum);
        }
        // The processor may send a bin above its channel's maximum: the bar
        // stops at the top of its strip instead of leaving it.
        length = std::min<qint64>(length, rows);
        // Length 0 leaves the column untouched, and a length equal to rows ends exactly at top.
        for (int y = bottom; y > bottom - length; --y)
            reinterpret_cast<QRgb*>(image.scanLine(y))[x] |= colour;
    }
}
