/*
 * Renders the plot and its axis into images and checks their pixels, along with the normaliser and
 * the cached pictures behind the drawing. Grabbing the display makes it paint, so displayImage()
 * is also called just to fill the caches that a test then inspects. gainsOf() supplies the channel
 * weights, while isGrey() and colouredPixels() tell the spectrum's colours from the grey grid.
 */
#include <widgets/colour_properties/clarivane/clarivane_plot_display.h>
#include <widgets/colour_properties/clarivane/clarivane_plot_widget.h>
#include <widgets/colour_properties/clarivane/clarivane_wavelength_axis_display.h>

#include <halcyte_objects/colour/clarivane_simulation.h>
#include <halcyte_objects/colour/clarivane_spectra.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

namespace ClarivanePlotTestCases {

Clarivane::Gains gainsOf(double red, double green, double blue, double fourth)
{
    Clarivane::Gains gains;
    gains[LedEmitterColour::Red] = red;
    gains[LedEmitterColour::Green] = green;
    gains[LedEmitterColour::Blue] = blue;
    gains[LedEmitterColour::F] = fourth;
    return gains;
}

// The three channels must match exactly: (32, 32, 32) is grey, (32, 32, 33) is not.
bool isGrey(QRgb pixel)
{
    return qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel);
}

// Rows from `first` to `last` (inclusive) that hold a pixel that is not grey.
int colouredPixels(QImage const& image, int first, int last)
{
    int count = 0;
    // The row in last is included, so a whole image runs from 0 to height() - 1.
    for (int y = first; y <= last; ++y)
        for (int x = 0; x < image.width(); ++x)
            count += isGrey(image.pixel(x, y)) ? 0 : 1;
    return count;
}

class ClarivanePlotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plot = std::make_unique<Clarivane::PlotWidget>();
        plot->resize(360, 200);
        plot->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(plot.get()));
    }

    // A fixed format gives the pixels one layout whatever the grab delivers. The image can be
    // larger than the widget on a scaled screen, so pixel loops must take their bounds from the
    // image.
    QImage displayImage() const { return plot->display()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    std::unique_ptr<Clarivane::PlotWidget> plot;
};

TEST_F(ClarivanePlotTest, WithoutDataOnlyTheGridAndFrameAreDrawn)
{
    QImage const empty = displayImage();
    EXPECT_EQ(colouredPixels(empty, 0, empty.height() - 1), 0);
    QColor const grid(32, 32, 32);
    int const quarter = empty.height() / 4;
    EXPECT_EQ(QColor(empty.pixel(empty.width() / 3, quarter)), grid) << "a horizontal grid line";

    plot->updatePlot(Clarivane::simulatedSpectra(), gainsOf(1, 1, 1, 1));
    QImage const filled = displayImage();
    // A lower bound and not an exact count, since the number of coloured pixels depends on the
    // rendered size.
    EXPECT_GT(colouredPixels(filled, 0, filled.height() - 1), 1000) << "the spectrum's colours under the curves";

    // Clearing has to drop the data as well as the picture, hence the check of spectra() below.
    plot->clear();
    QImage const cleared = displayImage();
    EXPECT_EQ(colouredPixels(cleared, 0, cleared.height() - 1), 0);
    EXPECT_FALSE(plot->display()->spectra().isValid());
}

TEST_F(ClarivanePlotTest, ZeroGainsLayTheCurvesOnTheBaseline)
{
    plot->updatePlot(Clarivane::simulatedSpectra(), gainsOf(0, 0, 0, 0));
    // The normaliser comes from the unweighted spectra, so it stays positive with zero gains. The
    // curves lie flat because of the gains, not because of the scale.
    EXPECT_GT(plot->display()->normaliser(), 0.0);
    QImage const image = displayImage();
    int const h = image.height();
    // With a height of 100, this covers rows 0 to 94 and the loop below covers rows 95 to 99.
    EXPECT_EQ(colouredPixels(image, 0, h - 6), 0) << "no fill and no curve above the baseline";
    bool fourthOnBaseline = false;
    // The colour sought has three equal channels, so colouredPixels() would not count it and it
    // needs a search of its own.
    for (int y = h - 5; y < h; ++y)
        for (int x = 0; x < image.width(); ++x)
            fourthOnBaseline |= QColor(image.pixel(x, y)) == QColor(244, 244, 244);
    EXPECT_TRUE(fourthOnBaseline) << "the last curve drawn lies along the bottom edge";
}

