#pragma once

#include <models/colour_stages/colour_meta_types.h>

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QWidget>

class QLabel;

namespace Clarivane {

class PlotDisplay;
class WavelengthAxisDisplay;
struct Spectra;

// The spectral preview: the plot of 400 to 700 nm with its wavelength
// labels below and the rotated title "Spectral Radiance" at its left. It
// only shows what it is given. GUI thread only.
class PlotWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit PlotWidget(QWidget* parent = nullptr);
    ~PlotWidget() override;

    // The emitters' spectra weighted by the gains; with all gains 1 their
    // largest sum just reaches the top.
    void updatePlot(Spectra const& spectra, Gains const& gains);
    // Grid and frame only.
    void clear();

    // The largest sum of the four curves' samples; 0 without samples.
    static double normaliser(Spectra const& spectra);

    PlotDisplay* display() const { return m_display; }
    WavelengthAxisDisplay* axisDisplay() const { return m_axisDisplay; }
    QLabel* titleLabel() const { return m_titleLabel; }

protected:
    void retranslate() override;

private:
    PlotDisplay* m_display;
    QLabel* m_titleLabel;
    WavelengthAxisDisplay* m_axisDisplay;
};

} // namespace Clarivane
