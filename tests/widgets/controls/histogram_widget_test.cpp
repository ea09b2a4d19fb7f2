#include <widgets/controls/histogram_widget.h>

#include <processor_comms/histogram_data_packet.h>

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr QRgb histogramRed = 0xFFFF0000u;
constexpr QRgb histogramGreen = 0xFF00FF00u;

class HistogramWidgetTest : public ::testing::Test
{
protected:
    void showAt(int width)
    {
        m_widget.setFixedSize(width, 100);
        m_widget.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_widget));
    }
    QImage picture() { return m_widget.grab().toImage().convertToFormat(QImage::Format_ARGB32); }
    // The rows lit from the strip's bottom row upwards in that column, with
    // every lit pixel holding the colour's bits.
    static int barLength(QImage const& image, int x, int top, int height, QRgb colour)
    {
        int length = 0;
        for (int y = top + height - 1; y >= top; --y) {
            if ((image.pixel(x, y) & colour) != colour)
                break;
            ++length;
        }
        return length;
    }
    static bool holdsColour(QImage const& image, QRect const& area, QRgb colour)
    {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if ((image.pixel(x, y) & colour & 0x00FFFFFFu) != 0)
                    return true;
        return false;
    }
    // Luma bins rising 0..255 with maximum 255; every colour channel the same.
    static std::shared_ptr<Histogram> ramp()
    {
        auto data = std::make_shared<Histogram>();
        for (auto& channel : data->bins)
            for (int bin = 0; bin < Histogram::Bins; ++bin)
                channel[bin] = quint32(bin);
        data->maxima = {255, 255, 255, 255};
        return data;
    }

    HistogramWidget m_widget;
};

TEST_F(HistogramWidgetTest, SamplesBinsToTheWidth)
{
    struct Case {
        char const* name;
        int width;
        int (*bin)(int column);
    };
    Case const cases[] = {{"512 columns: each bin twice", 512, [](int x) { return x / 2; }},
                          {"256 columns: each bin once", 256, [](int x) { return x; }},
                          {"128 columns: every second bin", 128, [](int x) { return 2 * x; }}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        showAt(c.width);
        m_widget.setScale(HistogramWidget::Linear);
        m_widget.setData(ramp());
        QImage const image = picture();
        ASSERT_EQ(image.width(), c.width);
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(barLength(image, x, 0, 100, 0xFFFFFFFFu), c.bin(x) * 100 / 255) << "column " << x;
    }
}

TEST_F(HistogramWidgetTest, BinAtTheMaximumFillsItsWholeStrip)
{
    showAt(256);
    m_widget.setScale(HistogramWidget::Linear);
    m_widget.setView(HistogramWidget::RedGreenBlue);
    auto data = std::make_shared<Histogram>();
    data->maxima = {10, 10, 10, 10};
    data->bins[1][7] = 10;
    data->bins[2][7] = 5;
    m_widget.setData(data);
    QImage const image = picture();
    EXPECT_EQ(barLength(image, 7, 0, 32, histogramRed), 32);
    EXPECT_EQ(barLength(image, 7, 34, 32, histogramGreen), 16);
    // The gap between the strips stays black.
    EXPECT_EQ(image.pixel(7, 32), 0xFF000000u);
    EXPECT_EQ(image.pixel(7, 33), 0xFF000000u);
    EXPECT_FALSE(holdsColour(image, QRect(0, 0, 256, 100), 0xFF0000FFu));
}

TEST_F(HistogramWidgetTest, OversizedBinStaysInsideItsStrip)
{
    showAt(256);
    m_widget.setView(HistogramWidget::RedGreenBlue);
    for (HistogramWidget::Scale scale : {HistogramWidget::Linear, HistogramWidget::Logarithmic}) {
        SCOPED_TRACE(int(scale));
        m_widget.setScale(scale);
        auto data = std::make_shared<Histogram>();
        data->maxima = {100, 100, 100, 100};
        data->bins[2][9] = 100000;
        data->bins[3][9] = 4000000000u;
        m_widget.setData(data);
        QImage const image = picture();
        EXPECT_EQ(barLength(image, 9, 34, 32, histogramGreen), 32);
        EXPECT_FALSE(holdsColour(image, QRect(0, 0, 256, 34), histogramGreen));
        EXPECT_FALSE(holdsColour(image, QRect(0, 66, 256, 34), histogramGreen));
        EXPECT_EQ(barLength(image, 9, 68, 32, 0xFF0000FFu), 32);
        EXPECT_FALSE(holdsColour(image, QRect(0, 0, 256, 68), 0xFF0000FFu));
    }
    // The whole-height luma view keeps an oversized bar inside the image.
    m_widget.setView(HistogramWidget::Luma);
    auto data = std::make_shared<Histogram>();
    data->maxima = {2, 0, 0, 0};
    data->bins[0][0] = 50;
    m_widget.setData(data);
    EXPECT_EQ(barLength(picture(), 0, 0, 100, 0xFFFFFFFFu), 100);
}

