#pragma once

#include <gorvik_core/software_version.h>

#include <QString>
#include <QtGlobal>

class QDataStream;

// The user header of every project database: the format of this record (1
// for every database the program creates), and the version and build
// revision of the software that wrote the header.
struct ArchiveMetaData
{
    qint32 version = 0;
    SoftwareVersion softwareVersion;
    QString buildRevision;

    // (1, the running software's version, its build revision).
    static ArchiveMetaData current();
};

// The version as a 32-bit integer, the version as the byte array of
// SoftwareVersion::byteArrayFromVersion, the revision as a QString. Reading
// takes the revision only when the version is not 0.
QDataStream& operator<<(QDataStream& stream, ArchiveMetaData const& data);
QDataStream& operator>>(QDataStream& stream, ArchiveMetaData& data);
