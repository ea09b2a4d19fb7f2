/*
 * Lays out the spectral preview as a grid, the title left of the plot and the wavelength labels
 * below it, and works out the scale the plot is drawn to. updatePlot and clear both end in one
 * setSpectra call, so spectra, normaliser and gains change together. The labels take their axis
 * from the plot's own parameters, so both place a wavelength by the same span.
 */
#include "clarivane_plot_widget.h"

#include "clarivane_plot_display.h"
#include "clarivane_wavelength_axis_display.h"

#include <gorvik_gui/dpi.h>

#include <halcyte_objects/colour/clarivane_spectra.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace ClarivanePlotLayout {

Clarivane::PlotParams previewParams()
{
    Clarivane::PlotParams params;
    params.axis.minimum = 400.0;
    params.axis.maximum = 700.0;
    params.axis.firstTick = 400.0;
    params.axis.tickInterval = 50.0;
    params.divisions = 4;
    params.frameWidth = Gorvik::dpiScaled(1.0);
    params.lineWidth = Gorvik::dpiScaled(2.0);
    params.tickLength = Gorvik::dpiScaled(4.0);
    return params;
}

} // namespace ClarivanePlotLayout

namespace Clarivane {

// m_axisDisplay is initialised from m_display, so m_display must stay declared before it in the
// class.
PlotWidget::PlotWidget(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_display(new PlotDisplay(ClarivanePlotLayout::previewParams(), this))
    , m_titleLabel(new QLabel(this))
    , m_axisDisplay(new WavelengthAxisDisplay(m_display->params().axis, this))
{
    auto* const grid = new QGridLayout(this);
    grid->addWidget(m_titleLabel, 0, 0);
    grid->addWidget(m_display, 0, 1);
    grid->addWidget(m_axisDisplay, 1, 1);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

PlotWidget::~PlotWidget() = default;

// Adds the curves sample by sample, without gains, and keeps the largest sum. The first curve sets
// the number of samples; a shorter curve counts as 0 past its end. Samples {1, 2}, {3}, {0, 1} and
// {0, 0} give sums 4 and 3, so the result is 4.
double PlotWidget::normaliser(Spectra const& spectra)
{
    std::size_t const count = spectra.spectra[0].size();
    double largest = 0.0;
    for (std::size_t k = 0; k < count; ++k) {
        double sum = 0.0;
        for (std::valarray<double> const& samples : spectra.spectra)
            sum += k < samples.size() ? samples[k] : 0.0;
        largest = std::max(largest, sum);
    }
    return largest;
}

void PlotWidget::updatePlot(Spectra const& spectra, Gains const& gains)
{
    m_display->setSpectra(spectra, normaliser(spectra), gains);
}

void PlotWidget::clear()
{
    Spectra empty;
    Gains zero;
    zero.fill(0.0);
    m_display->setSpectra(empty, 0.0, zero);
}

void PlotWidget::retranslate()
{
    QString const title = QCoreApplication::translate("QWidget", "Spectral Radiance");
    QFontMetrics const metrics(font());
    // At least one pixel each way, because a painter cannot draw on an empty pixmap.
    QSize const size(std::max(metrics.horizontalAdvance(title), 1), std::max(metrics.height(), 1));
    QPixmap text(size);
    text.fill(palette().color(QPalette::Base));
    {
        // The inner scope ends the painter before the pixmap is read for the rotation.
        QPainter painter(&text);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QRect(QPoint(0, 0), size), title);
    }
    m_titleLabel->setPixmap(text.transformed(QTransform().rotate(-90)));
}

} // namespace Clarivane
