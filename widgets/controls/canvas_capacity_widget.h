#pragma once

#include "canvas_capacity_widget_form.h"

#include <gorvik_widgets/translation/translatable_widget.h>
#include <halcyte_objects/data_model/canvas_capacity.h>

#include <QLocale>
#include <QWidget>

class PlatformDefinition;

// The editor of a custom canvas capacity: width and height in pixels, frame
// rate and ultra-low latency, with the resulting pixel count beside the size
// and the largest count allowed at the rate beside the rate fields, joined by
// drawn brackets; what the processor cannot take shows in red. It edits a
// capacity of its own, announces every user edit with capacityChanged and
// writes nothing to the project. GUI thread only.
class CanvasCapacityWidget : public TranslatableWidget<QWidget, Ui::CanvasCapacityWidget>
{
    Q_OBJECT

public:
    explicit CanvasCapacityWidget(QWidget* parent = nullptr);
    ~CanvasCapacityWidget() override;

    // Whether the maximum pixel count follows the frame rate; the rate and
    // ultra-low-latency rows and the maximum label show only then.
    void setPlatformDefinition(PlatformDefinition const& definition);
    // Shows a capacity without announcing it.
    void setCanvasCapacity(CanvasCapacity const& capacity);
    CanvasCapacity const& canvasCapacity() const { return m_capacity; }
    // Neither the pixel count nor the height is beyond what the processor takes.
    bool isCanvasCapacityValid() const;
    // The tallest canvas allowed with ultra-low latency.
    int maxUllHeight() const { return 2047; }
    // Chains previous -> width -> height -> frame rate -> ultra-low latency
    // and returns the last, so that the caller can go on from it.
    QWidget* setChildTabOrder(QWidget* previous);

    bool pixelsWarning() const { return m_pixelsWarning; }
    bool heightWarning() const { return m_heightWarning; }

signals:
    void capacityChanged(CanvasCapacity canvasCapacity);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void retranslate() override;

private slots:
    void validateWidth(int width);
    void validateHeight(int height);
    void validateFrameRate(double rate);
    void setUltraLowLatency(bool on);

private:
    void updatePixelsLabel();
    void updateMaxPixelsLabel();
    void updatePixelsWarning();
    void updateHeightWarning();

    CanvasCapacity m_capacity;
    bool m_frameRateLimited = false;
    quint32 m_pixelCount = 0;
    quint32 m_maxPixelCount = 0;
    bool m_pixelsWarning = false;
    bool m_heightWarning = false;
    QLocale m_locale;
};
