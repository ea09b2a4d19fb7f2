#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <set>
#include <utility>

class MessageHandler;
class ProgressHandler;

// Greatest id first.
struct FixturePackIdDescending {
    bool operator()(FixturePack::Id const& a, FixturePack::Id const& b) const { return b < a; }
};

// Keeps the disk library's fixture packs on disk. The built-in folder holds
// the bundles shipped with the application and is only read; the working
// folder holds, per pack, its bundle "MS.EXT" and the pack folder "MS"
// expanded from it (MS the id's machine string), the markers "MS.suppress"
// (a built-in pack the user removed) and "MS.nonbuiltin" (a pack the user
// added), and ".temp" names while a pack is imported or removed.
//
// An import proves the new pack under temporary names (copy, unpack, load)
// before it swaps it for an installed copy of the same pack, so a failed
// import leaves the installed pack as it was. After each change the manager
// waits for file data to reach the disk while the event loop keeps running.
// Used on its owner's thread, one operation at a time.
class FixturePackManager : public QObject
{
    Q_OBJECT

public:
    using AvailableCache = std::map<FixturePack::Id, FixturePack::BundleFormat, FixturePackIdDescending>;
    using BuiltInsCache = std::map<FixturePack::Id, QString>;
    using LoadCallback = std::function<void(FixturePack::Id const&, FixturePack&&, FixturePack::BundleFormat)>;
    using IdSet = std::set<FixturePack::Id, FixturePackIdDescending>;

    // Creates the working folder when missing and scans both folders.
    FixturePackManager(QString const& workingFolder, QString const& builtInFolder);

    // The work that pushes file data to the disk, run on the global thread
    // pool by each flush; a system-wide sync unless replaced.
    void setFlushTask(std::function<void()> task) { m_flushTask = std::move(task); }
    // How often a flush looks whether its task has ended (500 ms unless set).
    void setFlushTickMs(int ms) { m_flushTickMs = ms; }

    QString const& workingFolder() const { return m_workingFolder; }
    QString const& builtInFolder() const { return m_builtInFolder; }
    BuiltInsCache const& builtInsCache() const { return m_builtInsCache; }
    AvailableCache const& availableCache() const { return m_availableCache; }

    bool createWorkingFolderIfMissing() const;
    QString packBundleFilepath(FixturePack::Id const& id, FixturePack::BundleFormat format) const;
    QString packFolderPath(FixturePack::Id const& id) const;
    QString suppressMarkerPath(FixturePack::Id const& id) const;
    QString nonBuiltinMarkerPath(FixturePack::Id const& id) const;

    // Copies the file and tells whether the copy succeeded whole; false when
    // from equals to or either end cannot be opened.
    static bool checkCopyFile(QString const& from, QString const& to, ProgressHandler& progress);

    // Imports a bundle into the working folder: the pack's id and the
    // bundle's format, or the default id with format 0 on failure (the id
    // as read, when the file is no bundle).
    std::pair<FixturePack::Id, FixturePack::BundleFormat> importPackFile(
        QString const& path, ProgressHandler& progress, MessageHandler* messages);
    // Removes the pack's files; with suppressBuiltIn a built-in pack is
    // marked so that it is not imported again. False after a failed step.
    bool unimportPackFile(
        FixturePack::Id const& id, bool suppressBuiltIn, ProgressHandler& progress, MessageHandler* messages);
    // Removes a pack that is present; true in every case.
    bool removePack(
        FixturePack::Id const& id, bool suppressBuiltIn, ProgressHandler& progress, MessageHandler* messages);
    // Imports every built-in pack that is neither present nor suppressed;
    // true when at least one was imported.
    bool addMissingBuiltinPacks(ProgressHandler& progress, MessageHandler* messages);
    // Imports a bundle the user chose and marks it as not built in. A pack
    // imported again in the other format loses its earlier bundle.
    FixturePack::Id addPack(QString const& path, ProgressHandler& progress, MessageHandler* messages);
    // Loads every present pack, greatest id first, into the callback.
    void loadAvailablePacks(LoadCallback const& callback, ProgressHandler& progress, MessageHandler* messages);
    bool loadAvailablePack(FixturePack::Id const& id, LoadCallback const& callback, ProgressHandler& progress,
        MessageHandler* messages);
    // Removes every visible entry of the working folder (hidden entries and
    // symbolic links stay) and forgets the present packs.
    void clean(ProgressHandler& progress, MessageHandler& messages);
    // Returns once the flush task has ended, processing events but no user
    // input meanwhile. A flush asked for during a flush returns at once.
    void flushDisk(ProgressHandler* progress) const;
    // Deletes the suppression markers of the built-in ids and erases from
    // the set the ids whose marker was deleted.
    void unsuppressBuiltinPacks(IdSet& ids);
    // Forgets the present packs; no file is touched.
    void clearAvailableCache() { m_availableCache.clear(); }

private:
    void buildBuiltInsCache();
    void buildAvailableCache();
    bool removeFileIfPresent(QString const& path, MessageHandler* messages) const;
    bool removeFolderIfPresent(QString const& path, MessageHandler* messages) const;
    bool renamePath(QString const& from, QString const& to, MessageHandler* messages) const;

    QString m_workingFolder;
    QString m_builtInFolder;
    BuiltInsCache m_builtInsCache;
    AvailableCache m_availableCache;
    std::function<void()> m_flushTask;
    int m_flushTickMs = 500;
};
