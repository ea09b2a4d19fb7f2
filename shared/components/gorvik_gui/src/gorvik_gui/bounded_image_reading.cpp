#include "bounded_image_reading.h"

#include "bounded_image.h"
#include "prepared_image_reads.h"
#include "told_colour_space.h"

#include <gorvik_core/reading/reading_channel.h>
#include <gorvik_core/reading/reading_confinement.h>
#include <gorvik_core/reading/reading_journal.h>
#include <gorvik_core/reading/reading_payload.h>
#include <gorvik_core/reading/reading_process.h>
#include <gorvik_core/reading/reading_service.h>
#include <gorvik_core/window_thread_reads.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QColorSpace>
#include <QDataStream>
#include <QMap>
#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>

#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Gorvik {

namespace {

// What an image at the bound needs: its pixels (a 16-bit one narrowed
// where it stands), the coefficients a JPEG's decoder keeps beside them for
// an image of several scans, and a decoder's working memory.
constexpr quint64 imageReadingMemory
    = quint64(maximumImagePixels) * 4 + quint64(maximumImageDecoderBytes) + quint64(64) * 1024 * 1024;
constexpr quint32 imageReadingSeconds = 60;
constexpr qint64 imageReadingMetadataBytes = qint64(4) * 1024 * 1024;
// A file format's name, as the image readers give it, is a few letters.
constexpr int imageReadingMostFormatName = 32;
// A decoding's words on why it refused an image.
constexpr qint64 imageReadingRefusalCharacters = 64 * 1024;

// Whether a decoder said, while decoding, that it could not have the
// memory it asked for: the decoders tell it in their warnings, where the
// allocation's error number is long gone.
bool imageReadingMemoryWarned = false;
// Whether a decoder said that the data ended before the image did: the
// JPEG decoder fills the rows it never got with grey and gives the image
// as read, saying so in a warning only ("Corrupt JPEG data: premature end
// of data segment", "Premature end of JPEG file").
bool imageReadingEndedEarly = false;
QtMessageHandler imageReadingEarlierHandler = nullptr;

void imageReadingWatchWarnings(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    static QRegularExpression const memory(QStringLiteral("memory|cannot allocate"),
                                           QRegularExpression::CaseInsensitiveOption);
    static QRegularExpression const endedEarly(QStringLiteral("premature end"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (memory.match(message).hasMatch())
        imageReadingMemoryWarned = true;
    if (endedEarly.match(message).hasMatch())
        imageReadingEndedEarly = true;
    if (imageReadingEarlierHandler)
        imageReadingEarlierHandler(type, context, message);
}

// What a memory file handed to the other process is sealed with: neither
// side can change its size or its bytes once they are written, so a
// mapping of it never faults on pages taken away (SIGBUS) and the pixels
// stay those that were checked.
constexpr int imageReadingSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;

// Writes the bytes into the memory file and seals it; false, with errno,
// when it could not.
bool boundedImageFill(int fd, char const* data, qint64 size)
{
    while (size > 0) {
        ssize_t const written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return ::fcntl(fd, F_ADD_SEALS, imageReadingSeals) == 0;
}

} // namespace

int boundedImageMemoryFile(char const* name, char const* data, qint64 size)
{
    int const fd = ::memfd_create(name, MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd >= 0 && !boundedImageFill(fd, data, size)) {
        int const error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

namespace {

struct BoundedImageMapping
{
    void* address;
    size_t length;
};

void boundedImageUnmap(void* info)
{
    auto* const mapping = static_cast<BoundedImageMapping*>(info);
    ::munmap(mapping->address, mapping->length);
    delete mapping;
}

// The memory file the pixels are handed over in: the one the read's process
// made before it was confined, after which it makes no memory file (none
// but this one, within the read's file size limit), and sized as the decoder asks
// for the pixels' memory, so that what is handed over is what was decoded,
// with no copy; mapped shared, and counted against the read's memory limit
// as the decoder's own memory would be. Its pages are made by a thread of its
// own while the decoder works, ahead of the rows it writes, rather than one
// fault at a time as it first writes each: making a memory file's pages
// costs about a fifth of a decoding's time. The thread touches the mapping
// only, and is joined before the mapping goes.
class ImageReadingPixels
{
public:
    ImageReadingPixels()
        : m_fd(ReadingService::takeAnswerFile())
    {
    }
    ~ImageReadingPixels()
    {
        unmap();
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ImageReadingPixels(ImageReadingPixels const&) = delete;
    ImageReadingPixels& operator=(ImageReadingPixels const&) = delete;

    // Whether there is a file to hand the pixels over in.
    bool made() const { return m_fd >= 0; }

    // Memory for the pixels' length, at most once; null when there is none
    // (the decoder then allocates its own).
    uchar* memory(qint64 length)
    {
        if (m_fd < 0 || m_asked || length <= 0 || length > maximumImagePixels * 4)
            return nullptr;
        m_asked = true;
        void* const address = ::ftruncate(m_fd, length) == 0 && ReadingService::countSharedMemory(quint64(length))
                                  ? ::mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0)
                                  : MAP_FAILED;
        if (address == MAP_FAILED) {
            ::ftruncate(m_fd, 0);
            return nullptr;
        }
        m_address = address;
        m_length = length;
        // On a stack of its own size, not the process's, which would count
        // against the read's memory limit. Pages it could not make are made
        // as the decoder writes them.
        pthread_attr_t attributes;
        m_making = ::pthread_attr_init(&attributes) == 0 && ::pthread_attr_setstacksize(&attributes, pagesStack) == 0
                   && ::pthread_create(&m_maker, &attributes, &ImageReadingPixels::makePages, this) == 0;
        ::pthread_attr_destroy(&attributes);
        return static_cast<uchar*>(address);
    }

    // Whether the image's pixels are the file's, whole.
    bool holds(QImage const& image) const
    {
        return m_address && image.constBits() == m_address && qint64(image.bytesPerLine()) * image.height() == m_length;
    }

    // The file, sealed, for the other process; the mapping is gone (a
    // writable one would keep the seal from taking), so no image may
    // refer to it any longer. -1 when it could not be sealed.
    int release()
    {
        unmap();
        int const fd = m_fd;
        m_fd = -1;
        if (fd >= 0 && ::fcntl(fd, F_ADD_SEALS, imageReadingSeals) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // The file, holding a copy of the bytes and sealed, for the other
    // process: for pixels the decoder did not decode into the file. -1,
    // with errno, when it could not be written.
    int releaseCopy(char const* data, qint64 size)
    {
        unmap();
        int const fd = m_fd;
        m_fd = -1;
        if (fd >= 0 && (::ftruncate(fd, 0) != 0 || !boundedImageFill(fd, data, size))) {
            int const error = errno;
            ::close(fd);
            errno = error;
            return -1;
        }
        return fd;
    }

private:
    static constexpr size_t pagesStack = 256 * 1024;

    // Makes the mapping's pages, first ones first, as the decoder writes
    // its rows.
    static void* makePages(void* self)
    {
        auto const* const pixels = static_cast<ImageReadingPixels const*>(self);
        constexpr qint64 step = qint64(1) << 20;
        for (qint64 done = 0; done < pixels->m_length; done += step) {
            if (::madvise(static_cast<char*>(pixels->m_address) + done,
                          size_t(std::min(step, pixels->m_length - done)), MADV_POPULATE_WRITE)
                != 0)
                break;
        }
        return nullptr;
    }

    void unmap()
    {
        if (m_making)
            ::pthread_join(m_maker, nullptr);
        m_making = false;
        if (m_address)
            ::munmap(m_address, size_t(m_length));
        m_address = nullptr;
    }

    int m_fd = -1;
    bool m_asked = false;
    void* m_address = nullptr;
    qint64 m_length = 0;
    pthread_t m_maker{};
    bool m_making = false;
};

} // namespace

QImage boundedImageFromMemoryFile(int fd, int width, int height, int format, qint64 bytesPerLine,
                                  QVector<QRgb> const& colours, int maximumSide)
{
    if (width <= 0 || height <= 0 || width > maximumSide || height > maximumSide || format <= QImage::Format_Invalid
        || format >= QImage::NImageFormats || colours.size() > 256)
        return QImage();
    auto const imageFormat = static_cast<QImage::Format>(format);
    qint64 const bits = QImage::toPixelFormat(imageFormat).bitsPerPixel();
    if (bits <= 0 || bytesPerLine % 4 != 0 || bytesPerLine < (qint64(width) * bits + 7) / 8
        || bytesPerLine > std::numeric_limits<int>::max())
        return QImage();
    // The pixels within the bound that decoding was asked to keep (as many
    // bytes as maximumImagePixels pixels of four take), and rows no longer
    // than that count allows: a decoded image's rows are padded to four
    // bytes, which a pixel counted at four bytes at least always covers.
    qint64 const bound = decodedImageBytes(QSize(width, height), imageFormat);
    qint64 const length = bytesPerLine * height;
    if (bound > maximumImagePixels * 4 || length > bound)
        return QImage();
    // The reading process keeps its own descriptor of the file: unsealed, it
    // could shrink the file under the mapping.
    int const seals = ::fcntl(fd, F_GET_SEALS);
    if (seals < 0 || (seals & imageReadingSeals) != imageReadingSeals)
        return QImage();
    // A file of the pixels' length exactly, as the reading process writes
    // it; only that much is mapped.
    struct stat file{};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size != length)
        return QImage();
    void* const address = ::mmap(nullptr, size_t(length), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (address == MAP_FAILED)
        return QImage();
    QImage image(static_cast<uchar*>(address), width, height, int(bytesPerLine), imageFormat, boundedImageUnmap,
                 new BoundedImageMapping{address, size_t(length)});
    if (!colours.isEmpty())
        image.setColorTable(colours);
    return image;
}

bool boundedImageFromResult(ReadingMessage const& answer, int maximumSide, BoundedImage& result, QString& cause)
{
    result = BoundedImage();
    if (answer.type != ReadingMessage::Result) {
        cause = QStringLiteral("a message of a kind an image read has none of (%1)").arg(answer.type);
        return false;
    }
    ReadingPayload reply(answer.payload);
    bool hasImage = false;
    qint32 decodedFormat = 0;
    QString refusal;
    bool notAnImage = false;
    if (!reply.readString(refusal, imageReadingRefusalCharacters) || !reply.read(notAnImage)
        || !reply.read(decodedFormat) || !reply.read(hasImage)) {
        cause = QStringLiteral("a result that is not one: %1").arg(reply.cause());
        return false;
    }
    if (!hasImage) {
        QByteArray fileFormat;
        if (!reply.readBytes(fileFormat, imageReadingMostFormatName) || !reply.atEnd() || answer.fd >= 0) {
            cause = answer.fd >= 0 ? QStringLiteral("a descriptor with a result that has no image")
                                   : QStringLiteral("a result that is not one: %1").arg(reply.cause());
            return false;
        }
        result.refusal = refusal;
        result.notAnImage = notAnImage;
        result.fileFormat = fileFormat;
        return true;
    }
    qint32 width = 0;
    qint32 height = 0;
    qint32 imageFormat = 0;
    qint64 bytesPerLine = 0;
    quint32 colourCount = 0;
    QVector<QRgb> colours;
    bool whole = reply.read(width) && reply.read(height) && reply.read(imageFormat) && reply.read(bytesPerLine)
                 && reply.readCount(colourCount, 256, qint64(sizeof(QRgb)));
    if (whole) {
        colours.resize(int(colourCount));
        for (QRgb& colour : colours)
            whole = whole && reply.read(colour);
    }
    qint32 dotsX = 0;
    qint32 dotsY = 0;
    quint32 textCount = 0;
    whole = whole && reply.read(dotsX) && reply.read(dotsY)
            && reply.readCount(textCount, std::numeric_limits<quint32>::max(), 8);
    // The texts within what the reading process sends of them.
    QMap<QString, QString> texts;
    qint64 textBytes = 0;
    for (quint32 i = 0; whole && i < textCount; ++i) {
        QString key;
        QString value;
        whole = reply.readString(key, imageReadingMetadataBytes / 2)
                && reply.readString(value, imageReadingMetadataBytes / 2);
        textBytes += (key.size() + value.size()) * 2;
        if (whole && textBytes > imageReadingMetadataBytes)
            whole = reply.fail(QStringLiteral("texts past %1 bytes").arg(imageReadingMetadataBytes));
        if (whole)
            texts.insert(key, value);
    }
    // The colour space by name: a profile's bytes are the reading
    // process's to parse.
    QColorSpace colourSpace;
    QByteArray fileFormat;
    whole = whole && readToldColourSpace(reply, colourSpace)
            && reply.readBytes(fileFormat, imageReadingMostFormatName) && reply.atEnd();
    if (!whole) {
        cause = QStringLiteral("a result that is not one: %1").arg(reply.cause());
        return false;
    }
    if (answer.fd < 0) {
        cause = QStringLiteral("an image without its pixels");
        return false;
    }
    result.image
        = boundedImageFromMemoryFile(answer.fd, width, height, imageFormat, bytesPerLine, colours, maximumSide);
    if (result.image.isNull()) {
        cause = QStringLiteral("pixels that are not those of an image within the bounds asked for");
        return false;
    }
    result.fileFormat = fileFormat;
    result.image.setDotsPerMeterX(dotsX);
    result.image.setDotsPerMeterY(dotsY);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        result.image.setText(it.key(), it.value());
    if (colourSpace.isValid())
        result.image.setColorSpace(colourSpace);
    if (decodedFormat > QImage::Format_Invalid && decodedFormat < QImage::NImageFormats)
        result.decodedFormat = static_cast<QImage::Format>(decodedFormat);
    return true;
}

void writeBoundedImageResult(QDataStream& reply, BoundedImage const& read)
{
    bool const hasImage = !read.image.isNull();
    reply << read.refusal << read.notAnImage << qint32(read.decodedFormat) << hasImage;
    if (hasImage) {
        QImage const& image = read.image;
        // The texts come along while they fit a message beside the rest; a
        // file's metadata is never that large.
        QMap<QString, QString> texts;
        qint64 textBytes = 0;
        for (QString const& key : image.textKeys()) {
            QString const value = image.text(key);
            textBytes += (key.size() + value.size()) * 2;
            if (textBytes > imageReadingMetadataBytes)
                break;
            texts.insert(key, value);
        }
        reply << qint32(image.width()) << qint32(image.height()) << qint32(image.format())
              << qint64(image.bytesPerLine()) << image.colorTable() << qint32(image.dotsPerMeterX())
              << qint32(image.dotsPerMeterY()) << texts;
        writeToldColourSpace(reply, image.colorSpace());
    }
    reply << read.fileFormat;
}

ReadingLimits imageReadingLimits()
{
    return ReadingLimits{imageReadingMemory, imageReadingSeconds,
                         quint64(maximumImagePixels) * 4 + quint64(64) * 1024};
}

BoundedImage readBoundedImage(QByteArray const& bytes, QByteArray const& format, int maximumSide, ImageDepth depth,
                              std::function<bool()> const& cancelled)
{
    BoundedImage result;
    if (bytes.isEmpty()) {
        result.refusal = QCoreApplication::translate("Gorvik::BoundedImage", "The image is empty.");
        result.notAnImage = true;
        return result;
    }
    if (ReadingProcess::readsHere())
        return readBoundedImageHere(bytes, format, maximumSide, depth);
    WindowThreadReads::check("an image");
    if (PreparedImageReads::find(bytes, format, maximumSide, depth, result))
        return result;
    ReadingLimits const limits = imageReadingLimits();
    ReadingEnd failure;
    ReadingMessage request;
    request.type = ReadingMessage::Request;
    QDataStream stream(&request.payload, QIODevice::WriteOnly);
    ReadingService::writeRequest(stream, ReadingService::ImageKind, limits);
    stream << format << qint32(maximumSide) << qint32(depth) << qint64(bytes.size());
    request.fd = boundedImageMemoryFile("image", bytes.constData(), bytes.size());
    std::unique_ptr<ReadingProcess> const process
        = request.fd >= 0 ? ReadingProcess::start(request, failure, cancelled) : nullptr;
    if (request.fd < 0) {
        failure.detail = QString::fromLocal8Bit(std::strerror(errno));
    } else {
        ::close(request.fd);
    }
    if (process) {
        ReadingMessage answer;
        if (process->receive(answer, cancelled) == ReadingChannel::Received::Message) {
            // The answer is outside input: read within the request's
            // bounds, and one that is not what a decoding gives ends the
            // read, the process killed.
            QString cause;
            bool const taken = boundedImageFromResult(answer, maximumSide, result, cause);
            if (answer.fd >= 0)
                ::close(answer.fd);
            if (taken)
                return result;
            process->kill();
            failure = process->end();
            failure.cause = ReadingEnd::Misbehaved;
            failure.detail = cause;
        } else {
            if (answer.fd >= 0)
                ::close(answer.fd);
            failure = process->end();
        }
    }
    result = BoundedImage();
    result.refusal = failure.text(ReadingEnd::Subject::Image, limits);
    result.cancelled = failure.cause == ReadingEnd::Cancelled;
    return result;
}

int serveBoundedImageRead(ReadingChannel& channel, QDataStream& request, int fd)
{
    QByteArray format;
    qint32 maximumSide = 0;
    qint32 depth = 0;
    qint64 size = 0;
    request >> format >> maximumSide >> depth >> size;
    struct stat file{};
    if (request.status() != QDataStream::Ok || fd < 0 || ::fstat(fd, &file) != 0 || file.st_size != size || size <= 0
        || size > std::numeric_limits<int>::max())
        return 2;
    // An image's read makes and writes no file: its input and its pixels
    // are memory files. The waiting process is told so before the first
    // byte is decoded, and then takes no record of anything made.
    ReadingJournal::fixDestination(QString());
    // Its input is mapped, and the file its pixels go in made, before its
    // confinement, which counts the read's memory from them.
    void* const mapped = ::mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
        return 2;
    ImageReadingPixels pixels;
    QString confinement;
    int const unconfined = !pixels.made()                                                 ? 6
                           : !ReadingConfinement::confineFiles(QString(), confinement, size) ? 5
                                                                                             : 0;
    if (unconfined != 0) {
        ::munmap(mapped, size_t(size));
        return unconfined;
    }
    // Unmapped once the answer is sent: the input's pages, the last hold on
    // them, are given back after the answer, not before it.
    std::unique_ptr<void, std::function<void(void*)>> const input(
        mapped, [size](void* address) { ::munmap(address, size_t(size)); });
    // A decoder that cannot have the memory it asks for fails as for damage;
    // the allocation's error, or the decoder's word, tells the two apart.
    errno = 0;
    imageReadingMemoryWarned = false;
    imageReadingEndedEarly = false;
    imageReadingEarlierHandler = qInstallMessageHandler(imageReadingWatchWarnings);
    BoundedImage read = readBoundedImageHere(QByteArray::fromRawData(static_cast<char const*>(mapped), int(size)),
                                             format, maximumSide, static_cast<ImageDepth>(depth),
                                             [&pixels](qint64 length) { return pixels.memory(length); });
    bool const outOfMemory
        = read.image.isNull() && !read.notAnImage && (errno == ENOMEM || imageReadingMemoryWarned);
    qInstallMessageHandler(imageReadingEarlierHandler);
    if (outOfMemory)
        throw std::bad_alloc();
    // An image whose data ended early is refused as a cut PNG is, not
    // shown with what its decoder made up for the rest.
    if (!read.image.isNull() && imageReadingEndedEarly) {
        QByteArray const fileFormat = read.fileFormat;
        read = BoundedImage();
        read.refusal
            = QCoreApplication::translate("Gorvik::BoundedImage", "The image data is damaged: it ends early.");
        read.fileFormat = fileFormat;
    }

    // The program is told a colour space by name, never a profile to parse.
    if (!read.image.isNull())
        makeColourSpaceTellable(read.image);

    ReadingMessage result;
    result.type = ReadingMessage::Result;
    QDataStream reply(&result.payload, QIODevice::WriteOnly);
    writeBoundedImageResult(reply, read);
    if (!read.image.isNull()) {
        QImage const& image = read.image;
        if (pixels.holds(image)) {
            read.image = QImage();
            result.fd = pixels.release();
        } else {
            result.fd = pixels.releaseCopy(reinterpret_cast<char const*>(image.constBits()),
                                           qint64(image.bytesPerLine()) * image.height());
        }
        if (result.fd < 0) {
            if (errno == ENOMEM)
                throw std::bad_alloc();
            return 6;
        }
    }
    bool const sent = channel.send(result);
    if (result.fd >= 0)
        ::close(result.fd);
    return sent ? 0 : 7;
}

} // namespace Gorvik
