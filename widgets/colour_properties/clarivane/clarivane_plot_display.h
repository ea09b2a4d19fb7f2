#pragma once

#include "clarivane_plot_params.h"

#include <models/colour_stages/colour_meta_types.h>

#include <halcyte_objects/colour/clarivane_spectra.h>

#include <QPixmap>
#include <QWidget>

#include <optional>
#include <valarray>

class QPainter;
class QPainterPath;

namespace Clarivane {

// The plot of the spectral preview: the four emitters' spectra, each
// weighted by its gain and scaled by the normaliser, over a grid, with the
// visible-spectrum colours filling the area under their sum, and a tick
// frame. The grid and the spectrum colours are drawn once per size and
// kept; new data redraw only the plot image, and painting copies that. GUI
// thread only.
class PlotDisplay : public QWidget
{
    Q_OBJECT

public:
    // The pictures that depend only on the size.
    struct Cache
    {
        QPixmap background;
        QPixmap visibleSpectrum;
    };

    explicit PlotDisplay(PlotParams const& params, QWidget* parent = nullptr);
    ~PlotDisplay() override;

    PlotParams const& params() const { return m_params; }
    void setSpectra(Spectra const& spectra, double normaliser, Gains const& gains);
    void setGains(Gains const& gains);

    // Renders the cache at the current size and the plot image from it.
    void refresh();
    QPixmap renderPlot(Cache const& cache) const;
    QPixmap renderBackground() const;
    QPixmap renderVisibleSpectrum() const;
    QPainterPath spectrumToPath(std::valarray<double> const& samples, Spectra const& spectra) const;
    void renderSpectra(QPainter& painter, QPixmap const& visibleSpectrum) const;
    void renderTickFrame(QPainter& painter) const;

    Spectra const& spectra() const { return m_spectra; }
    double normaliser() const { return m_normaliser; }
    Gains const& gains() const { return m_gains; }

    // Null until painted; dropped by a resize.
    Cache const* cache() const { return m_cache ? &*m_cache : nullptr; }
    // Null when it must be drawn again.
    QPixmap const& plotImage() const { return m_plotImage; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PlotParams m_params;
    Spectra m_spectra;
    double m_normaliser = 0.0;
    Gains m_gains;
    QPixmap m_plotImage;
    std::optional<Cache> m_cache;
};

} // namespace Clarivane
