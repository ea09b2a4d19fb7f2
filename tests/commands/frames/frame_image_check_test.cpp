#include <commands/frames/frame_image.h>

#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <gorvik_core/reading/reading_process.h>

#include <child_peak_memory.h>
#include <stand_in_reader.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace FrameImageCheckTestCases {

constexpr int largest = 8192;

// A grey JPEG of side x side pixels: a gradient, which at the largest size
// an image from outside may have compresses to a few hundred kilobytes and
// decodes to 64 MB.
QByteArray greyJpeg(int side)
{
    QImage image(side, side, QImage::Format_Grayscale8);
    for (int y = 0; y < side; ++y) {
        uchar* const row = image.scanLine(y);
        for (int x = 0; x < side; ++x)
            row[x] = uchar(((x + y) / 64) & 0xFF);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(85);
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

FrameImage jpegFrame(QByteArray const& bytes)
{
    auto metadata = std::make_unique<FrameImageMetadata>();
    metadata->origin = QStringLiteral("Grey.jpg");
    metadata->format = "jpeg";
    auto data = std::make_unique<FrameImageData>();
    data->uncompressedSize = bytes.size();
    data->compressedData = FrameImageData::compressImageData(bytes);
    return FrameImage(std::move(metadata), std::move(data));
}

// How far checking the frame raises the resident memory of a process that
// does nothing else, or -1 when it cannot be measured.
qint64 checkPeak(FrameImage const& frame, QByteArray& answer)
{
    ChildPeakMemory const child = ChildPeakMemory::run([&frame] {
        QString error;
        bool const whole = frame.checkImage(&error);
        ReadingProcess::endWaitingProcesses();
        return whole ? QByteArray("whole") : error.toUtf8();
    });
    answer = child.exited ? child.answer : QByteArray("no answer");
    return child.measured ? child.peakGrowth : -1;
}

// The frame import's check of the image's bytes decodes them in a reading
// process: checking the largest image raises the program's own memory by
// far less than the decoded image, which it never holds, beyond what
// checking a tiny one does (starting a reading process and talking to it).
TEST(FrameImageCheckTest, AFrameIsCheckedWithoutDecodingItInTheProgram)
{
    QByteArray const jpeg = greyJpeg(largest);
    ASSERT_LT(jpeg.size(), 1024 * 1024);
    FrameImage const large = jpegFrame(jpeg);
    FrameImage const tiny = jpegFrame(greyJpeg(64));
    // The reading processes that wait for reads are this process's, not a
    // child's to take.
    ReadingProcess::endWaitingProcesses();
    QByteArray answer;
    qint64 const tinyPeak = checkPeak(tiny, answer);
    EXPECT_EQ(answer, QByteArray("whole"));
    qint64 const largePeak = checkPeak(large, answer);
    EXPECT_EQ(answer, QByteArray("whole"));
    qint64 const decoded = qint64(largest) * largest;
    if (tinyPeak >= 0 && largePeak >= 0) {
        EXPECT_LT(largePeak - tinyPeak, decoded / 16) << largePeak << " bytes against " << tinyPeak;
    }
}

// Bytes that a reading process decoded already (an imported file's) are not
// decoded again: with every read going to a reader that answers nothing, a
// frame of those bytes is whole at once, while one from elsewhere, or whose
// bytes are not those, is still read, and refused when its reader is ended.
TEST(FrameImageCheckTest, BytesDecodedAlreadyAreNotReadAgain)
{
    QByteArray const jpeg = greyJpeg(64);
    struct Case {
        char const* name;
        QByteArray decoded;
        bool whole;
    };
    Case const cases[] = {
        {"decoded already", FrameImage::digestOf(jpeg), true},
        {"from elsewhere", QByteArray(), false},
        {"other bytes decoded", FrameImage::digestOf(greyJpeg(32)), false},
    };
    StandInReader const standIn("silent_images", 1000);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FrameImage frame = jpegFrame(jpeg);
        frame.decodedDigest = c.decoded;
        QString error;
        EXPECT_EQ(frame.checkImage(&error), c.whole) << error.toStdString();
    }
}

} // namespace FrameImageCheckTestCases
