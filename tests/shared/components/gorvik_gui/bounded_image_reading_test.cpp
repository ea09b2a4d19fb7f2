// The pixels a reading process hands back: the memory file is mapped only
// when it is sealed against changes, since the reading process keeps a
// descriptor of it and could otherwise shrink it under the program's mapping.
// A read whose reader stops answering ends, by the bound or by its cancel.

#include "stand_in_reader.h"

#include <gorvik_core/reading/reading_process.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/bounded_image_reading.h>
#include <gorvik_gui/prepared_image_reads.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QVector>

#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

QImage boundedImageReadingPicture()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 40, 200, 255));
    }
    return image;
}

QByteArray boundedImageReadingPng()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImage(16, 16, QImage::Format_RGB32).save(&buffer, "PNG");
    return bytes;
}

// Reads the bytes on this thread, or on one of its own that this one joins.
Gorvik::BoundedImage boundedImageReadingRead(QByteArray const& bytes, bool otherThread,
                                             std::function<bool()> const& cancelled = {})
{
    Gorvik::BoundedImage read;
    auto const run = [&] {
        read = Gorvik::readBoundedImage(bytes, QByteArray(), Gorvik::maximumImageSide, Gorvik::ImageDepth::EightBits,
                                        cancelled);
    };
    if (otherThread)
        std::thread(run).join();
    else
        run();
    return read;
}

QImage boundedImageReadingMapped(int fd, QImage const& image)
{
    return Gorvik::boundedImageFromMemoryFile(fd, image.width(), image.height(), int(image.format()),
                                              image.bytesPerLine(), QVector<QRgb>(), 100);
}

} // namespace

TEST(BoundedImageReading, PixelsAreMappedOnlyFromASealedMemoryFile)
{
    QImage const picture = boundedImageReadingPicture();
    char const* const bits = reinterpret_cast<char const*>(picture.constBits());
    qint64 const size = qint64(picture.bytesPerLine()) * picture.height();

    int const sealed = Gorvik::boundedImageMemoryFile("pixels", bits, size);
    ASSERT_GE(sealed, 0);
    // Neither side can take the pages away or change them.
    EXPECT_NE(::ftruncate(sealed, 0), 0);
    EXPECT_LT(::pwrite(sealed, "x", 1, 0), 0);
    QImage const mapped = boundedImageReadingMapped(sealed, picture);
    ::close(sealed);
    EXPECT_EQ(mapped, picture);

    struct Case {
        char const* name;
        int seals; // added after the pixels, -1 for a file that takes none
    };
    Case const cases[] = {
        {"no seals possible", -1},
        {"no seals", 0},
        {"shrinking left open", F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL},
        {"writing left open", F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        int const fd = ::memfd_create("pixels", MFD_CLOEXEC | (c.seals < 0 ? 0 : MFD_ALLOW_SEALING));
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, bits, size_t(size)), size);
        if (c.seals > 0) {
            ASSERT_EQ(::fcntl(fd, F_ADD_SEALS, c.seals), 0);
        }
        EXPECT_TRUE(boundedImageReadingMapped(fd, picture).isNull());
        ::close(fd);
    }
}

TEST(BoundedImageReading, AReaderThatStopsAnsweringEndsTheReadByTheBoundOrTheCancel)
{
    QByteArray const png = boundedImageReadingPng();
    for (bool const otherThread : {false, true}) {
        for (char const* reader : {"never_ready", "silent", "stops"}) {
            SCOPED_TRACE(std::string(reader) + (otherThread ? ", another thread" : ", calling thread"));
            StandInReader const standIn(reader, 300);
            Gorvik::BoundedImage const read = boundedImageReadingRead(png, otherThread);
            EXPECT_TRUE(read.image.isNull());
            EXPECT_FALSE(read.cancelled);
            EXPECT_EQ(read.refusal.toStdString(), "The image could not be decoded: its reader stopped answering.");
            ReadingProcess::endWaitingProcesses();
        }
        // At the product's bound, so that only the cancel ends the wait soon:
        // in the hand-over and in the read.
        for (char const* reader : {"never_ready", "silent"}) {
            SCOPED_TRACE(std::string(reader) + (otherThread ? ", cancelled, another thread" : ", cancelled"));
            StandInReader const standIn(reader);
            CancelFromAnotherThread cancel;
            Gorvik::BoundedImage const read = boundedImageReadingRead(png, otherThread, cancel.test());
            EXPECT_TRUE(read.image.isNull());
            EXPECT_TRUE(read.cancelled);
            EXPECT_TRUE(cancel.asked());
            ReadingProcess::endWaitingProcesses();
        }
    }
    // The reading program reads on.
    Gorvik::BoundedImage const read = boundedImageReadingRead(png, false);
    EXPECT_EQ(read.image.size(), QSize(16, 16)) << read.refusal.toStdString();
}

// A read made ahead is given for the same bytes and parameters, its refusal
// too, without a reader; other bytes or parameters, and anything once the
// store is cleared, are read.
TEST(BoundedImageReading, AReadMadeAheadIsGivenInsteadOfReadingAgain)
{
    QByteArray const png = boundedImageReadingPng();
    Gorvik::BoundedImage refused;
    refused.refusal = QStringLiteral("kept refusal");
    Gorvik::PreparedImageReads::keep(png, QByteArray(), Gorvik::maximumImageSide, Gorvik::ImageDepth::EightBits,
                                     refused);
    {
        // Any read that reaches a reader ends with its silence.
        StandInReader const standIn("silent", 300);
        EXPECT_EQ(boundedImageReadingRead(png, true).refusal.toStdString(), "kept refusal");
        Gorvik::BoundedImage const deeper = Gorvik::readBoundedImage(png, QByteArray(), Gorvik::maximumImageSide,
                                                                     Gorvik::ImageDepth::AsDecoded);
        EXPECT_EQ(deeper.refusal.toStdString(), "The image could not be decoded: its reader stopped answering.");
        ReadingProcess::endWaitingProcesses();
    }
    Gorvik::PreparedImageReads::clear();
    EXPECT_EQ(boundedImageReadingRead(png, false).image.size(), QSize(16, 16));
}
