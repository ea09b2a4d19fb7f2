#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

struct Histogram;

// Draws the histogram of one video input as the processor sends it (256
// bins each of luma, red, green and blue, each channel scaled by its own
// maximum) into a cached image, in one of six views, on a linear or a
// logarithmic scale. The video input panel owns it and feeds it the latest
// histogram of its input; the histogram is shared with its producer and only
// read. A rebuild asked for while hidden waits for the next show. GUI thread
// only.
class HistogramWidget : public QWidget
{
public:
    enum View { Luma = 0, Red = 1, Green = 2, Blue = 3, RedGreenBlue = 4, RedGreenBlueOverlaid = 5 };
    enum Scale { Linear = 0, Logarithmic = 1 };

    explicit HistogramWidget(QWidget* parent = nullptr);
    ~HistogramWidget() override;

    void setData(std::shared_ptr<Histogram const> data);
    void setView(View view);
    View view() const { return m_view; }
    void setScale(Scale scale);
    Scale scale() const { return m_scale; }
    // Black until new data arrives.
    void clear();
    void onProjectClosed();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Replaces the channel's columns by width picks of its bins, nearest
    // lower bin first.
    void resampleChannel(unsigned int channel, unsigned int width);
    void cacheImage(int width, int height);
    // One bar per image column from the strip's bottom row upwards, OR-ed
    // into the image; never taller than the strip.
    void drawChannel(unsigned int const* values, unsigned int maximum, QImage& image, int top, int height,
                     unsigned int colour);

private:
    QImage m_image;
    View m_view = Luma;
    Scale m_scale = Logarithmic;
    std::array<std::vector<unsigned int>, 4> m_resampled;
    std::shared_ptr<Histogram const> m_data;
    bool m_pending = false;
};
