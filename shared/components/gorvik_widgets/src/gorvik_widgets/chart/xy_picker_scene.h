#pragma once

#include <QGraphicsScene>
#include <QPointF>
#include <QPolygonF>

#include <memory>
#include <thread>

class ClippedPixmap;
class QGraphicsRectItem;

namespace ColourApi {
class Source;
}

// The scene of the chromaticity chart: one scene unit is one unit of CIE x
// (right) or y (up). It always holds the grid, the axis labels and the
// spectral locus over a faint spectrum background clipped to the locus; the
// calibration panels add layers on top. A middle-button drag draws a rubber
// band and reports its rectangle. The spectrum background is computed once,
// on a worker thread, while the constructor builds the locus on the GUI
// thread; the constructor waits for it. GUI thread only otherwise.
class XYPickerScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit XYPickerScene(QObject* parent = nullptr);
    ~XYPickerScene() override;

    // The white (6500 K) against which spectral colours become RGB.
    ColourApi::Source const& referenceSource() const { return *m_reference; }
    // A quarter-bright spectrum, (int)(0.8 / step) × (int)(0.9 / step)
    // pixels; pixel (i, j) shows x = i × step, y = j × step. Black where the
    // colour has no RGB. The image form may be made on any thread; the
    // pixmap form only on the GUI thread.
    QImage drawColourSpectrumImage(double step) const;
    QPixmap drawColourSpectrumBackground(double step) const;

    ClippedPixmap* spectrumItem() const { return m_spectrum; }
    QGraphicsRectItem* rubberBand() const { return m_rubberBand; }
    // The thread that computed the background.
    std::thread::id backgroundThread() const { return m_backgroundThread; }

signals:
    void middleMouseRubberBandDrawn(QRectF rect);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // Called once, by the constructor.
    void addColourSpectrumItem();

    std::unique_ptr<ColourApi::Source> m_reference;
    QPointF m_pressScenePos;
    QPoint m_pressScreenPos;
    QGraphicsRectItem* m_rubberBand = nullptr;
    ClippedPixmap* m_spectrum = nullptr;
    std::thread::id m_backgroundThread;
};
