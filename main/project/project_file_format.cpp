/*
 * Writes the 22-byte header in big-endian order: 4 bytes of magic, 2 of version, then the UUID's
 * 16 raw bytes without a length prefix.
 */
#include "project_file_format.h"

#include <QDataStream>
#include <QIODevice>
#include <QUuid>

namespace Halcyte {

bool writeProjectHeader(QIODevice& device, QUuid const& uuid)
{
    QDataStream stream(&device);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << projectFileMagic << projectFileVersion;
    QByteArray const bytes = uuid.toRfc4122();
    stream.writeRawData(bytes.constData(), bytes.size());
    return true;
}

} // namespace Halcyte
