/*
 * Installs pack bundles into a working folder, where a pack is a bundle file beside an unpacked
 * folder of the same base name, and loads them from there for a callback. The constructor scans
 * the built-in and working folders into two caches, and the later calls find their packs through
 * these. Imports are prepared under temporary names and renamed into place after a disk flush.
 * Marker files beside the packs carry decisions over to later runs: one keeps a removed built-in
 * from coming back, the other makes a pack load as not built in.
 */
#include "fixture_pack_manager.h"

#include <gorvik_core/progress_handler.h>

#include <os/debug.h>
#include <os/happens_before.h>
#include <os/logging.h>
#include <os/message_handler.h>

#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace {

// Shared by all managers of the process. It is a plain bool, so flushes must all start on one
// thread.
bool doingFlush = false;

// Counts the first try too: a copy that keeps failing is given up after the sixth.
constexpr int copyAttempts = 6;
constexpr unsigned int userLogLevel = 135;

QString suffixOf(FixturePack::BundleFormat format)
{
    return format == FixturePack::Qfp ? QStringLiteral("qfp") : QStringLiteral("qfpz");
}

QString fileNameOf(QString const& path)
{
    // "/packs/a.qfpz" gives "a.qfpz"; a path without a slash comes back whole.
    return path.section(QLatin1Char('/'), -1, -1);
}

void tell(MessageHandler* messages, QString const& text)
{
    // Passing null silences a step, which the clean-up paths use so that the original failure
    // stays the one reported.
    if (messages)
        messages->handleStringMessage(text);
}

QStringList bundleNameFilters()
{
    return {QStringLiteral("*.qfp"), QStringLiteral("*.qfpz")};
}