TEST_F(HistogramWidgetTest, LogarithmicScale)
{
    showAt(256);
    auto data = std::make_shared<Histogram>();
    data->maxima = {1000, 0, 0, 0};
    data->bins[0][1] = 1;
    data->bins[0][2] = 10;
    data->bins[0][3] = 1000;
    m_widget.setData(data);
    QImage image = picture();
    EXPECT_EQ(barLength(image, 0, 0, 100, 0xFFFFFFFFu), 0);
    EXPECT_EQ(barLength(image, 1, 0, 100, 0xFFFFFFFFu), 0);
    EXPECT_EQ(barLength(image, 2, 0, 100, 0xFFFFFFFFu), int(std::log10(10.0) * 100 / 3.0));
    EXPECT_EQ(barLength(image, 3, 0, 100, 0xFFFFFFFFu), 100);

    // A maximum of 1 has a log of 0: nothing is drawn.
    data->maxima[0] = 1;
    data->bins[0].fill(1);
    m_widget.setData(data);
    image = picture();
    EXPECT_FALSE(holdsColour(image, image.rect(), 0xFFFFFFFFu));
}

TEST_F(HistogramWidgetTest, ZeroMaximumDrawsNothing)
{
    showAt(256);
    m_widget.setScale(HistogramWidget::Linear);
    auto data = ramp();
    data->maxima[0] = 0;
    m_widget.setData(data);
    QImage const image = picture();
    EXPECT_FALSE(holdsColour(image, image.rect(), 0xFFFFFFFFu));
}

TEST_F(HistogramWidgetTest, OverlaidChannelsMix)
{
    showAt(256);
    m_widget.setScale(HistogramWidget::Linear);
    m_widget.setView(HistogramWidget::RedGreenBlueOverlaid);
    auto data = std::make_shared<Histogram>();
    data->maxima = {1, 4, 4, 4};
    data->bins[1][3] = 4;
    data->bins[2][3] = 2;
    m_widget.setData(data);
    QImage const image = picture();
    EXPECT_EQ(image.pixel(3, 99), 0xFFFFFF00u);
    EXPECT_EQ(image.pixel(3, 10), 0xFFFF0000u);
}

TEST_F(HistogramWidgetTest, DataGivenWhileHiddenIsDrawnWhenShown)
{
    m_widget.setFixedSize(256, 100);
    m_widget.setScale(HistogramWidget::Linear);
    m_widget.setData(ramp());
    showAt(256);
    EXPECT_EQ(barLength(picture(), 255, 0, 100, 0xFFFFFFFFu), 100);
}

TEST_F(HistogramWidgetTest, AHeightChangeAloneRedrawsForTheNewHeight)
{
    showAt(256);
    m_widget.setScale(HistogramWidget::Linear);
    m_widget.setData(ramp());
    for (int const height : {150, 60}) {
        SCOPED_TRACE(height);
        m_widget.setFixedSize(256, height);
        QImage const image = picture();
        ASSERT_EQ(image.height(), height);
        EXPECT_EQ(barLength(image, 255, 0, height, 0xFFFFFFFFu), height);
        EXPECT_EQ(image.pixel(0, height - 1) | 0x00FFFFFFu, 0xFFFFFFFFu) << "opaque to the bottom row";
    }
}

TEST_F(HistogramWidgetTest, ClearLeavesABlackWidget)
{
    showAt(256);
    m_widget.setData(ramp());
    m_widget.clear();
    QImage const image = picture();
    EXPECT_FALSE(holdsColour(image, image.rect(), 0xFFFFFFFFu));
    EXPECT_EQ(image.pixel(0, 0), 0xFF000000u);
}

TEST_F(HistogramWidgetTest, SizeHints)
{
    EXPECT_EQ(m_widget.minimumSizeHint(), QSize(256, 100));
    EXPECT_EQ(m_widget.sizeHint(), QSize(256, 100));
    EXPECT_EQ(m_widget.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(m_widget.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

} // namespace
