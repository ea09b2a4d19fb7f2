#pragma once

#include "colour_component.h"

#include <QColor>
#include <QPair>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <optional>

// A gradient strip with a level handle for one colour component. The
// gradient follows the whole colour (the context colour) that a colour
// picker engine hands it; a custom component (FirstCustom and above) takes
// its stops from outside. Mouse, wheel and nudges change the level and
// report it. GUI thread only.
class ColourSlider : public QWidget
{
    Q_OBJECT

public:
    using Stops = QVector<QPair<double, QColor>>;

    explicit ColourSlider(QWidget* parent = nullptr);
    ColourSlider(unsigned int component, Qt::Orientation orientation, QWidget* parent = nullptr);
    ~ColourSlider() override;

    ColourComponent::Component component() const { return ColourComponent::Component(m_component); }
    // Sets the component (not a colour).
    void setColour(unsigned int component);
    QColor contextColour() const { return m_contextColour; }
    void setContextColour(QColor const& colour);
    // Only for a custom component.
    void setCustomGradient(Stops const& stops);
    Stops const& gradientStops() const { return m_stops; }

    uint8_t bitDepth() const { return m_bitDepth; }
    void setBitDepth(uint8_t bitDepth) { m_bitDepth = bitDepth; }
    Qt::Orientation orientation() const { return m_orientation; }

    // -1 when there is no level.
    float level() const { return m_level; }
    void setLevel(std::optional<float> level);
    void clear();
    // Moves the level by that many steps (one level of the bit depth, or a
    // degree of hue, a tenth above 8 bits) and reports it like a wheel turn.
    void nudgeLevel(float steps);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void pressed();
    void released();
    void levelChanged(float level);
    void levelChanged(ColourComponent::Component component, float level);
    void componentChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void rebuildGradient();
    void handlePosition(QPoint const& pos);
    float step() const;
    void moveLevel(float steps);
    void reportLevel();
    QSize hintAlong(double length) const;

    uint32_t m_component = 0;
    uint8_t m_bitDepth = 8;
    float m_level = -1;
    Qt::Orientation m_orientation = Qt::Vertical;
    QColor m_contextColour;
    Stops m_stops;
};
