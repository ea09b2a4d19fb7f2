#include "archive_read_bounds.h"

#include <QByteArray>

#include <cstring>
#include <limits>

namespace {

QString bytesText(quint64 bytes)
{
    struct Unit {
        quint64 size;
        char const* name;
    };
    for (Unit const unit : {Unit{quint64(1) << 30, "GiB"}, Unit{quint64(1) << 20, "MiB"}, Unit{quint64(1) << 10, "KiB"}}) {
        if (bytes >= unit.size && bytes % unit.size == 0)
            return QStringLiteral("%1 %2").arg(bytes / unit.size).arg(QLatin1String(unit.name));
    }
    return QStringLiteral("%1 bytes").arg(bytes);
}

} // namespace

ArchiveReadBounds::ArchiveReadBounds(ArchiveReadLimits const& limits, quint64 knownArchiveSize)
    : m_limits(limits)
    , m_knownArchiveSize(knownArchiveSize)
{
}

QString ArchiveReadBounds::quotedName(QString const& name)
{
    QByteArray const bytes = name.toUtf8();
    return bytes.size() <= 40 ? name : QString::fromUtf8(bytes.left(40)) + QStringLiteral("...");
}

QString ArchiveReadBounds::sparseRefusal(QString const& name)
{
    return QStringLiteral("Refused entry '%1': it is a sparse file, which is not accepted").arg(quotedName(name));
}

bool ArchiveReadBounds::acceptLinkTarget(QString const& name, char const* target)
{
    int const most = m_limits.maxPathBytes;
    if (!target || most == 0 || ::strnlen(target, size_t(most) + 1) <= size_t(most))
        return true;
    m_refusal = QStringLiteral("Refused link '%1': its target is longer than %2 bytes").arg(name).arg(most);
    return false;
}

bool ArchiveReadBounds::acceptEntry(QString const& name, int depth, bool sparse, qint64 declaredSize)
{
    if (!countEntry(name))
        return false;
    if (m_limits.maxPathBytes != 0 && name.toUtf8().size() > m_limits.maxPathBytes) {
        m_refusal = QStringLiteral("Refused entry '%1': its path is longer than %2 bytes")
                        .arg(quotedName(name), QString::number(m_limits.maxPathBytes));
        return false;
    }
    if (m_limits.maxDepth != 0 && depth > m_limits.maxDepth) {
        m_refusal = QStringLiteral("Refused entry '%1': its path is more than %2 levels deep")
                        .arg(quotedName(name), QString::number(m_limits.maxDepth));
        return false;
    }
    // A sparse file declares a size that its archive does not hold: it
    // unpacks to any size from a few bytes, and no archive of ours has one.
    if (sparse) {
        m_refusal = sparseRefusal(name);
        return false;
    }
    return acceptDeclared(declaredSize);
}

bool ArchiveReadBounds::passEntry(QString const& name, qint64 declaredSize)
{
    return countEntry(name) && acceptDeclared(declaredSize);
}

bool ArchiveReadBounds::countEntry(QString const& name)
{
    m_entryName = name;
    ++m_entries;
    if (m_limits.maxEntries != 0 && m_entries > m_limits.maxEntries) {
        m_refusal = QStringLiteral("The archive holds more than %1 entries, the most that its reader accepts")
                        .arg(m_limits.maxEntries);
        return false;
    }
    return true;
}

bool ArchiveReadBounds::acceptDeclared(qint64 declaredSize)
{
    // What an entry declares is refused before anything of it is unpacked;
    // what it really holds is checked again as it is unpacked.
    if (declaredSize <= 0)
        return true;
    quint64 const total = m_unpacked + quint64(declaredSize);
    return !refuseBytes(total, m_knownArchiveSize, m_knownArchiveSize != 0, m_entryName);
}

bool ArchiveReadBounds::acceptBytes(quint64 bytes, quint64 storedRead)
{
    quint64 const total = m_unpacked + bytes;
    if (refuseBytes(total, m_knownArchiveSize != 0 ? m_knownArchiveSize : storedRead, true, m_entryName))
        return false;
    m_unpacked = total;
    return true;
}

bool ArchiveReadBounds::acceptStream(quint64 streamBytes, quint64 storedRead)
{
    // The data in the stream is counted already: only what the headers
    // hold beyond their bound counts besides, so that no byte counts twice
    // and an archive whose data is within the bounds is never refused for
    // its headers.
    quint64 const structure = streamStructureBound();
    quint64 const unpacked = streamBytes > structure ? streamBytes - structure : 0;
    if (unpacked <= m_unpacked)
        return true;
    // The headers read belong to an entry not yet known.
    return !refuseBytes(unpacked, m_knownArchiveSize != 0 ? m_knownArchiveSize : storedRead, true, QString());
}

quint64 ArchiveReadBounds::streamStructureBound() const
{
    // Per entry: its header block and the padding of its data to a whole
    // block; its name and its link's target, each as long as the path bound
    // allows (or as a system's path, with that bound off) in a header of its
    // own or a pax record, after a header block; and a header block and a
    // block of other pax records (times, owners).
    constexpr quint64 block = 512;
    constexpr quint64 unboundedPathBytes = 4096;
    quint64 const pathBytes = m_limits.maxPathBytes > 0 ? quint64(m_limits.maxPathBytes) : unboundedPathBytes;
    quint64 const nameBlocks = (pathBytes + 1 + block - 1) / block * block;
    quint64 const perEntry = 2 * block + 2 * (block + nameBlocks) + 2 * block;
    // The end of the archive: a record of 10240 bytes at most.
    constexpr quint64 end = 10240;
    return (m_entries + 1) * perEntry + end;
}

bool ArchiveReadBounds::refuseBytes(quint64 total, quint64 archiveSize, bool checkExpansion, QString const& entryName)
{
    // Past the last entry the refusal names no entry.
    QString const subject = entryName.isEmpty()
        ? QStringLiteral("The archive")
        : QStringLiteral("Refused entry '%1': the archive").arg(quotedName(entryName));
    if (m_limits.maxBytes != 0 && total > m_limits.maxBytes) {
        m_refusal = QStringLiteral("%1 unpacks to more than %2, the most that its reader accepts")
                        .arg(subject, bytesText(m_limits.maxBytes));
        return true;
    }
    if (checkExpansion && m_limits.maxExpansion != 0 && total > expansionBound(archiveSize)) {
        m_refusal = QStringLiteral("%1 unpacks to more than %2 times its own size (%3) and %4, the most that its "
                                   "reader accepts")
                        .arg(subject, QString::number(m_limits.maxExpansion), bytesText(archiveSize),
                             bytesText(ArchiveReadLimits::expansionAllowance));
        return true;
    }
    return false;
}

quint64 ArchiveReadBounds::expansionBound(quint64 archiveSize) const
{
    quint64 const most = std::numeric_limits<quint64>::max() - ArchiveReadLimits::expansionAllowance;
    quint64 const expanded
        = archiveSize > most / m_limits.maxExpansion ? most : archiveSize * m_limits.maxExpansion;
    return expanded + ArchiveReadLimits::expansionAllowance;
}
