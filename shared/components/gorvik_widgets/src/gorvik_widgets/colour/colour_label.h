#pragma once

#include <gorvik_gui/checkered_brush.h>
#include <gorvik_gui/colour_data.h>

#include <QFrame>

// A clickable framed colour swatch, over a checkered background when the
// colour is not opaque. A colour picker engine keeps it in step. GUI thread
// only.
class ColourLabel : public QFrame
{
    Q_OBJECT

public:
    explicit ColourLabel(QWidget* parent = nullptr);
    explicit ColourLabel(ColourData const& colour, QWidget* parent = nullptr);
    ~ColourLabel() override;

    ColourData colour() const { return m_colour; }
    void setColour(ColourData const& colour);

signals:
    void clicked(ColourData colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ColourData m_colour;
    CheckeredBrush m_checkers;
};
