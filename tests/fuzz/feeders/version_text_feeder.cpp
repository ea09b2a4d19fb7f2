#include "fuzz_feeders.h"

#include <gorvik_core/software_version.h>

#include <QByteArray>
#include <QString>

bool feedVersionText(std::uint8_t const* data, std::size_t size)
{
    QByteArray const bytes(reinterpret_cast<char const*>(data), int(size));
    QString const text = QString::fromUtf8(bytes);

    SoftwareVersion const parsed = SoftwareVersion::fromString(text);
    bool clean = true;
    if (parsed != SoftwareVersion()) {
        // A version read from text prints in its long form as text that reads back as it.
        clean = SoftwareVersion::fromString(parsed.toString(true)) == parsed;
    }
    parsed.toStdString(true);
    parsed.toString(text);
    SoftwareVersion const packed = SoftwareVersion::versionFromByteArray(bytes);
    packed.toString(text);
    return clean && SoftwareVersion::versionFromByteArray(SoftwareVersion::byteArrayFromVersion(packed)) == packed;
}
