#pragma once

#include <archive/object_base.h>

#include <QImage>
#include <QRect>

#include <optional>

class QByteArray;

// Where a snapshot for a custom test pattern or a stored frame is taken
// from; the operations that ask for snapshots give the values (the frame
// store passes 1). 8 bits on the stream.
enum class SnapshotSource : quint8 {};

InStream& operator>>(InStream& in, SnapshotSource& value);
OutStream& operator<<(OutStream& out, SnapshotSource value);

// A still image of the incoming video (array 9, object 9): the client writes
// a request, the processor fills in the image, and the consumer of the
// change resets the object. One request at a time: further requests are
// ignored until it is answered and reset. Never saved in a project.
class VideoSnapshotState : public Archive::ObjectBase
{
public:
    enum RequestType : quint8 {
        NoRequest = 0,
        EyeDropper = 1,
        CustomTestPattern = 2,
        CanvasBackground = 3,
    };

    // How the image travels: JPEG, or TIFF for every other value.
    enum SnapshotFormat : quint32 {
        Tiff = 0,
        Jpeg = 1,
    };

    static unsigned int _getClassTag() { return 176; }

    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    VideoSnapshotState* clone() const override;

    void requestEyeDropperSnapshot(QRect const& a, QRect const& b);
    void requestCanvasBackground(QRect const& area);
    void requestCustomTestPattern(QRect const& area, SnapshotSource source, std::optional<int> frame);
    // Only while a request is pending; marks the image as its answer.
    void setSnapshot(QImage const& image, SnapshotFormat format);
    // Back to idle; the snapshot count is left to the caller.
    void reset();

    bool isRequestPending() const { return requestType != NoRequest; }

    static QByteArray getSuffix(SnapshotFormat format);
    // The image encoded by the format (TIFF at 16 bits per channel without
    // alpha); empty for a null image or when encoding fails.
    QByteArray saveImage() const;

    quint8 requestType = NoRequest;
    // The request type the present image answers.
    quint8 snapshotType = NoRequest;
    std::optional<SnapshotSource> snapshotSource;
    QRect areaA;
    QRect areaB{QPoint(-1, -1), QPoint(-1, -1)};
    QImage image;
    SnapshotFormat format = Tiff;
    quint32 snapshotCount = 1;
    // The frame-store slot a custom-frame snapshot is meant for.
    std::optional<qint32> frameIndex;
};
