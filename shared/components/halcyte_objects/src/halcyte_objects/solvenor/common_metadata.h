#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <gorvik_core/software_version.h>

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <QtGlobal>

#include <map>

namespace Solvenor {

// The firmware that a colour-uniformity profile was made for: two versions
// and a revision number (65535 when unknown).
struct FirmwareVersionRecord {
    SoftwareVersion first;
    SoftwareVersion second;
    quint16 revision = 0xFFFF;
};

// The description of a colour-uniformity profile: what it is called, which
// fixture type and firmware it is for, the operating modes it lacks and when
// it was made. A plain value, carried by profile bundles and cached profiles.
struct CommonMetadata {
    QString name;
    QUuid id;
    FixTemplateKey fixtureType;
    FirmwareVersionRecord firmware;
    QString note;
    // Ordered by mode number.
    std::map<quint8, QString> operatingModes;
    QDateTime timestamp;
};

// Versions compare byte by byte, the id by its 16 bytes.
bool operator==(CommonMetadata const& a, CommonMetadata const& b);
bool operator!=(CommonMetadata const& a, CommonMetadata const& b);

} // namespace Solvenor
