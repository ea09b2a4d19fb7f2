/*
 * Carries image files into frames and frames back into files. On import, readImportedFile()
 * gathers everything about a file without prompting, validateImageFile() reports a failure from
 * those flags, and createFrameImage() builds the metadata and data objects from what was gathered.
 * On export, the name helpers build a numbered file name with a checked extension, and
 * writeFrameData() decompresses the bytes and passes them to writeFrameFile(). The write functions
 * return errors as values instead of prompting, so they can run on a worker.
 */
#include "frame_transfer.h"

#include <halcyte_objects/frame_store/frame_image_data.h>
#include <halcyte_objects/frame_store/frame_image_metadata.h>

#include <models/prompts/user_prompts.h>

#include <gorvik_gui/bounded_image.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStandardItemModel>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace FrameTransfer {

namespace {

// Compares against the ASCII ranges because QChar's own letter test also accepts other scripts.
// "png" passes; "p/g", "p.g" and an empty text do not, so a path separator or dot cannot get
// through.
bool isLettersAndDigits(QString const& text)
{
    if (text.isEmpty())
        return false;
    for (QChar const c : text) {
        bool const asciiLetterOrDigit = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                                        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                                        || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!asciiLetterOrDigit)
            return false;
    }
    return true;
}

// Format bytes read as text up to the first zero byte.
QString formatText(QByteArray const& format)
{
    // The bytes 'p', 'n', 'g', 0, 0 give end 3 and "png"; without a zero byte the whole array is
    // used.
    int const end = format.indexOf('\0');
    return QString::fromLatin1(end < 0 ? format : format.left(end));
}

bool frameTransferAccepts(QString const& path, bool exists, bool opened, bool decoded,
                          Gorvik::BoundedImage const& read, bool tooLarge = false)
{
    QString text;
    // The order matters: a file that fails an early step has the later flags false as well, so the
    // first failing step has to give the reason. An oversized file was opened but never decoded,
    // and would otherwise be reported as invalid image data.
    if (!exists)
        text = QStandardItemModel::tr("An image does not exist at location \"%1\"").arg(path);
    else if (!opened)
        text = QStandardItemModel::tr("Can't open image at location \"%1\"").arg(path);
    else if (tooLarge)
        text = QStandardItemModel::tr("The image at location \"%1\" is larger than a frame's image may be (%2 MB)")
                   .arg(path)
                   .arg(FrameImageData::maxUncompressedSize / (1024 * 1024));
    else if (!decoded && (read.notAnImage || read.refusal.isEmpty()))
        text = QStandardItemModel::tr("Invalid image data at location \"%1\"").arg(path);
    else if (!decoded)
        text = Gorvik::boundedImageRefusalText(path, read.refusal);
    // No reason was found, so the file is accepted without a prompt.
    if (text.isEmpty())
        return true;
    UserPrompts::current().critical(QStandardItemModel::tr("Load error"), text);
    return false;
}

// The new frame of bytes that read decoded to an image of the size and
// alpha given, compressed as given.
FrameImage frameTransferImage(QString const& fileName, qint64 uncompressedSize, QByteArray const& digest,
                              Gorvik::BoundedImage const& read, QSize const& size, bool hasAlpha,
                              QByteArray const& compressed)
{
    auto metadata = std::make_unique<FrameImageMetadata>();
    metadata->origin = fileName;
    // Kept as the reader told it; exportFormat() checks it before it becomes a file extension.
    metadata->format = read.fileFormat;
    metadata->size = size;
    metadata->hasAlpha = hasAlpha;
    metadata->atLeast10Bit = FrameImageMetadata::isFormatAtLeast10Bit(read.decodedFormat);
    metadata->nativeColourSpace = Gravisk::Targets();
    metadata->scalingMode = Gorvik::ScaleMode(0);
    // Alpha starts switched on exactly when the image has an alpha channel.
    metadata->enableAlpha = metadata->hasAlpha;
    metadata->hdrFormat = HdrFormat::Sdr;
    metadata->pqMaxCllOverride = false;
    metadata->pqMaxCll = 1000;
    metadata->colourSpace = Gravisk::Targets();
    metadata->useNativeColourSpace = true;

    auto data = std::make_unique<FrameImageData>();
    // The size of the image file's bytes before compression, not of the decoded pixels.
    // writeFrameData() uses it to tell an empty file from a failed decompression.
    data->uncompressedSize = uncompressedSize;
    data->compressedData = compressed;
    FrameImage frame(std::move(metadata), std::move(data));
    frame.decodedDigest = digest;
    return frame;
}

} // namespace

bool createTooManyFramesWarning(unsigned long selected, unsigned long free)
{
    UserPrompts::Prompt prompt;
    // The count passed to tr() picks the plural form; the first arg() fills both places of %1 and
    // the second fills %2.
    prompt.text = QStandardItemModel::tr("You only have space for %1 more frame(s) in the frame store. You have "
                                         "selected %2. Only the first %1 image(s) will be added to the frame store.",
                                         nullptr, int(free))
                      .arg(free)
                      .arg(selected);
    prompt.buttons = UserPrompts::Ok | UserPrompts::Cancel;
    prompt.overWindow = false;
    return UserPrompts::current().ask(prompt) == UserPrompts::Ok;
}

