#include "extraction_recovery.h"

#include <gorvik_core/reading/reading_end.h>
#include <gorvik_core/reading/reading_message.h>
#include <gorvik_core/reading/reading_payload.h>

#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a temporary file's name adds to the path of its folder
// (".extracting-<process>-<count>").
constexpr int extractionTemporaryNameBytes = 64;
// The longest name a folder holds on the systems the program runs on.
constexpr int extractionNameBytes = 255;
// What keeping one node costs beside its names.
constexpr qint64 extractionNodeBytes = 128;

QByteArray const extractionTemporaryPrefix(".extracting-");

// Whether name, in the folder fd names (-1: none), is a regular file, not
// followed when it is a link.
bool extractionRegularFile(int fd, QByteArray const& name)
{
    struct stat status{};
    return fd >= 0 && ::fstatat(fd, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
}

bool extractionValidName(QByteArray const& name)
{
    return !name.isEmpty() && name.size() <= extractionNameBytes && name != "." && name != ".."
           && !name.contains('/') && !name.contains('\0');
}

} // namespace

ExtractionRecovery::ExtractionRecovery(QString const& destination, ArchiveReadLimits const& limits,
                                       qint64 maximumBytes)
    : m_destination(destination)
    // A bound left off leaves the message's size and the journal's bytes
    // in total to bound its entries.
    , m_pathBytes(limits.maxPathBytes > 0 ? limits.maxPathBytes + extractionTemporaryNameBytes
                                          : int(ReadingMessage::maximumPayload))
    , m_depth(limits.maxDepth > 0 ? limits.maxDepth : std::numeric_limits<int>::max())
    , m_maximumBytes(maximumBytes)
    , m_totalBytes(limits.maxBytes)
    , m_tally(destination, limits.maxDepth)
    , m_nodes{{-1, QByteArray(), QByteArray(), 0}}
{
    // Each entry makes at most the folders of its path and one file; the
    // destination may be made too.
    m_entriesBound = limits.maxEntries > 0 && limits.maxDepth > 0 ? 1 + limits.maxEntries * quint64(limits.maxDepth + 1)
                                                                  : std::numeric_limits<quint64>::max();
}

ExtractionRecovery::~ExtractionRecovery()
{
    closeWay(0);
}

QByteArray ExtractionRecovery::payloadOf(ExtractionJournalEntry const& entry)
{
    QByteArray payload;
    QDataStream(&payload, QIODevice::WriteOnly) << quint8(entry.kind) << entry.relativePath << entry.finalName;
    return payload;
}

bool ExtractionRecovery::refuse(QString const& text, QString& cause)
{
    cause = QStringLiteral("its journal %1").arg(text);
    return false;
}

qint32 ExtractionRecovery::nodeAt(QList<QByteArray> const& components, QString& cause)
{
    qint32 node = 0;
    for (QByteArray const& component : components) {
        QPair<qint32, QByteArray> const key(node, component);
        auto const known = m_children.constFind(key);
        if (known != m_children.constEnd()) {
            node = *known;
            continue;
        }
        m_bytes += extractionNodeBytes + component.size();
        if (m_bytes > m_maximumBytes) {
            refuse(QStringLiteral("holds more than %1 MB").arg(m_maximumBytes / (1024 * 1024)), cause);
            return -1;
        }
        m_nodes.push_back({node, component, QByteArray(), 0});
        node = qint32(m_nodes.size() - 1);
        m_children.insert(key, node);
    }
    return node;
}

