/*
 * Expands one fuzzed project file inside a scratch folder and checks what is left on disk,
 * returning false when a check or the setup fails. The first input byte picks the options and the
 * rest becomes the file. The project is destroyed before the leftovers are examined, and the
 * scratch tree is then removed.
 */
#include "fuzz_feeders.h"
#include "scratch_folder.h"
#include "scratch_project.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr char projectFileFeederStaleText[] = "work the file lacks";

// Hidden and system entries are included, so dangling links are listed too. Links to folders are
// listed but not entered.
QStringList projectFileFeederEntries(QString const& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    return entries;
}

QByteArray projectFileFeederRead(QString const& path)
{
    QFile file(path);
    // The marker differs from the stale text, so a file that is gone or unreadable fails the
    // comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace

bool feedProjectFile(std::uint8_t const* data, std::size_t size)
{
    if (size < 1)
        return true;
    // Bit 0 plants a stale folder and bit 1 selects Replace: 1 plants and keeps, 3 plants and
    // replaces.
    bool const staleFolder = (data[0] & 1) != 0;
    auto const answer = (data[0] & 2) != 0 ? ProjectWorkingFolder::Replace : ProjectWorkingFolder::UseExisting;

    QString const root = ScratchFolder::path() + QStringLiteral("/project");
    QDir(root).removeRecursively();
    QString const parent = root + QStringLiteral("/working_folder");
    QDir().mkpath(parent);
    QString const path = root + QStringLiteral("/input.qvp");
    QFile input(path);
    if (!input.open(QIODevice::WriteOnly) || input.write(reinterpret_cast<char const*>(data + 1), qint64(size - 1)) != qint64(size - 1))
        return false;
    // Flushes the buffered bytes before the project reads the file by its path.
    input.close();

    // A working folder left behind for the UUID the header names.
    QString staleFile;
    // The UUID takes 16 bytes from file offset 6, so the file needs at least 22.
    if (staleFolder && size - 1 >= 22) {
        QUuid const uuid =
            QUuid::fromRfc4122(QByteArray(reinterpret_cast<char const*>(data + 1 + 6), 16));
        QString const folder = parent + QLatin1Char('/') + ProjectWorkingFolder::workingFolderName(path, uuid);
        QDir().mkpath(folder + QStringLiteral("/archive.hfb"));
        staleFile = folder + QStringLiteral("/archive.hfb/array.hfb");
        QFile stale(staleFile);
        if (!stale.open(QIODevice::WriteOnly) || stale.write(projectFileFeederStaleText) < 0)
            return false;
    }

    bool sound = true;
    int asked = 0;
    {
        // The inner scope makes the destructor run before the leftovers are listed.
        ScratchProject project(parent, QUuid());
        int const result = project.expandProjectToWorkingFolder(
            path,
            [&] {
                ++asked;
                return answer;
            },
            nullptr);
        if (result != 0 && result != 1)
            sound = false;
        if (result == 0) {
            QString const folder = project.workingFolder();
            if (!folder.startsWith(parent + QLatin1Char('/')) || !QFileInfo(folder).isDir())
                sound = false;
        } else if (!project.workingFolder().isEmpty()) {
            sound = false;
        }
        // The folder left behind survives a file that fails to expand, and
        // is kept as it is when the answer keeps it.
        if (!staleFile.isEmpty() && (result != 0 || (asked > 0 && answer == ProjectWorkingFolder::UseExisting))
            && projectFileFeederRead(staleFile) != projectFileFeederStaleText)
            sound = false;
        if (asked > 1)
            sound = false;
    }

    // Nothing outside the parent but the input, and nothing left inside it
    // once the project is gone but the folder that was there before.
    for (QString const& entry : projectFileFeederEntries(root)) {
        // Folders leading to the stale file are allowed through the prefix test; the added slash
        // stops a partial name from matching.
        bool const expected = entry == path || entry == parent
            || (!staleFile.isEmpty() && (staleFile.startsWith(entry + QLatin1Char('/')) || entry == staleFile));
        if (!expected)
            sound = false;
        // Gives the owner access again, so that the removal below can empty folders whose
        // permissions were restricted.
        if (QFileInfo(entry).isDir() && !QFileInfo(entry).isSymLink())
            QFile::setPermissions(entry, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QDir(root).removeRecursively();
    return sound;
}
