#pragma once

#include "fix_and_pack_key.h"
#include "fixture_library_data.h"
#include "fixture_library_models_base.h"
#include "fixture_template_cache.h"
#include "internals/fixture_library_multi_index.h"
#include "manufacturers_cache.h"
#include "pack_priority_source.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/platform_key.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class FixtureLibraryModel;
class FixtureLibraryModels;
class FixtureListModel;
class FixturePackContentModel;
class FixturePackHeadersModel;
class FixtureTemplate;
class MessageHandler;
class ProgressHandler;
class ProjectFixPack;
class QFileInfo;
class QIODevice;
enum class CardType : int;
enum class ScopeType : int;

// The program's fixture library: the loaded fixture packs and, from them,
// the fixture types a project can use. One library exists per process,
// installed at start-up; the offline editor's reads packs from disk, the
// remote client's mirrors the processor's library. This base owns the
// runtime data (pack records, fixture index, template cache, manufacturer
// names and the item models over them), answers every query about fixture
// types and packs, and runs the change protocol: every edit happens inside
// one change, opened by nestable guards, announced once when it begins and
// once when it ends. The edits themselves belong to the subclasses.
//
// It is also the process's source of pack priorities once installed, so
// that fixture-and-pack keys order by its pack order; it re-sorts its own
// fixture index whenever that order changes. Lives and is used on the GUI
// thread only; nothing is locked.
class FixtureLibrary : public QObject, public PackPrioritySource
{
    Q_OBJECT

public:
    // Opens a change of the library for its lifetime; changes nest, and only
    // the outermost one is announced.
    class ChangeGuard
    {
        Q_DISABLE_COPY(ChangeGuard)

    public:
        // forceRefreshes asks the end of the whole change to make the views
        // refresh fully; any guard of the change may ask it.
        ChangeGuard(FixtureLibrary& library, ProgressHandler& handler, bool forceRefreshes);
        ~ChangeGuard();

    private:
        FixtureLibrary& m_library;
        ProgressHandler& m_handler;
    };

    // The maker's own manufacturer id: its device types never go through
    // the packs' priority rule.
    static constexpr quint16 kestrandManufacturerId = 812;

    // The installed library; null until initialise().
    static std::unique_ptr<FixtureLibrary> pInstance;

    // Installs the process's library and takes ownership; installing a
    // second one is fatal.
    static void initialise(FixtureLibrary* library);
    // Destroys the installed library, if any, so that another may be
    // installed; for the end of the process and for tests.
    static void shutdown();
    static bool isKestrandKey(FixTemplateKey const& key);
    // Whether a library is installed and offers at least one manufacturer.
    static bool fixturesAvailable();
    // The null pack id: null UUID, firmware version 0xFFFFFFFF, issue 255.
    static FixturePack::Id nullPackId() { return FixturePack::Id(); }

    explicit FixtureLibrary(ScopeType scope);
    ~FixtureLibrary() override;

    // Library edits, each one change of the library; true on success.
    virtual bool addPack(QString const& filePath, FixturePack::Id const& id, bool replaceIssues,
        ProgressHandler& handler, MessageHandler* messages) = 0;
    virtual bool deletePack(FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages) = 0;
    virtual bool deletePacks(
        std::vector<FixturePack::Id> const& ids, ProgressHandler& handler, MessageHandler* messages) = 0;
    virtual bool deleteBuiltins(ProgressHandler& handler, MessageHandler* messages) = 0;
    virtual bool reorderPacks(unsigned int from, unsigned int to, unsigned int count, ProgressHandler& handler,
        MessageHandler* messages) = 0;
    virtual bool reorderAllPacks(
        std::vector<FixturePack::Id> const& order, ProgressHandler& handler, MessageHandler* messages) = 0;
    virtual bool resetPacksToDefault(bool reload, ProgressHandler& handler, MessageHandler* messages) = 0;
    // Pure, with base forms that subclasses call explicitly: each opens one
    // change and sets (or clears) the preferred pack of the keys, a root
    // node's preference following it to its sub-devices.
    virtual void setPreferredPack(
        std::set<FixTemplateKey> const& keys, FixturePack::Id const& id, ProgressHandler& handler) = 0;
    virtual void unsetPreferredPack(std::set<FixTemplateKey> const& keys, ProgressHandler& handler) = 0;
    // Writes the pack's bundle into target, open for writing (the new file
    // that the caller makes current once the export has succeeded); false
    // when it could not, with why in plain words in reason (when not null),
    // and target then holds a part of the bundle or nothing. Written through
    // the device, never through a name: target stays the caller's, who may
    // not use it until this has returned.
    virtual bool exportPack(FixturePack::Id const& id, QIODevice& target, ProgressHandler& handler,
                            QString* reason = nullptr) const = 0;

