#pragma once

#include <QObject>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <limits>

class ActiveAreaRectConstrainer;
class ActiveAreaSnapTarget;
class CanvasProperties;

// The effective video active area on the canvas: the edit preset's area,
// or the whole input (or canvas, under the test pattern) where the platform
// cannot place it, moved and sized by live-control offsets. Kept in canvas
// pixels and canvas units; every change of the latter is signalled once.
// GUI thread only.
class CanvasActiveAreaGeometry : public QObject
{
    Q_OBJECT

public:
    static constexpr double noValue = std::numeric_limits<double>::infinity();

    enum ControlProperty {
        ActiveAreaTop = 10,
        ActiveAreaLeft = 11,
        ActiveAreaWidth = 12,
        ActiveAreaHeight = 13,
    };

    explicit CanvasActiveAreaGeometry(QObject* parent = nullptr);
    ~CanvasActiveAreaGeometry() override;

    QRect pixelRect() const { return m_pixelRect; }
    QRectF sceneRect() const { return m_sceneRect; }
    QRectF normalisedRect() const { return m_normalisedRect; }
    // The area the video pipeline reports, in canvas units.
    QRectF realWorldValidatedRect() const { return m_realWorldValidatedRect; }
    double pixelPitch() const { return m_pixelPitch; }
    QSize canvasSize() const { return m_canvasSize; }
    QRect presetRect() const { return m_presetRect; }
    bool liveControlEnabled() const { return m_liveControlEnabled; }
    bool activeAreaControlled() const { return m_activeAreaControlled; }
    bool lowLatency() const { return m_lowLatency; }
    bool testPatternOn() const { return m_testPatternOn; }

    void refreshCanvasProperties(CanvasProperties const& properties);
    void setRect(QRect const& presetRect);
    // The platform's abilities: where the area can be placed at all, and
    // whether low latency makes it the whole input.
    void setPlatformAbilities(bool activeAreaSupported, bool fullInputInLowLatency);
    void setLowLatency(bool lowLatency);
    void setTestPattern(bool on);
    // The size of the edit preset's video input; an input of unknown size
    // (never set, or cleared) gives an empty area.
    void setInputSize(QSize const& size);
    void clearInputSize();
    void setLiveControlEnabled(bool enabled);
    // Whether a live control drives the area's edges or size; only the
    // editable rule reads it.
    void setActiveAreaControlled(bool controlled);
    // Properties 10 to 13 only; noValue clears the offset. Stores without
    // recomputing, so that several offsets can change before one update.
    void setControlOffset(int property, double value);
    // Stores the offset and, while live control is enabled, recomputes.
    void controlValueChanged(int property, double value);
    // The video pipeline's area (canvas pixels, inclusive corners).
    void setValidatedRect(QRect const& rect);

    // Whether the area follows the edit preset (otherwise the whole input or
    // canvas).
    bool followsPreset() const;
    // Whether the user may move the area by hand or snap it: it follows the
    // preset and no enabled live control drives it.
    bool isEditable() const;

    // Fits the area around a selection's bounding rectangle (canvas units),
    // keeping the target's aspect-ratio lock, centred on the selection; an
    // empty rectangle changes nothing.
    void snapToRect(QRectF const& selection, ActiveAreaRectConstrainer const& constrainer,
                    ActiveAreaSnapTarget& target) const;

    // Recomputes the area; signals when the scene rectangle changed. Does
    // nothing while updates are held.
    void updateGeometry();
    // Defer recomputation until the matching release, so that several
    // changes make one update and at most one signal.
    void holdUpdates();
    void releaseUpdates();
    // The project closed: no preset area and no effective area any more,
    // without a signal; the rest stays.
    void closeProject();

signals:
    void geometryChanged(QRectF oldRect, QRectF newRect);

private:
    void refreshRealWorldValidatedRect();

    double m_pixelPitch = 1.0;
    QSize m_canvasSize{-1, -1};
    QRect m_presetRect;
    QRect m_pixelRect;
    QRectF m_sceneRect{0, 0, 0, 0};
    QRectF m_normalisedRect{0, 0, 0, 0};
    QRect m_validatedRect;
    QRectF m_realWorldValidatedRect{0, 0, 0, 0};
    bool m_testPatternOn = false;
    bool m_activeAreaSupported = false;
    bool m_fullInputInLowLatency = false;
    bool m_lowLatency = false;
    bool m_inputSizeKnown = false;
    QSize m_inputSize;
    bool m_liveControlEnabled = false;
    bool m_activeAreaControlled = false;
    int m_updatesHeld = 0;
    double m_controlTop = noValue;
    double m_controlLeft = noValue;
    double m_controlWidth = noValue;
    double m_controlHeight = noValue;
};