QFileInfoList listBundles(QString const& folder)
{
    QDir dir(folder);
    dir.setNameFilters(bundleNameFilters());
    // Symbolic links are left out, and subfolders are not searched.
    dir.setFilter(QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    return dir.entryInfoList();
}

bool createEmptyFile(QString const& path)
{
    // Opening for writing truncates, so creating a marker twice does no harm; its existence is its
    // whole meaning.
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Closes the level a step opened on every way out of it.
struct LevelCloser {
    ProgressHandler& progress;
    ~LevelCloser() { progress.finish(); }
};

} // namespace

// Scans only: built-ins are installed by addMissingBuiltinPacks and packs are loaded by
// loadAvailablePacks. A working folder that cannot be created here is tried again by the import
// and load calls, which report the failure.
FixturePackManager::FixturePackManager(QString const& workingFolder, QString const& builtInFolder)
    : m_workingFolder(workingFolder)
    , m_builtInFolder(builtInFolder)
    , m_flushTask([] { ::sync(); })
{
    createWorkingFolderIfMissing();
    buildBuiltInsCache();
    buildAvailableCache();
}

bool FixturePackManager::createWorkingFolderIfMissing() const
{
    return QDir(m_workingFolder).exists() || QDir().mkpath(m_workingFolder);
}

QString FixturePackManager::packBundleFilepath(FixturePack::Id const& id, FixturePack::BundleFormat format) const
{
    // The bundle name is the folder name plus one suffix. buildAvailableCache relies on this when
    // it strips the last suffix to find the folder, so both must change together.
    return packFolderPath(id) + QLatin1Char('.') + suffixOf(format);
}

QString FixturePackManager::packFolderPath(FixturePack::Id const& id) const
{
    return m_workingFolder + QLatin1Char('/') + id.toMachineString();
}

QString FixturePackManager::suppressMarkerPath(FixturePack::Id const& id) const
{
    // The marker suffixes lie outside the bundle name filters, so a scan never takes a marker for
    // a pack.
    return packFolderPath(id) + QStringLiteral(".suppress");
}

QString FixturePackManager::nonBuiltinMarkerPath(FixturePack::Id const& id) const
{
    return packFolderPath(id) + QStringLiteral(".nonbuiltin");
}

void FixturePackManager::buildBuiltInsCache()
{
    m_builtInsCache.clear();
    for (QFileInfo const& info : listBundles(m_builtInFolder)) {
        QString const path = info.filePath();
        FixturePack::Id const id = FixturePack::getIdFromArchive(path);
        if (!id.isValid()) {
            _gDebugPrint("Got invalid builtin file %s\n", path.toLatin1().constData());
            continue;
        }
        // When two files carry the same id, the one listed later wins.
        m_builtInsCache[id] = path;
    }
}

void FixturePackManager::buildAvailableCache()
{
    m_availableCache.clear();
    for (QFileInfo const& info : listBundles(m_workingFolder)) {
        QString const path = info.absoluteFilePath();
        FixturePack::Id const id = FixturePack::getIdFromArchive(path);
        if (!id.isValid()) {
            _gDebugPrint("Got invalid imported file %s\n", path.toLatin1().constData());
            continue;
        }
        // A bundle counts as available only with its unpacked folder beside it, since loading
        // reads the folder. completeBaseName drops just the last suffix, so "a.b.qfpz" looks for
        // "a.b". With bundles of both formats present, emplace keeps the first one listed.
        if (QFileInfo::exists(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()))
            m_availableCache.emplace(id, FixturePack::getFileFormatFromFileInfo(info));
    }
}

bool FixturePackManager::removeFileIfPresent(QString const& path, MessageHandler* messages) const
{
    QFileInfo const info(path);
    // exists() follows links and is false for a dangling one, hence the second test: such a link
    // still occupies the name and has to go. An absent path counts as success, a folder as
    // failure.
    if (!info.exists() && !info.isSymLink())
        return true;
    if (!info.isDir() && QFile::remove(path))
        return true;
    tell(messages, tr("Failed to remove '%1'.").arg(path));
    return false;
}

bool FixturePackManager::removeFolderIfPresent(QString const& path, MessageHandler* messages) const
{
    QFileInfo const info(path);
    if (!info.exists())
        return true;
    // A plain file under the folder's name is refused, not deleted.
    if (info.isDir() && QDir(path).removeRecursively())
        return true;
    tell(messages, tr("Unable to delete '%1'.").arg(path));
    return false;
}

bool FixturePackManager::renamePath(QString const& from, QString const& to, MessageHandler* messages) const
{
    // QFile::rename does not overwrite, so the target name must be free; importPackFile clears its
    // temporary names beforehand for this reason.
    if (QFile::rename(from, to))
        return true;
    tell(messages, tr("Unable to rename '%1' to '%2'.").arg(from, to));
    return false;
}

bool FixturePackManager::checkCopyFile(QString const& from, QString const& to, ProgressHandler& progress)
{
    // Opening the destination below truncates it, which would destroy the source if both were the
    // same file.
    if (from == to)
        return false;
    {
        // A trial opening that detects an unreadable source or unwritable target before a worker
        // is started. The enclosing block closes both files again.
        QFile source(from);
        QFile destination(to);
        if (!source.open(QIODevice::ReadOnly) || !destination.open(QIODevice::WriteOnly))
            return false;
    }
    // The trial left an empty file behind, and QFile::copy fails when its target exists.
    QFile::remove(to);

    auto done = std::make_shared<std::promise<bool>>();
    std::future<bool> copied = done->get_future();
    // The pool hands the copy over inside Qt's library: marked for
    // ThreadSanitizer. The task owns what it reads; the future is waited for.
    QThreadPool::globalInstance()->start(
        HappensBefore::handedOver([from, to, done] { done->set_value(QFile::copy(from, to)); }));

    progress.startUnbounded(0);
    // Waits in slices of 100 ms so that the progress display keeps moving; a copy of one second
    // gives about ten steps.
    while (copied.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        progress.increment(1);
    progress.finish();
    // A copy cut short must never be taken for the pack.
    return copied.get();
}

// Copies, unpacks and test-loads under temporary names, then swaps the result in. An invalid id in
// the returned pair means failure. The available cache is not touched here: callers enter the pack
// themselves.
std::pair<FixturePack::Id, FixturePack::BundleFormat> FixturePackManager::importPackFile(
    QString const& path, ProgressHandler& progress, MessageHandler* messages)
{
    using Result = std::pair<FixturePack::Id, FixturePack::BundleFormat>;
    Result const failed{FixturePack::Id(), FixturePack::Qfp};

    FixturePack::Id const id = FixturePack::getIdFromArchive(path);
    if (!id.isValid()) {
        tell(messages, tr("Invalid fixture pack %1").arg(path));
        return {id, FixturePack::Qfp};
    }

    progress.start(6, 0);
    LevelCloser const closer{progress};

    if (!createWorkingFolderIfMissing()) {
        tell(messages, tr("Failed to create working dir '%1'.").arg(m_workingFolder));
        return failed;
    }

    FixturePack::BundleFormat const format = FixturePack::getFileFormatFromFileInfo(QFileInfo(path));
    QString const fileName = fileNameOf(path);
    QString const bundle = packBundleFilepath(id, format);
    // The added ".temp" ends the name outside the "*.qfp" and "*.qfpz" filters, so a bundle left
    // by an interrupted import is not picked up by the next scan.
    QString const tempBundle = bundle + QStringLiteral(".temp");
    QString const folder = packFolderPath(id);
    QString const tempFolder = folder + QStringLiteral(".temp");
    QString const oldBundle = bundle + QStringLiteral(".old.temp");
    QString const oldFolder = folder + QStringLiteral(".old.temp");

    auto const dropTemporaries = [&] {
        removeFileIfPresent(tempBundle, nullptr);
        removeFolderIfPresent(tempFolder, nullptr);
    };

    progress.setSubtext(tr("copying pack %1").arg(fileName));
    // Leftovers of an earlier import would block the later renames. The matching folders are
    // cleared after the copy.
    if (!removeFileIfPresent(tempBundle, messages) || !removeFileIfPresent(oldBundle, messages))
        return failed;

    bool copied = false;
    for (int attempt = 0; attempt < copyAttempts && !copied; ++attempt) {
        copied = checkCopyFile(path, tempBundle, progress);
        if (!copied)
            Logging::_gLog(userLogLevel, QStringLiteral("Retried copying %1 to %2").arg(path, tempBundle));
    }
    if (!copied) {
        removeFileIfPresent(tempBundle, nullptr);
        tell(messages, tr("Failed to copy '%1' to '%2'.").arg(path, tempBundle));
        return failed;
    }

    progress.progress(1);
    progress.setSubtext(tr("cleaning folders"));
    if (!removeFolderIfPresent(tempFolder, messages) || !removeFolderIfPresent(oldFolder, messages)) {
        removeFileIfPresent(tempBundle, nullptr);
        return failed;
    }

    // The copy is what gets installed, so the copy is what must prove itself:
    // it must unpack to the same pack and load.
    progress.progress(2);
    progress.setSubtext(tr("unzipping %1").arg(fileName));
    FixturePack::Id const unpacked = FixturePack::unzip(tempBundle, tempFolder, &progress, messages);
    progress.progress(3);
    FixturePack proof;
    if (unpacked != id || !proof.load(tempFolder, progress, messages)) {
        dropTemporaries();
        tell(messages, tr("Unable to extract '%1'.").arg(path));
        return failed;
    }

    // Puts the unpacked files on disk before the renames make them the installed pack.
    flushDisk(&progress);
    progress.progress(4);
    progress.setSubtext(tr("completing import"));

    // Importing a pack lifts its suppression. This comes before the swap, so a failure here leaves
    // the installed copy in place.
    if (!removeFileIfPresent(suppressMarkerPath(id), messages)) {
        dropTemporaries();
        return failed;
    }

    // Swap: the installed copy steps aside, the new one moves in, and only
    // then is the old one deleted; any failure moves the old one back.
    bool const hadBundle = QFileInfo::exists(bundle);
    // Looks at the bundle of the same format only; a present bundle of the other format is dealt
    // with in addPack.
    bool const hadFolder = QFileInfo::exists(folder);
    // Moves back only what is missing. If the bundle has stepped aside but renaming the folder
    // fails, the bundle returns and the folder, still in place, is left alone.
    auto const restoreOld = [&] {
        if (hadBundle && !QFileInfo::exists(bundle))
            QFile::rename(oldBundle, bundle);
        if (hadFolder && !QFileInfo::exists(folder))
            QFile::rename(oldFolder, folder);
    };
    if ((hadBundle && !renamePath(bundle, oldBundle, messages))
        || (hadFolder && !renamePath(folder, oldFolder, messages))) {
        restoreOld();
        dropTemporaries();
        return failed;
    }
    if (!renamePath(tempBundle, bundle, messages)) {
        restoreOld();
        dropTemporaries();
        return failed;
    }
    if (!renamePath(tempFolder, folder, messages)) {
        // The new bundle has to leave first, or restoreOld would find the name taken and leave the
        // old bundle aside.
        removeFileIfPresent(bundle, nullptr);
        restoreOld();
        dropTemporaries();
        return failed;
    }
    // From here the import has succeeded; an old copy that cannot be deleted is reported but does
    // not fail it.
    if (hadBundle)
        removeFileIfPresent(oldBundle, messages);
    if (hadFolder)
        removeFolderIfPresent(oldFolder, messages);

    flushDisk(&progress);
    progress.progress(5);
    return {id, format};
}

// Carries on after a failed step so that as much as possible is removed; the result is true only
// when no step failed.
bool FixturePackManager::unimportPackFile(
    FixturePack::Id const& id, bool suppressBuiltIn, ProgressHandler& progress, MessageHandler* messages)
{
    bool result = true;
    QString const machine = id.toMachineString();

    // Written before anything is deleted, so a removal cut short does not lead
    // addMissingBuiltinPacks to install the pack again. Packs that are not built in need no
    // marker.
    if (suppressBuiltIn && m_builtInsCache.count(id) && !createEmptyFile(suppressMarkerPath(id))) {
        tell(messages, tr("Failed to write suppression file for built-in pack."));
        result = false;
    }

    QString const folder = packFolderPath(id);
    QString const tempFolder = folder + QStringLiteral(".temp");
    // The rename takes the pack out of use in one step: without the folder under its proper name a
    // scan ignores the bundle, even if the slower deletion is interrupted.
    if (!QFile::rename(folder, tempFolder)) {
        tell(messages, tr("Unable to rename '%1' to '%2'").arg(folder, tempFolder));
        result = false;
    }

    flushDisk(&progress);

    if (QFileInfo::exists(tempFolder) && !QDir(tempFolder).removeRecursively()) {
        tell(messages, tr("Failed to remove working folder for pack %1").arg(machine));
        result = false;
    }

    for (FixturePack::BundleFormat const format : {FixturePack::Qfp, FixturePack::Qfpz}) {
        QString const bundle = packBundleFilepath(id, format);
        if (QFileInfo::exists(bundle) && !QFile::remove(bundle)) {
            tell(messages, tr("Failed to remove bundle file for pack %1").arg(machine));
            result = false;
            break;
        }
    }

    // A marker left behind would make a later built-in install of the same id load as not built
    // in.
    QFile::remove(nonBuiltinMarkerPath(id));
    flushDisk(&progress);
    return result;
}

bool FixturePackManager::removePack(
    FixturePack::Id const& id, bool suppressBuiltIn, ProgressHandler& progress, MessageHandler* messages)
{
    // An id that is not in the cache is ignored, and its files stay untouched.
    auto const it = m_availableCache.find(id);
    if (it != m_availableCache.end()) {
        unimportPackFile(id, suppressBuiltIn, progress, messages);
        m_availableCache.erase(it);
    }
    return true;
}

// Returns true only when at least one pack was newly installed, so false also covers the case of
// nothing to do.
bool FixturePackManager::addMissingBuiltinPacks(ProgressHandler& progress, MessageHandler* messages)
{
    if (!createWorkingFolderIfMissing()) {
        tell(messages, tr("Failed to create working dir '%1'.").arg(m_workingFolder));
        return false;
    }
    if (m_builtInsCache.empty())
        return false;

    bool imported = false;
    unsigned long done = 0;
    progress.start(m_builtInsCache.size(), 0);
    for (auto const& [id, path] : m_builtInsCache) {
        QString const fileName = fileNameOf(path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
            tell(messages, tr("Failed to expand builtin packfile %1").arg(fileName));
        } else if (!FixturePack::Header::readHeader(file)) {
            tell(messages, tr("Failed to read pack from %1").arg(fileName));
            continue;
        } else {
            // The header check is finished; importPackFile opens the file again by its path.
            file.close();
            // Installed means the folder plus a bundle of either format. A folder alone, or a
            // bundle alone, is imported again.
            bool const present = QFileInfo::exists(packFolderPath(id))
                && (QFileInfo::exists(packBundleFilepath(id, FixturePack::Qfp))
                    || QFileInfo::exists(packBundleFilepath(id, FixturePack::Qfpz)));
            if (!present && !QFileInfo::exists(suppressMarkerPath(id))) {
                // Goes directly to importPackFile, as addPack would mark the pack as not built in.
                auto const [importedId, format] = importPackFile(path, progress, messages);
                if (importedId.isValid()) {
                    m_availableCache.emplace(importedId, format);
                    imported = true;
                } else {
                    tell(messages, tr("Failed to expand builtin pack %1").arg(fileName));
                }
            }
        }
        progress.progress(++done);
    }
    progress.finish();
    return imported;
}

FixturePack::Id FixturePackManager::addPack(QString const& path, ProgressHandler& progress, MessageHandler* messages)
{
    progress.setSubtext(tr("adding pack"));
    auto const [id, format] = importPackFile(path, progress, messages);
    if (id.isValid()) {
        // loadAvailablePack looks for this marker and clears the builtIn flag of the loaded pack.
        createEmptyFile(nonBuiltinMarkerPath(id));
        // Importing a present pack again replaces it; only one bundle of it
        // may stay, or the next scan could pick the stale one.
        auto const [it, wasInserted] = m_availableCache.emplace(id, format);
        // If the pack was cached as Qfp and now arrives as Qfpz, the new bundle has another file
        // name and did not replace the old one. The old file is deleted and the cached format
        // updated.
        if (!wasInserted && it->second != format) {
            QFile::remove(packBundleFilepath(id, it->second));
            it->second = format;
        }
    }
    return id;
}

void FixturePackManager::loadAvailablePacks(
    LoadCallback const& callback, ProgressHandler& progress, MessageHandler* messages)
{
    if (m_availableCache.empty())
        return;
    progress.start(m_availableCache.size(), 0);
    // Loading may not change the cache, but a copy keeps the walk safe.
    AvailableCache const packs = m_availableCache;
    for (auto const& entry : packs) {
        // A pack that fails to load is passed over and the walk continues.
        loadAvailablePack(entry.first, callback, progress, messages);
        progress.increment(1);
    }
    progress.finish();
}

bool FixturePackManager::loadAvailablePack(
    FixturePack::Id const& id, LoadCallback const& callback, ProgressHandler& progress, MessageHandler* messages)
{
    auto const it = m_availableCache.find(id);
    // Callers must pass an id from the available cache; anything else is a logic error and loads
    // nothing.
    if (G_LOGIC_TRAP(it == m_availableCache.end()))
        return false;

    progress.setSubtext(QObject::tr("loading pack"));
    if (!createWorkingFolderIfMissing()) {
        tell(messages, tr("Failed to create working dir '%1'.").arg(m_workingFolder));
        return false;
    }
    FixturePack pack;
    if (!pack.load(packFolderPath(id), progress, messages))
        return false;
    if (QFileInfo::exists(nonBuiltinMarkerPath(id)))
        pack.builtIn = false;
    // Format version 3 is still accepted, 4 is refused. The check needs the loaded pack, as both
    // the version and the name in the message come from it.
    if (pack.formatVersion >= 4) {
        tell(messages,
            QObject::tr("Pack '%1' has a newer format version than the software and so cannot be added.")
                .arg(pack.name));
        return false;
    }
    progress.setSubtext(QObject::tr("adding pack to library"));
    // The pack is moved out, so it must not be read after this call.
    callback(id, std::move(pack), it->second);
    return true;
}

// Empties the working folder, markers included, so built-ins that were suppressed can be installed
// again by addMissingBuiltinPacks. Symbolic links are left alone.
void FixturePackManager::clean(ProgressHandler& progress, MessageHandler& messages)
{
    QDir dir(m_workingFolder);
    dir.setNameFilters({QStringLiteral("*")});
    dir.setFilter(QDir::Files | QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    QFileInfoList const entries = dir.entryInfoList();
    if (entries.isEmpty())
        return;

    progress.start(entries.size(), 0);
    unsigned long index = 0;
    for (QFileInfo const& entry : entries) {
        QString const path = entry.absoluteFilePath();
        bool const removed = entry.isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (!removed)
            messages.handleStringMessage(tr("Failed to clean %1").arg(path));
        progress.progress(++index);
    }
    m_availableCache.clear();
    progress.finish();
}

// Runs the flush on a pool thread and returns when it has finished, keeping events flowing
// meanwhile. Callers can therefore rely on the order of disk writes before and after the call.
void FixturePackManager::flushDisk(ProgressHandler* progress) const
{
    // The event loop below can run code that asks for another flush; such a nested call returns at
    // once without flushing.
    if (G_LOGIC_TRAP(doingFlush))
        return;
    doingFlush = true;

    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::function<void()> const task = m_flushTask;
    // The task owns its copies; the loop below waits until it has finished.
    QThreadPool::globalInstance()->start(HappensBefore::handedOver([task, finished] {
        if (task)
            task();
        finished->store(true);
    }));

    QEventLoop loop;
    QTimer timer;
    timer.setInterval(m_flushTickMs);
    qint64 const start = QDateTime::currentMSecsSinceEpoch();
    unsigned long ticks = 0;
    bool levelOpen = false;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // Stops at 39 of 40, so a long flush does not show as complete before it is. Ticks count
        // from the start, so a display opened after one second begins partway along.
        ticks = std::min<unsigned long>(ticks + 1, 39);
        // Short flushes open no progress level, which avoids a flicker; levelOpen makes sure that
        // finish is called only for a level opened here.
        if (progress && QDateTime::currentMSecsSinceEpoch() - start >= 1000) {
            if (!levelOpen) {
                progress->setSubtext(QStringLiteral("syncing filesystem"));
                progress->start(40, 0);
                levelOpen = true;
            }
            progress->progress(ticks);
        }
        // The flag is read only on a tick, so even an instant flush waits for the first one.
        if (finished->load()) {
            if (levelOpen)
                progress->finish();
            timer.stop();
            loop.quit();
        }
    });
    timer.start();
    // User input is held back during the wait, so that the user cannot start another operation
    // halfway through this one.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    doingFlush = false;
}

void FixturePackManager::unsuppressBuiltinPacks(IdSet& ids)
{
    for (auto it = ids.begin(); it != ids.end();) {
        // Drops an id from the set once its marker is deleted. The ids left over are those that
        // are not built in, had no marker, or whose marker could not be removed.
        if (m_builtInsCache.count(*it) && QFile::remove(suppressMarkerPath(*it)))
            it = ids.erase(it);
        else
            ++it;
    }
}
