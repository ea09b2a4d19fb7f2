#pragma once

#include <QObject>

class HSPicker;
class QPainter;

// Something drawn over a hue/saturation wheel after the wheel and its
// marker. The wheel does not own its overlays; an overlay emits changed() to
// have the wheel repainted. GUI thread only.
class HSPickerOverlay : public QObject
{
    Q_OBJECT

public:
    explicit HSPickerOverlay(QObject* parent = nullptr);
    ~HSPickerOverlay() override;

    virtual void paint(QPainter& painter, HSPicker& picker) = 0;

signals:
    void changed();
};
