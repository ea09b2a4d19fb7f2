// A program that reads everything in its own process (a fuzz target)
// decodes its images here, with no reading process.

#include <no_reading_program.h>

#include <gorvik_gui/bounded_image.h>

#include <gorvik_core/reading/reading_process.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Decodes one small PNG twice, first through a reading process and then in this process, and
// expects only the second read to give an image.
class BoundedImageReadsHereTest : public NoReadingProgramTest
{
};

TEST_F(BoundedImageReadsHereTest, AProgramThatReadsHereDecodesWithoutAReadingProcess)
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Stops the test on failure, since without PNG bytes the first case would be refused for
    // another reason.
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    struct Case {
        char const* name;
        bool here;
        bool decoded;
    };
    for (Case const c : {Case{"through a reading process", false, false}, Case{"here", true, true}}) {
        SCOPED_TRACE(c.name);
        // Set before each read; the bytes stay the same, so only this switch can explain the
        // different results.
        ReadingProcess::setReadsHere(c.here);
        Gorvik::BoundedImage const read = Gorvik::readBoundedImage(png);
        EXPECT_EQ(!read.image.isNull(), c.decoded) << read.refusal.toStdString();
        if (c.decoded) {
            EXPECT_EQ(read.image.size(), picture.size());
            // The last pixel of 3 x 2; PNG is lossless, so the colour matches exactly.
            EXPECT_EQ(read.image.pixelColor(2, 1), QColor(10, 20, 30));
        }
    }
}

} // namespace
