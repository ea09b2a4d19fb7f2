/*
 * Checks the file name derived from arbitrary metadata bytes: not empty, no leading dot, at most
 * 204 UTF-16 units, ending in .zip in either letter case, and free of control and reserved
 * characters.
 */
#include "fuzz_feeders.h"

#include <main/remote_incoming_files.h>

#include <QByteArray>
#include <QString>

bool feedStatusArchiveName(std::uint8_t const* data, std::size_t size)
{
    QByteArray const metadata(reinterpret_cast<char const*>(data), int(size));
    QString const name = RemoteIncomingFiles::suggestedStatusFileName(metadata);
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.size() > 204
        || !name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive))
        return false;
    for (QChar const c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\<>:\"|?*").contains(c))
            return false;
    }
    return true;
}