bool ExtractionRecovery::take(QByteArray const& payload, QString& cause)
{
    ReadingPayload message(payload);
    quint8 kind = 0;
    QString path;
    QString finalName;
    int const pathCharacters = m_pathBytes;
    if (!message.read(kind) || !message.readString(path, pathCharacters)
        || !message.readString(finalName, extractionNameBytes) || !message.atEnd())
        return refuse(QStringLiteral("is not one an extraction tells: %1").arg(message.cause()), cause);
    if (kind == ExtractionJournalEntry::CommitStopped) {
        if (!m_committing || !path.isEmpty() || !finalName.isEmpty())
            return refuse(QStringLiteral("stops a commit it did not begin"), cause);
        // The process could not put a file in place and removes the rest
        // itself; what it leaves is removed, not finished.
        m_committing = false;
        m_commitStopped = true;
        return true;
    }
    if (m_committing || m_commitStopped)
        return refuse(QStringLiteral("goes on after its commit began"), cause);
    if (kind == ExtractionJournalEntry::Commit) {
        if (!path.isEmpty() || !finalName.isEmpty())
            return refuse(QStringLiteral("names files in its commit"), cause);
        m_committing = true;
        return true;
    }
    if (kind != ExtractionJournalEntry::Folder && kind != ExtractionJournalEntry::File)
        return refuse(QStringLiteral("has an entry of an unknown kind (%1)").arg(kind), cause);
    if (++m_entries > m_entriesBound)
        return refuse(QStringLiteral("has more than %1 entries").arg(m_entriesBound), cause);
    QByteArray const encoded = QFile::encodeName(path);
    if (encoded.size() > pathCharacters)
        return refuse(QStringLiteral("names a path longer than %1 bytes").arg(pathCharacters), cause);
    if (kind == ExtractionJournalEntry::Folder && path.isEmpty()) {
        if (!finalName.isEmpty())
            return refuse(QStringLiteral("gives a folder a name to put in place"), cause);
        m_destinationMade = true;
        return true;
    }
    QList<QByteArray> const components = encoded.split('/');
    if (components.size() > m_depth)
        return refuse(QStringLiteral("names a path deeper than %1").arg(m_depth), cause);
    for (QByteArray const& component : components) {
        if (!extractionValidName(component))
            return refuse(QStringLiteral("names a path that leaves the destination or no file"), cause);
    }
    QByteArray const name = QFile::encodeName(finalName);
    if (kind == ExtractionJournalEntry::File
        && (!components.last().startsWith(extractionTemporaryPrefix) || !extractionValidName(name)))
        return refuse(QStringLiteral("names a file that is not one an extraction makes"), cause);
    if (kind == ExtractionJournalEntry::Folder && !name.isEmpty())
        return refuse(QStringLiteral("gives a folder a name to put in place"), cause);
    qint32 const node = nodeAt(components, cause);
    if (node < 0)
        return false;
    Node& told = m_nodes[std::size_t(node)];
    if (told.kind == 0) {
        m_bytes += name.size() + qint64(sizeof(qint32));
        if (m_bytes > m_maximumBytes)
            return refuse(QStringLiteral("holds more than %1 MB").arg(m_maximumBytes / (1024 * 1024)), cause);
        m_told.push_back(node);
    }
    told.kind = kind;
    told.finalName = name;
    return true;
}

void ExtractionRecovery::closeWay(std::size_t keep)
{
    while (m_way.size() > keep) {
        if (m_way.back().second >= 0)
            ::close(m_way.back().second);
        m_way.pop_back();
    }
}