TEST_F(ClarivanePlotTest, TheNormaliserIsTheLargestUnweightedSum)
{
    Clarivane::Spectra spectra;
    spectra.firstWavelength = 400;
    spectra.wavelengthStep = 100;
    // The sums per wavelength are 1+0+0+1 = 2, 2+1+0+0 = 3 and 0+5+1+0 = 6, so the normaliser is
    // 6. Spectra without data give 0.
    spectra.spectra = {std::valarray<double>{1, 2, 0}, std::valarray<double>{0, 1, 5}, std::valarray<double>{0, 0, 1},
                       std::valarray<double>{1, 0, 0}};
    EXPECT_DOUBLE_EQ(Clarivane::PlotWidget::normaliser(spectra), 6.0);
    EXPECT_DOUBLE_EQ(Clarivane::PlotWidget::normaliser(Clarivane::Spectra()), 0.0);
}

TEST_F(ClarivanePlotTest, NewDataRedrawOnlyThePlotImage)
{
    plot->updatePlot(Clarivane::simulatedSpectra(), gainsOf(1, 1, 1, 1));
    displayImage();
    Clarivane::PlotDisplay* const display = plot->display();
    ASSERT_NE(display->cache(), nullptr);
    // A cache key stands for the content of a picture: the same key later means it was kept,
    // another key means it was rendered again.
    qint64 const background = display->cache()->background.cacheKey();
    qint64 const spectrum = display->cache()->visibleSpectrum.cacheKey();
    qint64 const before = display->plotImage().cacheKey();

    // New gains drop the plot image at once, and the next grab renders it again. The background
    // and the spectrum do not depend on the gains and must keep their keys.
    display->setGains(gainsOf(0.5, 1, 1, 0));
    EXPECT_TRUE(display->plotImage().isNull());
    displayImage();
    ASSERT_NE(display->cache(), nullptr);
    EXPECT_EQ(display->cache()->background.cacheKey(), background);
    EXPECT_EQ(display->cache()->visibleSpectrum.cacheKey(), spectrum);
    EXPECT_NE(display->plotImage().cacheKey(), before);

    plot->resize(420, 220);
    // Lets the resize and the layout reach the display before it is grabbed.
    QApplication::processEvents();
    displayImage();
    ASSERT_NE(display->cache(), nullptr);
    EXPECT_NE(display->cache()->background.cacheKey(), background) << "a new size renders everything anew";
    EXPECT_EQ(display->cache()->background.size(), display->size());
}

TEST_F(ClarivanePlotTest, TheEndLabelsAreKeptInsideTheEdges)
{
    Clarivane::WavelengthAxisDisplay* const axis = plot->axisDisplay();
    QImage const labels = axis->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QRgb const base = QColor(axis->palette().color(QPalette::Base)).rgb();
    // Covers the upper text line: with a font height of 16 these are 20 rows of an axis 40 high.
    int const rows = static_cast<int>(axis->fontMetrics().height() * 1.25);
    // The start values lie outside the image, so an axis without any label pixels fails both edge
    // checks.
    int left = labels.width(), right = -1;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < labels.width(); ++x)
            if (labels.pixel(x, y) != base) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LE(left, 2) << "400 starts at the left edge";
    EXPECT_GE(right, labels.width() - 4) << "700 ends at the right edge";
    EXPECT_EQ(axis->height(), static_cast<int>(axis->fontMetrics().height() * 1.25 * 2));
    EXPECT_FALSE(plot->titleLabel()->pixmap(Qt::ReturnByValue).isNull());
    QPixmap const title = plot->titleLabel()->pixmap(Qt::ReturnByValue);
    EXPECT_GT(title.height(), title.width()) << "the title reads from bottom to top";
}

} // namespace ClarivanePlotTestCases
