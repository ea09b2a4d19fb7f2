// The pixels a reading process hands back: the memory file is mapped only
// when it is sealed against changes, since the reading process keeps a
// descriptor of it and could otherwise shrink it under the program's mapping.

#include "crafted_png.h"

#include <gorvik_core/reading/reading_process.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/bounded_image_reading.h>
#include <os/logging.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QVector>

#include <chrono>
#include <condition_variable>
#include <mutex>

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
        if (c.seals > 0)
            ASSERT_EQ(::fcntl(fd, F_ADD_SEALS, c.seals), 0);
        EXPECT_TRUE(boundedImageReadingMapped(fd, picture).isNull());
        ::close(fd);
    }
}

namespace {

// The messages of the log, as they come.
struct BoundedImageReadingLog
{
    std::mutex lock;
    std::condition_variable logged;
    QByteArray text;

    static void take(unsigned int, long, char const* message, void* data)
    {
        auto* const log = static_cast<BoundedImageReadingLog*>(data);
        {
            std::lock_guard<std::mutex> const hold(log->lock);
            log->text += message;
        }
        log->logged.notify_all();
    }
};

} // namespace

// A long-running session's standard error is a file past the reading
// process's limit on files: what a decoder warns goes to the log, not there,
// and the image reads.
TEST(BoundedImageReading, AnImageWhoseDecoderWarnsReadsWhenTheProgramsStandardErrorIsPastTheFileLimit)
{
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // A text chunk whose checksum is wrong: the PNG library warns, drops the
    // chunk and reads on.
    QByteArray text = craftedPngChunk("tEXt", QByteArray("Comment\0hello", 13));
    text[text.size() - 1] = char(text.at(text.size() - 1) ^ 0x5a);
    png.insert(33, text);

    QTemporaryDir folder;
    QByteArray const path = QFile::encodeName(folder.path() + QStringLiteral("/session.log"));
    int const log = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(log, 0);
    ASSERT_EQ(::ftruncate(log, off_t(Gorvik::imageReadingLimits().fileBytes) + (off_t(16) << 20)), 0);
    BoundedImageReadingLog messages;
    Logging::installLogCallback(BoundedImageReadingLog::take, &messages);
    // Processes started from now on see the standard error of the session.
    ReadingProcess::endWaitingProcesses();
    int const standardError = ::dup(2);
    ASSERT_EQ(::dup2(log, 2), 2);
    Gorvik::BoundedImage const read = Gorvik::readBoundedImage(png);
    ::dup2(standardError, 2);
    ::close(standardError);
    ::close(log);
    EXPECT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    EXPECT_EQ(read.image.size(), QSize(64, 64));
    {
        std::unique_lock<std::mutex> hold(messages.lock);
        EXPECT_TRUE(messages.logged.wait_for(hold, std::chrono::seconds(10),
                                             [&] { return messages.text.contains("libpng warning"); }))
            << messages.text.toStdString();
    }
    Logging::removeLogCallback(BoundedImageReadingLog::take, &messages);
    ReadingProcess::endWaitingProcesses();
}
