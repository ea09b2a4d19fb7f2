#include "fuzz_feeders.h"
#include "scratch_folder.h"

#include <gorvik_core/io/archive_read_limits.h>
#include <gorvik_core/io/file_archive.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Every entry below root, links included, none followed.
QStringList entriesBelow(QString const& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

bool isLink(QString const& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISLNK(info.st_mode) || (!S_ISDIR(info.st_mode) && info.st_nlink > 1);
}

} // namespace

bool feedFolderArchive(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    auto const format = static_cast<FileArchive::Format>(data[0] & 3);
    QByteArray bytes(reinterpret_cast<char const*>(data + 1), int(size - 1));

    // The destination inside a folder of its own, so that an entry escaping
    // it shows up beside it.
    QString const outer = ScratchFolder::path() + QStringLiteral("/extract");
    QDir(outer).removeRecursively();
    QString const destination = outer + QStringLiteral("/destination");
    QDir().mkpath(destination);

    // The default bounds with one relative to the input's size, as a
    // reader may set, so that what an input may write stays small.
    ArchiveReadLimits limits;
    limits.maxExpansion = 200;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    archive.setReadInThisProcess(true);
    archive.setReadLimits(limits);
    if (archive.open(FileArchive::Read, buffer, format, FileArchive::DefaultCompression))
        archive.readContents(destination);
    archive.close();

    // What an extraction writes stays within those bounds.
    quint64 const most = ArchiveReadLimits::expansionAllowance + limits.maxExpansion * quint64(bytes.size());
    quint64 written = 0;
    bool clean = true;
    for (QString const& entry : entriesBelow(outer)) {
        if (entry != destination && !entry.startsWith(destination + QLatin1Char('/')))
            clean = false;
        if (isLink(entry))
            clean = false;
        if (QFileInfo(entry).isFile())
            written += quint64(QFileInfo(entry).size());
        if (QFileInfo(entry).isDir() && !QFileInfo(entry).isSymLink())
            QFile::setPermissions(entry, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QDir(outer).removeRecursively();
    return clean && written <= most;
}
