#pragma once

#include <archive/object_base.h>

#include <QByteArray>
#include <QtGlobal>

class QString;

// The bytes of a stored frame's image file, as one zlib stream. It shares
// its ObjectId with the frame's FrameImageMetadata; saved with the project.
// The image is inflated only when asked for, never kept inflated.
class FrameImageData : public Archive::ObjectBase
{
public:
    // The largest image file accepted, before compression.
    static constexpr int maxUncompressedSize = 512 * 1024 * 1024;

    FrameImageData() = default;

    // The uncompressed size, then the compressed bytes. Loading refuses a
    // negative or oversized size and data that does not inflate to it.
    void load(InStream& in) override;
    // Saving a frame without compressed data throws: it is a programming error.
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    FrameImageData* clone() const override;

    static unsigned int _getClassTag() { return 326; }

    // One zlib stream of the bytes at the default level. Safe on any thread.
    static QByteArray compressImageData(QByteArray const& data);
    // The bytes of the zlib stream, which must inflate to exactly
    // originalSize bytes. On damaged data, a negative or implausible size,
    // a null byte array, with the reason in *error when given. Any thread.
    static QByteArray decompressImageData(int originalSize, QByteArray const& compressed, QString* error = nullptr);

    // The image file's bytes; null when the stored data is damaged.
    QByteArray imageData(QString* error = nullptr) const;

    // Ends the skipping of frame bytes while loading.
    static void stopLimitingLoading();

    qint32 uncompressedSize = 0;
    QByteArray compressedData;

    // 2 while frames are being loaded without their bytes: those are read
    // into unwantedData and dropped. Used on the database thread only.
    static qint32 loadLimitStatus;
    static QByteArray unwantedData;
};

// The type registry's factory: an empty frame, as a stored object.
void* createFrameImageData();
