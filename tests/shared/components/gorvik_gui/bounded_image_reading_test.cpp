// The pixels a reading process hands back: the memory file is mapped only
// when it is sealed against changes, since the reading process keeps a
// descriptor of it and could otherwise shrink it under the program's mapping;
// they are those the program's own decoding gives, for every format; and a
// read whose reader stops answering ends, by the bound or by its cancel.

#include "crafted_png.h"
#include "stand_in_reader.h"

#include <gorvik_core/reading/reading_process.h>
#include <gorvik_gui/bounded_image.h>
#include <gorvik_gui/bounded_image_reading.h>
#include <gorvik_gui/prepared_image_reads.h>
#include <gorvik_gui/program_fonts.h>
#include <os/logging.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QVector>

#include <chrono>
#include <condition_variable>
#include <mutex>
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

namespace {

// A GIF of four colours, its pixel data left uncompressed as LZW allows:
// a clear code before every two pixels keeps every code three bits wide.
QByteArray boundedImageReadingGif(int width, int height)
{
    QByteArray gif("GIF89a");
    auto const word = [&gif](int value) {
        gif.append(char(value & 0xff));
        gif.append(char(value >> 8));
    };
    word(width);
    word(height);
    gif.append(char(0xf1)); // a global table of four colours
    gif.append('\0');
    gif.append('\0');
    gif.append(QByteArray::fromHex("ff000000ff000000fffffff0"));
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append('\0');
    gif.append('\2'); // the least code size
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    auto const code = [&](int value) {
        bits |= quint32(value) << count;
        count += 3;
        while (count >= 8) {
            data.append(char(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < width * height; ++i) {
        if (i % 2 == 0)
            code(4);
        code(((i % width) / 3 + i / width) % 4);
    }
    code(5);
    if (count > 0)
        data.append(char(bits & 0xff));
    for (int at = 0; at < data.size(); at += 255) {
        QByteArray const block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append('\0');
    gif.append(';');
    return gif;
}

QImage boundedImageReadingPhoto()
{
    QImage image(96, 64, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 2, y * 3, (x * y) % 256, 128 + (x + y) % 128));
    }
    return image;
}

QByteArray boundedImageReadingEncoded(QImage const& image, char const* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes;
}

// Vector graphics with text of the program's fonts and of the system's,
// gradients and a picture embedded as data.
QByteArray boundedImageReadingSvg()
{
    QByteArray const png = boundedImageReadingEncoded(boundedImageReadingPhoto().scaled(24, 16), "png").toBase64();
    return QByteArray(R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )svg"
                      R"svg(width="240" height="120" viewBox="0 0 240 120">)svg"
                      R"svg(<defs><linearGradient id="across" x1="0" y1="0" x2="1" y2="1">)svg"
                      R"svg(<stop offset="0" stop-color="#0a3"/><stop offset="1" stop-color="#fc0"/>)svg"
                      R"svg(</linearGradient><radialGradient id="round"><stop offset="0" stop-color="#fff"/>)svg"
                      R"svg(<stop offset="1" stop-color="#00f" stop-opacity="0.2"/></radialGradient></defs>)svg"
                      R"svg(<rect width="240" height="120" fill="url(#across)"/>)svg"
                      R"svg(<circle cx="190" cy="60" r="40" fill="url(#round)"/>)svg"
                      R"svg(<image x="150" y="10" width="48" height="32" xlink:href="data:image/png;base64,)svg")
           + png
           + R"svg("/><text x="10" y="40" font-family="FreeSans" font-size="24" font-weight="bold">)svg"
             R"svg(Stage left</text><text x="10" y="90" font-family="sans-serif" font-size="18">)svg"
             R"svg(Row 12 &#x2013; Seat 4</text></svg>)svg";
}

} // namespace

TEST(BoundedImageReading, EveryFormatReadsInTheReaderAsInTheProgram)
{
    // The program's process has its fonts, as the reader has.
    Gorvik::loadProgramFonts();
    QImage const photo = boundedImageReadingPhoto();
    struct Case {
        char const* name;
        QByteArray bytes;
    };
    Case const cases[] = {
        {"PNG", boundedImageReadingEncoded(photo, "png")},
        {"JPEG", boundedImageReadingEncoded(photo.convertToFormat(QImage::Format_RGB32), "jpg")},
        {"TIFF", boundedImageReadingEncoded(photo, "tiff")},
        {"WebP", boundedImageReadingEncoded(photo, "webp")},
        {"BMP", boundedImageReadingEncoded(photo, "bmp")},
        {"GIF", boundedImageReadingGif(30, 20)},
        {"PPM", boundedImageReadingEncoded(photo.convertToFormat(QImage::Format_RGB32), "ppm")},
        {"icon", boundedImageReadingEncoded(photo.scaled(32, 32), "ico")},
        {"SVG with text, gradients and an embedded picture", boundedImageReadingSvg()},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        Gorvik::BoundedImage const here = Gorvik::readBoundedImageHere(c.bytes);
        ASSERT_FALSE(here.image.isNull()) << here.refusal.toStdString();
        Gorvik::BoundedImage const read = Gorvik::readBoundedImage(c.bytes);
        ASSERT_FALSE(read.image.isNull()) << read.refusal.toStdString();
        EXPECT_EQ(read.image.format(), here.image.format());
        EXPECT_EQ(read.image, here.image);
    }
    // The text is drawn: the SVG differs from itself without it.
    QByteArray withoutText = boundedImageReadingSvg();
    withoutText.replace("Stage left", "");
    EXPECT_NE(Gorvik::readBoundedImage(withoutText).image, Gorvik::readBoundedImageHere(boundedImageReadingSvg()).image);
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
