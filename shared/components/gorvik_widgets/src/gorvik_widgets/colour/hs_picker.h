#pragma once

#include <QPixmap>
#include <QWidget>
#include <QtGui/qrgb.h>

#include <optional>
#include <vector>

class HSPickerOverlay;

// The square hue/saturation wheel of the colour picker: hue runs clockwise
// around the circle from red at the top, saturation outward from the centre,
// at full intensity. Clicking or dragging picks a hue and saturation and
// reports them; setColour places the marker. Overlays (not owned) are drawn
// on top in the order they were added. GUI thread only.
class HSPicker : public QWidget
{
    Q_OBJECT

public:
    explicit HSPicker(QWidget* parent = nullptr);
    ~HSPicker() override;

    // Both set: shows the marker there. Otherwise no marker.
    virtual void setColour(std::optional<float> hue, std::optional<float> saturation);
    void clear();

    void addOverlay(HSPickerOverlay* overlay);
    void removeOverlay(HSPickerOverlay* overlay);

    // -1 when there is no marker.
    float hue() const { return m_hue; }
    float saturation() const { return m_saturation; }
    int radius() const { return m_radius; }
    // The cached wheel image (null before the first paint).
    QPixmap const& wheelPixmap() const { return m_pixmap; }

    // The centre of the marker for that hue and saturation.
    QPoint hsToPos(float hue, float saturation) const;
    // The wheel's colour of a hue in sixths of the circle and a saturation
    // 0 to 255, opaque.
    static QRgb calcColour(float sextant, unsigned int saturation);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override;

signals:
    void colourChanged(float hue, float sat);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuildWheel();
    // False when a press falls outside the wheel.
    bool handlePosition(QMouseEvent* event, bool press);

    QPixmap m_pixmap;
    int m_radius = 0;
    float m_hue = -1;
    float m_saturation = 0;
    bool m_painting = false;
    bool m_cursorMoved = false;
    std::vector<HSPickerOverlay*> m_overlays;
};
