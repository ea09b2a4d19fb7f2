#pragma once

#include <commands/frames/frame_image.h>

#include <gorvik_gui/bounded_image.h>

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class FrameImageData;
class FrameImageMetadata;
class QByteArray;
class QFile;
class QFileInfo;

// The steps of importing image files into the frame store and exporting
// stored frames to files. Texts are translated as "QStandardItemModel".
// GUI thread unless said otherwise.
namespace FrameTransfer {

// Asks whether to import only the first `free` of `selected` files: true
// on Ok.
bool createTooManyFramesWarning(unsigned long selected, unsigned long free);

// One image file of an import as readImportedFile read it: what the
// reading process told of its image, not the pixels, which an import of
// many files would otherwise hold all at once. A plain value.
struct ImportedFile
{
    QString path;
    bool exists = false;
    bool opened = false;
    // Larger than a frame's image may be: not read.
    bool tooLarge = false;
    // The file's size and the digest of its bytes (FrameImage::digestOf),
    // which are not kept: the compressed copy below is.
    qint64 uncompressedSize = 0;
    QByteArray digest;
    // The reading process's read of the bytes, its image dropped once its
    // size and alpha are kept below.
    Gorvik::BoundedImage read;
    bool decoded = false;
    QSize size;
    bool hasAlpha = false;
    // The bytes compressed for the store; empty unless decoded.
    QByteArray compressed;
};

// Reads the file at path, decodes its bytes in a reading process and
// compresses them for the store: the whole of an import's work on one file,
// for a worker (any thread; it waits for the reading process, and asks
// cancelled as readBoundedImage does). No prompt: the window's thread tells
// the outcome (validateImageFile).
ImportedFile readImportedFile(QString const& path, std::function<bool()> const& cancelled = {});

// True when the file exists, opens for reading and decoded into a non-null
// image; otherwise tells the reason in a "Load error" prompt and returns
// false: an image the bounded reader refused is reported with its reason.
bool validateImageFile(QString const& path, QFile& file, Gorvik::BoundedImage const& read);
// As above for a file a worker read.
bool validateImageFile(ImportedFile const& file);

// The new frame of one imported file with the defaults of a new frame, as
// read decoded it (its bit depth is the one it decoded to): read is
// readBoundedImage's of bytes, which are not decoded again when the frame is
// stored. The bytes are compressed on a thread of the global pool while the
// GUI thread keeps processing events.
FrameImage createFrameImage(QFileInfo const& file, QByteArray const& bytes, Gorvik::BoundedImage const& read);
// The new frame of a file a worker read and validateImageFile accepted; its
// bytes are not decoded again when the frame is stored (decodedDigest).
FrameImage createFrameImage(ImportedFile const& file);

// index zero-padded to as many digits as capacity has, "-" and baseName.
QString buildFileName(unsigned int index, QString const& baseName, unsigned int capacity);
QString addFormat(QString const& name, QString format);

// The extension an exported frame is written with: its stored format, the
// one its reader told when the frame was stored or its project opened, when
// that is letters and digits only, else empty (the file is written without
// extension). The bytes are not looked at: the program never parses image
// bytes itself, and an export runs on the window's thread, which must not
// wait for a reader. A stored format is outside input and must never reach
// a path unchecked.
QString exportFormat(FrameImageMetadata const& metadata);
// The file name of an export, from a name and an export format.
QString exportFileName(QString const& name, QString const& format);

// Writes the bytes to folder/fileName through a save file, so that a failed
// write leaves an existing file as it was. The (file name, error text) of a
// failure, else nothing. Safe on any thread.
std::optional<std::pair<QString, QString>> writeFrameFile(QString const& folder, QString const& fileName,
                                                          QByteArray const& bytes);
// The stored frame's image file decompressed and written as writeFrameFile
// does; data that does not decompress is a failure with the reason and
// writes nothing, so an existing file is never replaced by an empty one.
// Safe on any thread.
std::optional<std::pair<QString, QString>> writeFrameData(QString const& folder, QString const& fileName,
                                                          FrameImageData const& data);

} // namespace FrameTransfer
