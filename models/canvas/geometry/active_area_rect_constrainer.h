#pragma once

#include "aspect_ratio_lock.h"

#include <gorvik_widgets/input/rect_constrainer.h>

#include <QRect>
#include <QSize>

class CanvasProperties;
class PlatformDefinition;
class Preset;
class QRectF;
namespace Archive {
class ObjectChangeSignal;
}

// Limits the active area of the edit preset: its origin to the canvas (or,
// on platforms that allow it, as far out as leaves one column and row on
// it), its size between 32 pixels and the canvas, and its shape to the
// aspect-ratio lock. The limits are cached and recomputed on every change of
// the canvas size, the area or the lock.
class ActiveAreaRectConstrainer : public RectConstrainer
{
    Q_OBJECT

public:
    ActiveAreaRectConstrainer(AspectRatioLock lock, QSize const& canvasSize, bool allowNegativeOrigin,
                              QRect const& rect, QObject* parent = nullptr);
    ~ActiveAreaRectConstrainer() override;

    int getMinimumX() const override;
    int getMaximumX() const override;
    int getMinimumY() const override;
    int getMaximumY() const override;
    int getMinimumWidth() const override;
    int getMaximumWidth() const override;
    int getMinimumHeight() const override;
    int getMaximumHeight() const override;
    Gorvik::Edges constrain(QRect& rect, Gorvik::Edges edges) const override;
    // The canvas's form, in canvas units, with the limits scaled by scale().
    Gorvik::Edges constrain(QRectF& rect, Gorvik::Edges edges) const;

    AspectRatioLock lock() const { return m_lock; }
    QSize canvasSize() const { return m_canvasSize; }
    bool allowNegativeOrigin() const { return m_allowNegativeOrigin; }
    QRect rect() const { return m_rect; }
    double scale() const { return m_scale; }

    void onProjectOpened(PlatformDefinition const& definition);
    void refreshCanvasProperties(CanvasProperties const& properties);
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void refreshEditPreset(Preset const& preset);
    void onEditPresetChange(Archive::ObjectChangeSignal const& signal);
    // Recomputes the cached limits and emits constraintsChanged().
    void cacheConstraints();

private:
    AspectRatioLock m_lock;
    QSize m_canvasSize;
    bool m_allowNegativeOrigin;
    QRect m_rect;
    double m_scale = 1.0;
    double m_minimumWidth = -1.0;
    double m_minimumHeight = -1.0;
    double m_maximumWidth = -1.0;
    double m_maximumHeight = -1.0;
};