    // The unknown platform key (all fields unset) when the cache has none.
    virtual PlatformKey fixtureKeyToPlatformKey(FixTemplateKey const& key) const;
    // "Unknown 0x<manufacturer hex>,<family>,<product>" when the cache has
    // no name.
    virtual QString fixtureKeyToName(FixTemplateKey const& key) const;
    // The null id for the maker's own keys; else the preferred pack, else
    // the first pack in the order that holds the key, else the null id.
    virtual FixturePack::Id getWinningPackId(FixTemplateKey const& key) const;

    bool changeInProgress() const;

    bool isWinningPackId(FixAndPackKey const& key) const;
    // Null when the cache holds no template of the key.
    FixtureTemplate const* getFixtureTemplate(FixTemplateKey const& key) const;
    // False for the maker's own keys.
    bool fixtureKeySupportsPlatform(FixTemplateKey const& key, PlatformKey const& platform, CardType card) const;
    std::set<FixTemplateKey> getRootNodesForSubDevice(FixTemplateKey const& key) const;
    // The maker's short name for its own id, else the index's name, else the
    // cache's, else "Unknown manufacturer".
    QString getManufacturerName(quint16 manufacturerId) const;
    std::set<FixturePack::Id> availablePacks(FixTemplateKey const& key) const;
    std::set<FixturePack::Id> allPackIds() const;
    std::set<quint8> getMatchingIssues(FixturePack::Id const& id) const;
    // The pack's position in the order, 0 the highest; notInOrder when absent.
    unsigned int getPackPriority(FixturePack::Id const& id) const override;
    std::optional<unsigned int> getPackPosition(FixturePack::Id const& id) const;
    std::optional<FixturePack::Id> getPackId(unsigned int position) const;
    QStringList getPackNames() const;
    std::vector<FixturePack::Id> getBuiltInPacks() const;
    std::optional<QString> getPackFilename(FixturePack::Id const& id) const;
    std::optional<QString> getPackName(FixturePack::Id const& id) const;
    std::optional<FixturePack::BundleFormat> getPackFormat(FixturePack::Id const& id) const;
    std::optional<QString> getDescriptivePackString(FixturePack::Id const& id) const;
    bool isPackPresent(FixturePack::Id const& id) const;
    bool isPackBuiltin(FixturePack::Id const& id) const;

    // The library's own item models; null after setModels replaced them.
    FixtureLibraryModel* model();
    FixtureLibraryModel const* model() const;
    FixturePackHeadersModel* packHeadersModel();
    FixturePackHeadersModel const* packHeadersModel() const;
    FixtureListModel* fixtureListModel();
    FixtureListModel const* fixtureListModel() const;
    // Null also for a pack that has no content model.
    FixturePackContentModel* packModel(FixturePack::Id const& id);
    FixturePackContentModel const* packModel(FixturePack::Id const& id) const;

    // Read access for the item models and the session archive.
    FixtureLibraryData const& packData() const { return m_packData; }
    FixtureLibraryMultiIndex const& fixtureIndex() const { return m_fixtureIndex; }
    FixtureTemplateCache const& templateCache() const { return m_templateCache; }
    ManufacturersCache const& manufacturersCache() const { return m_manufacturersCache; }
    ScopeType scope() const { return m_scope; }

signals:
    void beginChangeFixtures();
    void aboutToEndChangeFixtures(ProgressHandler& handler);
    void endChangeFixtures(bool forceRefreshes);
    void libraryCleaned();
    void libraryLoaded();

protected:
    // Unloads a pack: its models, index entries, the templates it wins, the
    // subclass's data of it and its record.
    virtual void internalUnloadPack(FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages);
    // The subclass's own data of a pack that leaves; nothing here.
    virtual void pruneAdditionalRuntimeData(FixturePack::Id const& id);
    // Brings the subclass's own data of one fixture of a pack up to date; a
    // text (the fixture's name) when that failed. Nothing here.
    virtual std::optional<QString> syncAdditionalRuntimeData(FixAndPackKey const& key, FixturePack const& pack);
    // Clears the subclass's own runtime data; nothing here.
    virtual void internalClearRuntimeData();

