#pragma once

#include "legacy_custom_test_pattern.h"

#include <halcyte_objects/gravisk/gravisk_targets.h>
#include <halcyte_objects/video/video_common.h>

#include <archive/object_base.h>

#include <gorvik_core/math/geometry.h>

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>
#include <variant>

// What a stored frame is and how the processor treats it: its name or
// origin, its image properties and its colour handling. It shares its
// ObjectId with the FrameImageData that holds the image bytes; saved with
// the project in the frame store.
class FrameImageMetadata : public Archive::ObjectBase
{
public:
    // The user's name, the number of an unnamed capture, or the custom test
    // pattern migrated from an old project.
    using Origin = std::variant<QString, unsigned int, LegacyCustomTestPattern>;

    FrameImageMetadata() = default;

    // Reads every older layout; see the .cpp for the steps by version.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    FrameImageMetadata* clone() const override;

    static unsigned int _getClassTag() { return 323; }

    // The stored name, "Capture <n>" or "Custom Test Pattern".
    QString frameName() const;

    // Whether a pixel format carries at least 10 bits per colour channel.
    static bool isFormatAtLeast10Bit(QImage::Format format);

    // The folder in which the image files named by projects of format
    // version 441 and older are looked up (the "resources" folder of the
    // project's working folder); empty, the default, opens none. The
    // application sets it while it loads and initialises a project.
    static void setLegacyImageFolder(QString const& folder);
    static QString legacyImageFolder();
    // The file inside the legacy image folder that a legacy image reference
    // names; empty when there is no folder or the reference is not a bare
    // file name (absolute paths, separators and ".." are refused).
    static QString legacyImagePath(QByteArray const& reference);

    Origin origin;
    // The image file format of the stored bytes, as the image reader names it.
    QByteArray format;
    QSize size{-1, -1};
    bool hasAlpha = false;
    bool atLeast10Bit = false;
    Gravisk::Targets nativeColourSpace;
    Gorvik::ScaleMode scalingMode = Gorvik::OneToOne;
    bool enableAlpha = true;
    HdrFormat hdrFormat = HdrFormat::Sdr;
    bool pqMaxCllOverride = false;
    qint32 pqMaxCll = 1000;
    Gravisk::Targets colourSpace;
    bool useNativeColourSpace = true;
    // Read from projects of format version 441 and older only; never saved.
    std::optional<QByteArray> legacyImageReference;
};

// The type registry's factory: the defaults, as a stored object.
void* createFrameImageMetadata();
