#pragma once

#include "clarivane_wavelength_axis.h"

#include <gorvik_widgets/translation/translatable_widget.h>

#include <QPixmap>
#include <QWidget>

namespace Clarivane {

// The wavelength labels under a spectral plot (every second tick, the end
// labels kept inside the edges) and the axis title. The picture is drawn
// once per size and language. GUI thread only.
class WavelengthAxisDisplay : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit WavelengthAxisDisplay(WavelengthAxis const& axis, QWidget* parent = nullptr);
    ~WavelengthAxisDisplay() override;

    QPixmap renderLabels() const;
    // Null when it must be drawn again.
    QPixmap const& labelImage() const { return m_labelImage; }

protected:
    void retranslate() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    WavelengthAxis m_axis;
    QPixmap m_labelImage;
};

} // namespace Clarivane
