#include "frame_image_metadata.h"

#include "frame_image_data.h"

#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <gorvik_core/io/stream_containers.h>
#include <gorvik_core/io/tag_registry.h>
#include <gorvik_core/io/tagged_value_stream.h>
#include <gorvik_gui/prepared_image_reads.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <stdexcept>

namespace {

TagFactoryRegistrar const s_frameImageMetadataFactory(FrameImageMetadata::_getClassTag(), &createFrameImageMetadata,
                                                      &typeid(Archive::ObjectBase));

QMutex s_folderMutex;
QString s_legacyImageFolder;

// The file a legacy image reference names, when it is a bare file name
// inside the folder; otherwise empty. A project file must not make us open
// files elsewhere, so absolute paths, separators and ".." are refused.
QString legacyImagePath(QByteArray const& reference, QString const& folder)
{
    if (folder.isEmpty())
        return QString();
    int const end = reference.indexOf('\0');
    QString const name = QString::fromLatin1(end < 0 ? reference : reference.left(end));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':'))
        || QDir::isAbsolutePath(name))
        return QString();
    return QDir(folder).filePath(name);
}

// Whether the image a legacy frame names is decoded at more than 8 bits a
// channel. A project's open reads the folder's images ahead, off the
// window's thread (PreparedImageReads), so that this load, which runs on it,
// finds what they are; any other load reads the image here. A file too large
// to become a frame's image (the migration leaves it where it is) is not
// read at all.
bool legacyImageIsAtLeast10Bit(QByteArray const& reference)
{
    QString const path = legacyImagePath(reference, FrameImageMetadata::legacyImageFolder());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > FrameImageData::maxUncompressedSize)
        return false;
    Gorvik::ImageReadFacts const read = Gorvik::PreparedImageReads::facts(file.readAll());
    return read.isImage && FrameImageMetadata::isFormatAtLeast10Bit(read.decodedFormat);
}

} // namespace

// Layout by format version v: origin; format (above 448); the legacy image
// reference (441 and older); size and alpha; the 10-bit flag (433 and newer,
// derived from the referenced image before); the native colour space (436
// and newer); scaling, alpha use, HDR format, the PQ fields and the chosen
// colour space (435 and newer); the native-colour-space flag (437 and newer).
void FrameImageMetadata::load(InStream& in)
{
    quint16 const v = in.version();
    in >> origin;
    if (v > 448)
        in >> format;
    else
        format = QByteArray();
    if (v <= 441) {
        QByteArray reference;
        in >> reference;
        legacyImageReference = reference;
    }
    in >> size >> hasAlpha;
    if (v >= 433) {
        in >> atLeast10Bit;
    } else {
        if (!legacyImageReference)
            throw std::runtime_error("Assert: 'legacyImageData' is FALSE");
        atLeast10Bit = legacyImageIsAtLeast10Bit(*legacyImageReference);
    }
    if (v >= 436)
        readTaggedValue(in, nativeColourSpace);
    if (v >= 435) {
        quint8 scaling = 0;
        quint8 hdr = 0;
        in >> scaling >> enableAlpha >> hdr >> pqMaxCllOverride >> pqMaxCll;
        scalingMode = Gorvik::ScaleMode(scaling);
        hdrFormat = HdrFormat(hdr);
        readTaggedValue(in, colourSpace);
    }
    if (v >= 437)
        in >> useNativeColourSpace;
}

void FrameImageMetadata::save(OutStream& out) const
{
    out << origin << format << size << hasAlpha << atLeast10Bit;
    writeTaggedValue(out, nativeColourSpace);
    out << quint8(scalingMode) << enableAlpha << quint8(hdrFormat) << pqMaxCllOverride << pqMaxCll;
    writeTaggedValue(out, colourSpace);
    out << useNativeColourSpace;
}

unsigned int FrameImageMetadata::getInstanceTag() const
{
    return _getClassTag();
}

FrameImageMetadata* FrameImageMetadata::clone() const
{
    return new FrameImageMetadata(*this);
}

QString FrameImageMetadata::frameName() const
{
    switch (origin.index()) {
    case 1:
        return QCoreApplication::translate("FrameImageMetadata", "Capture %1").arg(std::get<1>(origin));
    case 2:
        return QCoreApplication::translate("FrameImageMetadata", "Custom Test Pattern");
    default:
        return std::get<0>(origin);
    }
}

bool FrameImageMetadata::isFormatAtLeast10Bit(QImage::Format format)
{
    switch (format) {
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return true;
    default:
        return false;
    }
}

void FrameImageMetadata::setLegacyImageFolder(QString const& folder)
{
    QMutexLocker const lock(&s_folderMutex);
    s_legacyImageFolder = folder;
}

QString FrameImageMetadata::legacyImagePath(QByteArray const& reference)
{
    return ::legacyImagePath(reference, legacyImageFolder());
}

QString FrameImageMetadata::legacyImageFolder()
{
    QMutexLocker const lock(&s_folderMutex);
    return s_legacyImageFolder;
}

void* createFrameImageMetadata()
{
    return createAs<Archive::ObjectBase, FrameImageMetadata>();
}
