#pragma once

#include "device_image_cache.h"
#include "device_image_pack_source.h"
#include "fixture_library.h"
#include "kestrand_panel_type_map.h"
#include "fixture_pack_manager.h"
#include "pack_order_files.h"
#include "project_fix_pack.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

class FixtureTemplate;
namespace Archive {
template <typename T>
struct ArrayChange;
}
class MessageHandler;
class ProgressHandler;
class QByteArray;
class QFileInfo;
enum class CardType : int;

// The offline editor's fixture library: its packs live as files in a
// writable working folder (imported packs, order and preference files) and
// a read-only folder of built-in bundles, kept by a FixturePackManager; the
// library loads every available pack into memory and runs each edit as file
// operations followed by one change of the runtime data. The open project's
// own fixture templates join as the project pack, which wins only the keys
// that no installed pack supplies.
//
// Every edit is one change; the end of the outermost change brings the
// template cache in step and saves the pack order and preferences (each
// file written only when it changed). Used on the GUI thread.
class DiskFixtureLibrary : public FixtureLibrary, public DeviceImagePackSource
{
    Q_OBJECT

public:
    // resourcesFolder holds the application's "manufacturers.xml",
    // quibFirmwareFolder the data-distribution unit's firmware package.
    DiskFixtureLibrary(QString const& workingFolder, QString const& builtInFolder, ScopeType scope,
        QString const& resourcesFolder = QString(), QString const& quibFirmwareFolder = QString());
    ~DiskFixtureLibrary() override;

    bool load(ProgressHandler& handler, MessageHandler* messages);
    // Unloads every pack: at once, or after the change in progress ended.
    void unload();
    // Unloads a non-empty library and forgets the present packs; no file
    // is touched.
    void clean();
    bool restore(ProgressHandler& handler, MessageHandler* messages);

    // Imports the bundle; a pack already installed under the id is replaced
    // only once the new bundle is proven and keeps its place in the order.
    // False, with the library as it was, when the import fails.
    bool addPack(QString const& filePath, FixturePack::Id const& id, bool replaceIssues, ProgressHandler& handler,
        MessageHandler* messages) override;
    bool deletePack(FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages) override;
    bool deletePacks(
        std::vector<FixturePack::Id> const& ids, ProgressHandler& handler, MessageHandler* messages) override;
    // Built-in packs deleted this way come back with the next load.
    bool deleteBuiltins(ProgressHandler& handler, MessageHandler* messages) override;
    bool reorderPacks(unsigned int from, unsigned int to, unsigned int count, ProgressHandler& handler,
        MessageHandler* messages) override;
    bool reorderAllPacks(
        std::vector<FixturePack::Id> const& order, ProgressHandler& handler, MessageHandler* messages) override;
    // Empties the working folder and restores the built-in packs.
    bool resetPacksToDefault(bool reload, ProgressHandler& handler, MessageHandler* messages) override;
    void setPreferredPack(
        std::set<FixTemplateKey> const& keys, FixturePack::Id const& id, ProgressHandler& handler) override;
    void unsetPreferredPack(std::set<FixTemplateKey> const& keys, ProgressHandler& handler) override;
    // Copies the pack's bundle into the target, on Qt's thread pool while
    // this thread runs its events (user input left out).
    bool exportPack(FixturePack::Id const& id, QIODevice& target, ProgressHandler& handler,
                    QString* reason = nullptr) const override;

    // Installed packs first, then the project pack; null otherwise.
    FixturePack const* getPack(FixturePack::Id const& id) const override;
    FixturePack const* getPack(unsigned int position) const;
    std::function<FixturePack const*(FixturePack::Id)> getPackFunction() const;

    // The installed pack wins; the project pack supplies only what no
    // installed pack does.
    FixturePack::Id getWinningPackId(FixTemplateKey const& key) const override;
    // The maker's own keys are answered by the panel type map first.
    PlatformKey fixtureKeyToPlatformKey(FixTemplateKey const& key) const override;
    QString fixtureKeyToName(FixTemplateKey const& key) const override;

    std::optional<QString> getPanelImageRef(FixTemplateKey const& key, PanelImageRef& ref, CardType card) const;
    // A version of zeros with an all-ones build when the cache has none.
    DeviceImageCache::ImageVersion currentPanelImageVer(FixTemplateKey const& key) const;

    // A non-empty folder also fills the panel type map.
    void setFactoryFirmwarePath(QString const& folder);
    // The card's factory firmware file in that folder; empty when absent.
    QString factoryFirmwarePath(CardType card) const;
    bool getConfigData(FixTemplateKey const& key, CardType card, QByteArray& out) const;

    void addProjectFixtureTemplates(std::vector<FixtureTemplate> const& templates, ProgressHandler& handler);
    void clearProjectFixtureTemplates(ProgressHandler& handler);
    // Follows the project's template array; templates whose key is not set
    // (family id 255) are ignored when inserted or changed.
    void onFixtureTemplateArrayChange(Archive::ArrayChange<FixtureTemplate> const& change);
    ProjectFixPack const& projectPack() const { return m_projectPack; }

    bool isLoaded() const { return m_loaded; }
    FixturePackManager& packManager() { return m_packManager; }
    PackOrderFiles& orderFiles() { return m_orderFiles; }

public slots:
    void savePackOrder();
    void savePackPreference();

protected:
    void internalUnloadPack(FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages) override;
    void internalClearRuntimeData() override;
    void pruneAdditionalRuntimeData(FixturePack::Id const& id) override;
    std::optional<QString> syncAdditionalRuntimeData(FixAndPackKey const& key, FixturePack const& pack) override;

    virtual bool internalLoad(ProgressHandler& handler, MessageHandler* messages);
    virtual void internalUnload(ProgressHandler& handler, MessageHandler* messages);

private:
    // Runs work, an unpacking of the pack manager's, off the window's thread
    // and returns once it has ended; work reports through the handler and
    // tells through the messages it is handed.
    void unpackOffWindowThread(ProgressHandler& handler, MessageHandler* messages,
                               std::function<void(ProgressHandler&, MessageHandler*)> const& work);
    bool internalLoadAllPacks(ProgressHandler& handler, MessageHandler* messages);
    bool internalLoadPack(FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages);
    void internalAddPackToLib(
        ProgressHandler& handler, FixturePack::Id const& id, FixturePack&& pack, FixturePack::BundleFormat format);
    // The number of ids not found or not removed.
    unsigned int internalRemovePacks(std::vector<FixturePack::Id> const& ids, bool suppressBuiltIn,
        ProgressHandler& handler, MessageHandler* messages);
    void loadManufacturers();

    FixturePackManager m_packManager;
    PackOrderFiles m_orderFiles;
    QString m_resourcesFolder;
    QString m_factoryFirmwareFolder;
    bool m_loaded = false;
    ProjectFixPack m_projectPack;
    DeviceImageCache m_deviceImageCache;
    KestrandPanelTypeMap m_panelTypeMap;
    std::map<FixturePack::Id, FixturePack> m_loadedPacks;
};