// Opens the file just to learn whether it can be read, and leaves it closed. It must be passed in
// closed, since QFile::open() fails on an open file and that would be reported as a file that
// can't be opened.
bool validateImageFile(QString const& path, QFile& file, Gorvik::BoundedImage const& read)
{
    bool const exists = file.exists();
    bool const opened = exists && file.open(QIODevice::ReadOnly);
    if (file.isOpen())
        file.close();
    return frameTransferAccepts(path, exists, opened, !read.image.isNull(), read);
}

bool validateImageFile(ImportedFile const& file)
{
    return frameTransferAccepts(file.path, file.exists, file.opened, file.decoded, file.read, file.tooLarge);
}

// Each early return leaves the remaining fields at their defaults, which validateImageFile() then
// reads as the reason for the failure.
ImportedFile readImportedFile(QString const& path, std::function<bool()> const& cancelled)
{
    ImportedFile imported;
    imported.path = path;
    QFile file(path);
    imported.exists = file.exists();
    imported.opened = imported.exists && file.open(QIODevice::ReadOnly);
    if (!imported.opened)
        return imported;
    // The store keeps no image larger than this: such a file is not read.
    imported.tooLarge = file.size() > qint64(FrameImageData::maxUncompressedSize);
    if (imported.tooLarge)
        return imported;
    QByteArray const bytes = file.readAll();
    file.close();
    imported.read = Gorvik::readBoundedImage(bytes, QByteArray(), Gorvik::maximumImageSide,
                                             Gorvik::ImageDepth::EightBits, cancelled);
    // Has to be worked out, like the size and alpha below, before the image is dropped; afterwards
    // the null image would look like a failed decode.
    imported.decoded = !imported.read.image.isNull();
    if (!imported.decoded)
        return imported;
    imported.size = imported.read.image.size();
    imported.hasAlpha = imported.read.image.hasAlphaChannel();
    imported.read.image = QImage();
    imported.uncompressedSize = bytes.size();
    // Taken, like the compressed copy, only for a file that decoded, so a refused file costs
    // neither.
    imported.digest = FrameImage::digestOf(bytes);
    imported.compressed = FrameImageData::compressImageData(bytes);
    return imported;
}

FrameImage createFrameImage(QFileInfo const& file, QByteArray const& bytes, Gorvik::BoundedImage const& read)
{
    // The task's own copy of the bytes; it touches nothing else.
    QByteArray const copy(bytes.constData(), bytes.size());
    QFuture<QByteArray> compressed = QtConcurrent::run(&FrameImageData::compressImageData, copy);
    // Sleeps between rounds so the wait does not take up a core, and processes events for up to
    // about 100 ms a round so the window stays alive. The result is fetched only once the task has
    // finished.
    while (!compressed.isFinished()) {
        QThread::msleep(10);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    return frameTransferImage(file.fileName(), bytes.size(), FrameImage::digestOf(bytes), read, read.image.size(),
                              read.image.hasAlphaChannel(), compressed.result());
}

FrameImage createFrameImage(ImportedFile const& file)
{
    return frameTransferImage(QFileInfo(file.path).fileName(), file.uncompressedSize, file.digest, file.read,
                              file.size, file.hasAlpha,
                              file.compressed);
}

QString buildFileName(unsigned int index, QString const& baseName, unsigned int capacity)
{
    // A capacity of 100 has 3 digits, so index 7 and "logo" give "007-logo", and the files sort by
    // name in frame order. A longer index is not cut.
    int const digits = QString::number(capacity).size();
    // The base name is appended after arg() has run, so a "%1" inside a frame's name stays as it
    // is.
    return QStringLiteral("%1").arg(index, digits, 10, QLatin1Char('0')) + QLatin1Char('-') + baseName;
}

QString addFormat(QString const& name, QString format)
{
    return name + QLatin1Char('.') + format;
}

QString exportFormat(FrameImageMetadata const& metadata)
{
    QString const stored = formatText(metadata.format);
    return isLettersAndDigits(stored) ? stored : QString();
}

QString exportFileName(QString const& name, QString const& format)
{
    // Without a format the name is left alone, so it does not end in a bare dot.
    return format.isEmpty() ? name : addFormat(name, format);
}

std::optional<std::pair<QString, QString>> writeFrameFile(QString const& folder, QString const& fileName,
                                                          QByteArray const& bytes)
{
    QSaveFile file(folder + QLatin1Char('/') + fileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    // Covers a failed open as well as a failed write, since the write is skipped when the open
    // fails.
    if (file.error() != QFileDevice::NoError) {
        // Read before the write is cancelled, so the text describes the original failure.
        QString const error = file.errorString();
        file.cancelWriting();
        return std::make_pair(fileName, error);
    }
    // The target is replaced only here, and this step can fail by itself, for example when the
    // finished file cannot be moved into place.
    if (!file.commit())
        return std::make_pair(fileName, file.errorString());
    return std::nullopt;
}

std::optional<std::pair<QString, QString>> writeFrameData(QString const& folder, QString const& fileName,
                                                          FrameImageData const& data)
{
    QString error;
    QByteArray const bytes = data.imageData(&error);
    // Null bytes are a failure only when the frame should have content; a frame with an
    // uncompressed size of 0 is written as an empty file.
    if (bytes.isNull() && data.uncompressedSize != 0)
        return std::make_pair(fileName, error);
    return writeFrameFile(folder, fileName, bytes);
}

} // namespace FrameTransfer
