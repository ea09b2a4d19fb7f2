#include "folder_save.h"

#include <os/durable_file.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <stdexcept>

namespace Archive {

namespace {

constexpr quint32 kFolderSaveJournalMagic = 0x51765366; // "QvSf"
constexpr quint32 kFolderSaveJournalVersion = 1;
// A journal names at most one entry per file of the folder; far beyond any
// real folder, and a bound for what a damaged journal may claim.
constexpr quint32 kFolderSaveJournalMaxEntries = 1u << 20;
constexpr qint64 kFolderSaveJournalMaxBytes = 64 * 1024 * 1024;

QString folderSaveJournalPath(QString const& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(FolderSave::journalName);
}

// A path the journal may name: relative, inside the folder.
bool folderSaveIsInside(QString const& relativePath)
{
    if (relativePath.isEmpty() || QDir::isAbsolutePath(relativePath))
        return false;
    QString const clean = QDir::cleanPath(relativePath);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

void folderSaveSyncFolders(QString const& folder, QStringList const& paths)
{
    QSet<QString> folders{folder};
    for (QString const& path : paths)
        folders.insert(QFileInfo(path).absolutePath());
    for (QString const& each : folders) {
        if (QFileInfo(each).isDir())
            DurableFile::syncToDisk(each);
    }
}

void folderSaveRemove(QString const& path)
{
    QFileInfo const info(path);
    if (info.isDir() && !info.isSymLink()) {
        // Only an emptied folder goes: anything left in it was not the save's.
        QDir().rmdir(path);
    } else if (info.exists() || info.isSymLink()) {
        if (!QFile::remove(path))
            throw std::runtime_error("Unable to remove a stale file");
    }
}

void folderSaveDropPartials(QString const& folder)
{
    // Best effort: a folder that cannot be written is still read. The names
    // are matched here rather than by a name filter, which would build a
    // regular expression on every open for what a suffix test decides; like
    // such a filter, it ignores case.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString const path = it.next();
        if (it.fileName().endsWith(QLatin1String(".saving"), Qt::CaseInsensitive))
            QFile::remove(path);
    }
}

} // namespace

FolderSave::FolderSave(QString const& folder)
    : m_folder(QFileInfo(folder).absoluteFilePath())
{
}

QString FolderSave::relative(QString const& path) const
{
    return QDir(m_folder).relativeFilePath(QFileInfo(path).absoluteFilePath());
}

void FolderSave::stage(QString const& partial, QString const& target)
{
    m_staged.emplace_back(partial, target);
}

void FolderSave::removeStale(QString const& path)
{
    m_stale << path;
}

void FolderSave::discard()
{
    for (auto const& staged : m_staged)
        DurableFile::discard(staged.first);
    m_staged.clear();
}

void FolderSave::commit()
{
    QSet<QString> targets;
    for (auto const& staged : m_staged)
        targets.insert(relative(staged.second));
    QStringList stale;
    for (QString const& path : m_stale) {
        QString const name = relative(path);
        if (!targets.contains(name))
            stale << name;
    }

    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out << kFolderSaveJournalMagic << kFolderSaveJournalVersion << quint32(m_staged.size());
        for (auto const& staged : m_staged)
            out << relative(staged.first) << relative(staged.second);
        out << quint32(stale.size());
        for (QString const& name : stale)
            out << name;
    }
    body += QCryptographicHash::hash(body, QCryptographicHash::Md5);

    QString const journal = folderSaveJournalPath(m_folder);
    PartialFile partial = DurableFile::createPartial(journal);
    if (!partial.isOpen() || partial.file().write(body) != body.size() || !partial.file().flush()) {
        partial.discard();
        discard();
        throw std::runtime_error("Unable to write the save journal");
    }
    if (!DurableFile::commit(partial, journal)) {
        discard();
        throw std::runtime_error("Unable to write the save journal");
    }
    // From here on the save is decided: a failure below is completed by the
    // next open, so the staged files stay.
    m_staged.clear();
    applyJournal(m_folder);
}

void FolderSave::completeInterrupted(QString const& folder)
{
    if (QFileInfo::exists(folderSaveJournalPath(folder)))
        applyJournal(folder);
    // What a save left before its journal was current, or a failed one.
    folderSaveDropPartials(folder);
}

void FolderSave::applyJournal(QString const& folder)
{
    QString const journal = folderSaveJournalPath(folder);
    QFileInfo const info(journal);
    QFile file(journal);
    if (!info.isFile() || info.size() > kFolderSaveJournalMaxBytes || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Unable to read the save journal");
    QByteArray const bytes = file.readAll();
    file.close();
    constexpr int digestSize = 16;
    QByteArray const body = bytes.left(bytes.size() - digestSize);
    if (bytes.size() < digestSize
        || QCryptographicHash::hash(body, QCryptographicHash::Md5) != bytes.right(digestSize))
        throw std::runtime_error("Damaged save journal");

    QDataStream in(body);
    quint32 magic = 0;
    quint32 version = 0;
    quint32 count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != kFolderSaveJournalMagic || version != kFolderSaveJournalVersion
        || count > kFolderSaveJournalMaxEntries)
        throw std::runtime_error("Damaged save journal");
    QDir const dir(folder);
    std::vector<std::pair<QString, QString>> renames;
    for (quint32 i = 0; i < count; ++i) {
        QString partial;
        QString target;
        in >> partial >> target;
        if (in.status() != QDataStream::Ok || !folderSaveIsInside(partial) || !folderSaveIsInside(target)
            || !partial.endsWith(QLatin1String(".saving")))
            throw std::runtime_error("Damaged save journal");
        renames.emplace_back(dir.absoluteFilePath(partial), dir.absoluteFilePath(target));
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count > kFolderSaveJournalMaxEntries)
        throw std::runtime_error("Damaged save journal");
    QStringList stale;
    for (quint32 i = 0; i < count; ++i) {
        QString name;
        in >> name;
        if (in.status() != QDataStream::Ok || !folderSaveIsInside(name))
            throw std::runtime_error("Damaged save journal");
        stale << dir.absoluteFilePath(name);
    }

    QStringList touched;
    for (auto const& rename : renames) {
        // A partial file that is gone was put in place before the
        // interruption.
        if (!QFileInfo::exists(rename.first))
            continue;
        QString error;
        if (!DurableFile::replace(rename.first, rename.second, &error))
            throw std::runtime_error("Unable to complete an interrupted save");
        touched << rename.second;
    }
    // Files before the folders that held them.
    for (QString const& path : stale) {
        if (!QFileInfo(path).isDir())
            folderSaveRemove(path);
    }
    for (QString const& path : stale) {
        if (QFileInfo(path).isDir())
            folderSaveRemove(path);
    }
    folderSaveSyncFolders(folder, touched + stale);
    if (!QFile::remove(journal))
        throw std::runtime_error("Unable to remove the save journal");
    DurableFile::syncToDisk(folder);
}

} // namespace Archive
