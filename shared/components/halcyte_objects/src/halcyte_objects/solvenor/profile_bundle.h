#pragma once

#include "common_metadata.h"

#include <QByteArray>
#include <QString>

class ProgressHandler;
class QIODevice;

namespace Solvenor {

class BundleHelper;

// A colour-uniformity profile as its "svp" file holds it: the description
// and the correction data, which this program keeps and passes on whole but
// never interprets. The file is a gzip-compressed tar of "metadata.xml" and
// "curves.dat". A plain value; loads and saves on the calling thread.
struct ProfileBundle {
    static QString const metadataMemberName;
    static QString const curveDataMemberName;

    // The most curve data a profile can hold, in bytes. A profile is for
    // one fixture type, whose receiver card drives at most the largest
    // card's pixels (1,048,576); each pixel's correction is at most a 4 x 4
    // matrix of 32-bit values over the four LED colours of an RGBF module.
    // That is 64 MiB, as much as the largest card's whole controller memory
    // holds: real profiles are well below it.
    static qint64 maximumCurveDataBytes();
    // The most bytes of "metadata.xml": a name, a note, a few short fields
    // and at most 256 operating modes.
    static qint64 maximumMetadataBytes();

    // Opens the device, unpacks the archive and reads both members. True
    // only when each step succeeds and the curve data is neither empty nor
    // above maximumCurveDataBytes(); a failing load may leave the metadata
    // read so far. The reason for a failure goes to *error when given. A
    // cancelled progress handler stops the load, which then fails.
    bool load(QIODevice& device, QString* error = nullptr, ProgressHandler* progress = nullptr);
    // Opens the device and writes the archive: "metadata.xml", then
    // "curves.dat". True when both were written and the archive finished.
    // A bundle that load() would refuse (no curve data, or curve data or
    // metadata above its bound) is refused with load()'s reason before the
    // device is opened, so that a file it would replace keeps its profile.
    bool save(QIODevice& device, QString* error = nullptr) const;

    // The "metadata.xml" member of an open bundle.
    bool loadMetadata(BundleHelper& helper, QString* error = nullptr);
    bool saveMetadata(BundleHelper& helper) const;
    // The metadata document on an open device.
    bool loadMetadata(QIODevice& device, QString* error = nullptr);
    bool saveMetadata(QIODevice& device) const;

    CommonMetadata metadata;
    QByteArray curveData;
};

bool operator==(ProfileBundle const& a, ProfileBundle const& b);
bool operator!=(ProfileBundle const& a, ProfileBundle const& b);

} // namespace Solvenor
