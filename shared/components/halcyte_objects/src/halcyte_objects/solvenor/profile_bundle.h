#pragma once

#include "common_metadata.h"

#include <QByteArray>
#include <QString>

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

    // Opens the device, unpacks the archive and reads both members. True
    // only when each step succeeds and the curve data is not empty; a
    // failing load may leave the metadata read so far. The reason for a
    // failure goes to *error when given.
    bool load(QIODevice& device, QString* error = nullptr);
    // Opens the device and writes the archive: "metadata.xml", then
    // "curves.dat". True when both were written and the archive finished.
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