    // Empties the runtime data, the manufacturer names excepted; one change.
    void clearRuntimeData();
    // Sets the saved pack order (repaired against the loaded packs) and the
    // saved preferences; one change.
    void initialiseRuntimeData(
        std::vector<FixturePack::Id> const& order, std::map<FixTemplateKey, FixturePack::Id> const& prefs);

    // The operations below run inside the caller's change and announce
    // nothing themselves.
    // Records a loaded pack at the top of the order and indexes its fixtures;
    // the template cache follows at the end of the change.
    void addPackToBaseLib(
        ProgressHandler& handler, FixturePack::Id const& id, FixturePack const& pack, FixturePack::BundleFormat format);
    void internalAddPackToLib(FixturePack::Id const& id, FixtureLibraryData::FixturePackInfo const& info);
    void internalAddTemplateEntryToCache(
        FixTemplateKey const& key, FixtureTemplateCache::FixTemplateCacheEntry const& entry);
    void internalAddFixtureEntry(FixtureLibraryDetail::FlatFixtureMiEntry const& entry);
    // Drops the templates the pack wins and the subclass's data of it.
    void pruneFixTemplateCache(FixturePack::Id const& id);
    // Brings the template cache in step with the packs (getPack gives the
    // loaded pack of an id) and takes the fixtures that failed out of the
    // index, telling the message handler, when given, which they were.
    // Belongs inside a change.
    void syncFixTemplateCache(std::function<FixturePack const*(FixturePack::Id)> const& getPack,
        ProgressHandler& handler, MessageHandler* messages);
    // Visits every index entry, winners and losers; the entries that failed,
    // with the fixture's name.
    std::map<FixAndPackKey, QString> updateDeviceAndTemplateCache(
        std::function<FixturePack const*(FixturePack::Id)> const& getPack, ProgressHandler& handler);
    void addProjectFixturePack(ProjectFixPack const& pack);
    void addProjectFixPackEntry(ProjectFixPack const& pack, FixTemplateKey const& key);
    void removeProjectFixPackEntries(FixturePack::Id const& id);
    void removeProjectFixPackEntry(FixAndPackKey const& key);
    bool buildManufacturersCacheFromXml(QFileInfo const& file);
    // Copies the bundle file at source into target, for exportPack; false
    // with why in error (when not null) when either side failed.
    static bool copyBundleInto(QString const& source, QIODevice& target, QString* error);

    // Applies `apply` to each key whose cached template is a fixture or a
    // distribution unit, and to root nodes together with their sub-devices;
    // sub-devices alone and unknown keys are skipped.
    void modifyPackPreference(std::function<void(FixTemplateKey const&)> const& apply,
        std::set<FixTemplateKey> const& keys);
    // True whatever the pack records made of the request.
    bool internalReorderPacks(unsigned int from, unsigned int to, unsigned int count, ProgressHandler& handler,
        MessageHandler* messages);
    bool internalReorderAllPacks(std::vector<FixturePack::Id> const& order);

    // For a subclass that takes the manufacturer names whole from elsewhere.
    ManufacturersCache& mutableManufacturersCache() { return m_manufacturersCache; }

    // The item models the library drives; its own unless others were set.
    FixtureLibraryModelsBase* models() const { return m_models.get(); }
    void setModels(std::unique_ptr<FixtureLibraryModelsBase> models);

private:
    friend class ChangeGuard;

    struct ChangeDetails {
        quint32 changeNestCount = 0;
        bool forceRefreshes = false;
    };

    void openChange(bool forceRefreshes);
    void closeChange(ProgressHandler& handler);
    // Re-sorts what is ordered by pack priority after the order moved on.
    void followPackOrder();
    FixtureLibraryModels* libraryModels() const;

    ManufacturersCache m_manufacturersCache;
    FixtureLibraryData m_packData;
    FixtureLibraryMultiIndex m_fixtureIndex;
    FixtureTemplateCache m_templateCache;
    std::unique_ptr<FixtureLibraryModelsBase> m_models;
    ScopeType m_scope;
    std::optional<ChangeDetails> m_changeDetails;
    quint64 m_seenOrderRevision = 0;
};
