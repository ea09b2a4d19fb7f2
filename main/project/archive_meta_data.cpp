#include "archive_meta_data.h"

#include <QByteArray>
#include <QDataStream>

ArchiveMetaData ArchiveMetaData::current()
{
    ArchiveMetaData data;
    data.version = 1;
    data.softwareVersion = SoftwareVersion::currentVersion;
    data.buildRevision = SoftwareVersion::getBuildRevision();
    return data;
}

QDataStream& operator<<(QDataStream& stream, ArchiveMetaData const& data)
{
    stream << data.version << SoftwareVersion::byteArrayFromVersion(data.softwareVersion) << data.buildRevision;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, ArchiveMetaData& data)
{
    QByteArray version;
    stream >> data.version >> version;
    data.softwareVersion = SoftwareVersion::versionFromByteArray(version);
    if (data.version != 0)
        stream >> data.buildRevision;
    else
        data.buildRevision.clear();
    return stream;
}