int ExtractionRecovery::folderDescriptor(qint32 node)
{
    std::vector<qint32> way;
    for (qint32 at = node; at >= 0; at = m_nodes[std::size_t(at)].parent)
        way.push_back(at);
    std::reverse(way.begin(), way.end());
    std::size_t shared = 0;
    while (shared < m_way.size() && shared < way.size() && m_way[shared].first == way[shared])
        ++shared;
    closeWay(shared);
    for (std::size_t i = m_way.size(); i < way.size(); ++i) {
        // The destination is the program's own; below it nothing is
        // followed.
        int const fd = i == 0 ? ::open(QFile::encodeName(m_destination).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                              : m_way.back().second < 0
                                    ? -1
                                    : ::openat(m_way.back().second, m_nodes[std::size_t(way[i])].name.constData(),
                                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        m_way.push_back({way[i], fd});
    }
    return m_way.back().second;
}

QByteArray ExtractionRecovery::pathOf(qint32 node) const
{
    QByteArray path;
    for (qint32 at = node; at > 0; at = m_nodes[std::size_t(at)].parent)
        path = path.isEmpty() ? m_nodes[std::size_t(at)].name : m_nodes[std::size_t(at)].name + '/' + path;
    return path;
}

bool ExtractionRecovery::holds(QString& cause)
{
    // One look at the whole destination: what it holds is measured, and
    // each file put in place is found among its regular files. Where the
    // look stopped short, each is looked at on its own.
    quint64 made = 0;
    QString unseen;
    QSet<QByteArray> regularFiles;
    bool const measured = m_tally.measure(made, unseen, &regularFiles);
    for (qint32 const node : m_told) {
        Node const& file = m_nodes[std::size_t(node)];
        if (file.kind != ExtractionJournalEntry::File)
            continue;
        QByteArray const folder = pathOf(file.parent);
        bool const there = measured ? regularFiles.contains(folder.isEmpty() ? file.finalName
                                                                             : folder + '/' + file.finalName)
                                    : extractionRegularFile(folderDescriptor(file.parent), file.finalName);
        if (!there) {
            closeWay(0);
            cause = QStringLiteral("its journal puts %1 in place, which is not there as a regular file")
                        .arg(QFile::decodeName(file.finalName));
            return false;
        }
    }
    closeWay(0);
    if (!measured) {
        cause = QStringLiteral("what it made in its destination cannot be measured: %1").arg(unseen);
        return false;
    }
    if (m_totalBytes > 0 && made > m_totalBytes) {
        cause = QStringLiteral("it made %1 bytes in its destination, past the read's total of %2 bytes")
                    .arg(made)
                    .arg(m_totalBytes);
        return false;
    }
    return true;
}

bool ExtractionRecovery::settle(QString& error)
{
    error.clear();
    if (m_destination.isEmpty())
        return true;
    QString cause;
    if (holds(cause))
        return true;
    m_tally.removeMade();
    ReadingEnd misbehaved;
    misbehaved.cause = ReadingEnd::Misbehaved;
    misbehaved.detail = cause;
    error = misbehaved.text(ReadingEnd::Subject::Archive, ReadingLimits());
    return false;
}

bool ExtractionRecovery::recover(QString& error)
{
    error.clear();
    if (m_committing) {
        // Every file was whole before the first rename: those the process
        // did not put in place go now, in the order it would have.
        for (qint32 const node : m_told) {
            Node const& file = m_nodes[std::size_t(node)];
            if (file.kind != ExtractionJournalEntry::File)
                continue;
            int const fd = folderDescriptor(file.parent);
            if (!extractionRegularFile(fd, file.name))
                continue;
            if (::renameat(fd, file.name.constData(), fd, file.finalName.constData()) != 0) {
                if (error.isEmpty())
                    error = QStringLiteral("Cannot put %1 in place: %2")
                                .arg(QFile::decodeName(file.finalName), QString::fromLocal8Bit(std::strerror(errno)));
                ::unlinkat(fd, file.name.constData(), 0);
            }
        }
        closeWay(0);
        // What the process left in place, and what was put in place here,
        // is what a commit makes, or the read failed.
        return error.isEmpty() && settle(error);
    }
    // Deepest first: files, then the folders that held them, each only if
    // it is what the process made (a file of its temporary name, a folder
    // left empty).
    for (auto it = m_told.crbegin(); it != m_told.crend(); ++it) {
        Node const& told = m_nodes[std::size_t(*it)];
        int const fd = folderDescriptor(told.parent);
        if (fd < 0)
            continue;
        if (told.kind == ExtractionJournalEntry::Folder) {
            ::unlinkat(fd, told.name.constData(), AT_REMOVEDIR);
            continue;
        }
        if (extractionRegularFile(fd, told.name))
            ::unlinkat(fd, told.name.constData(), 0);
    }
    closeWay(0);
    // The destination only when the read made it: one that was there,
    // empty, stays whatever the journal says.
    if (m_destinationMade && !m_tally.destinationWasThere())
        ::rmdir(QFile::encodeName(m_destination).constData());
    return false;
}
