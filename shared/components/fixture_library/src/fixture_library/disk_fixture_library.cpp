#include "disk_fixture_library.h"

#include "fix_and_pack_key.h"

#include <archive/array_change.h>

#include <gorvik_core/off_window_thread.h>
#include <gorvik_core/progress_handler.h>

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/hardware/card_type.h>

#include <os/debug.h>
#include <os/happens_before.h>
#include <os/message_handler.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>

namespace {

// Reports nowhere: for work the user did not start.
class SilentMessages : public MessageHandler
{
public:
    void handleStringMessage(QString const&) override {}
    void handleCaptionedMessage(QString const&, QString const&) override {}
};

// Tells a worker's messages on the window's thread, where a message box
// may open; the worker waits for each.
class DiskFixtureLibraryWindowMessages : public MessageHandler
{
public:
    DiskFixtureLibraryWindowMessages(OffWindowThread& thread, MessageHandler* messages)
        : m_thread(thread)
        , m_messages(messages)
    {
    }
    void handleStringMessage(QString const& text) override
    {
        m_thread.onWindowThread([this, &text] { m_messages->handleStringMessage(text); });
    }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        m_thread.onWindowThread([this, &caption, &text] { m_messages->handleCaptionedMessage(caption, text); });
    }

private:
    OffWindowThread& m_thread;
    MessageHandler* m_messages;
};

} // namespace

DiskFixtureLibrary::DiskFixtureLibrary(
    QString const& workingFolder, QString const& builtInFolder, ScopeType scope, QString const& resourcesFolder,
    QString const& quibFirmwareFolder)
    : FixtureLibrary(scope)
    , m_packManager(workingFolder, builtInFolder)
    , m_orderFiles(workingFolder, [this](ProgressHandler& progress) { m_packManager.flushDisk(&progress); })
    , m_resourcesFolder(resourcesFolder)
    , m_deviceImageCache(*this, quibFirmwareFolder)
{
    connect(this, &FixtureLibrary::aboutToEndChangeFixtures, this,
        [this](ProgressHandler& handler) { syncFixTemplateCache(getPackFunction(), handler, nullptr); },
        Qt::DirectConnection);
    connect(this, &FixtureLibrary::endChangeFixtures, this, &DiskFixtureLibrary::savePackOrder,
        Qt::DirectConnection);
    connect(this, &FixtureLibrary::endChangeFixtures, this, &DiskFixtureLibrary::savePackPreference,
        Qt::DirectConnection);
}

DiskFixtureLibrary::~DiskFixtureLibrary() = default;

FixturePack const* DiskFixtureLibrary::getPack(FixturePack::Id const& id) const
{
    auto const found = m_loadedPacks.find(id);
    if (found != m_loadedPacks.end())
        return &found->second;
    return id == m_projectPack.id ? &m_projectPack : nullptr;
}

FixturePack const* DiskFixtureLibrary::getPack(unsigned int position) const
{
    std::optional<FixturePack::Id> const id = getPackId(position);
    return id ? getPack(*id) : nullptr;
}

std::function<FixturePack const*(FixturePack::Id)> DiskFixtureLibrary::getPackFunction() const
{
    return [this](FixturePack::Id id) { return getPack(id); };
}

FixturePack::Id DiskFixtureLibrary::getWinningPackId(FixTemplateKey const& key) const
{
    FixturePack::Id const winner = FixtureLibrary::getWinningPackId(key);
    if (winner.isValid())
        return winner;
    return m_projectPack.fixtures.count(key) ? m_projectPack.id : nullPackId();
}

bool DiskFixtureLibrary::load(ProgressHandler& handler, MessageHandler* messages)
{
    return internalLoad(handler, messages);
}

bool DiskFixtureLibrary::internalLoad(ProgressHandler& handler, MessageHandler* messages)
{
    handler.startUnbounded(0);
    {
        ChangeGuard const guard(*this, handler, false);
        if (m_loaded)
            internalUnload(handler, nullptr);
        handler.setText(tr("Fixture Library"));
        handler.start(4, 0);
        loadManufacturers();
        handler.progress(1);
        unpackOffWindowThread(handler, messages, [this](ProgressHandler& progress, MessageHandler* told) {
            m_packManager.addMissingBuiltinPacks(progress, told);
        });
        handler.progress(2);
        internalLoadAllPacks(handler, messages);
        handler.progress(3);
        m_loaded = true;
        handler.finish();
        emit libraryLoaded();
    }
    handler.finish();
    return true;
}

bool DiskFixtureLibrary::internalLoadAllPacks(ProgressHandler& handler, MessageHandler* messages)
{
    handler.setSubtext(tr("loading fixture packs"));
    handler.start(3, 0);
    clearRuntimeData();
    m_loadedPacks.clear();
    m_deviceImageCache.clear();

    m_packManager.loadAvailablePacks(
        [this, &handler](FixturePack::Id const& id, FixturePack&& pack, FixturePack::BundleFormat format) {
            internalAddPackToLib(handler, id, std::move(pack), format);
        },
        handler, messages);
    handler.increment(1);

    // The project pack has no record and so no place in the order.
    addProjectFixturePack(m_projectPack);

    std::vector<FixturePack::Id> order;
    std::map<FixTemplateKey, FixturePack::Id> prefs;
    m_orderFiles.loadPackOrder(order);
    m_orderFiles.loadPackPrefs(prefs);
    initialiseRuntimeData(order, prefs);

    handler.increment(1);
    handler.finish();
    return true;
}

void DiskFixtureLibrary::internalAddPackToLib(
    ProgressHandler& handler, FixturePack::Id const& id, FixturePack&& pack, FixturePack::BundleFormat format)
{
    FixturePack& stored = m_loadedPacks[id];
    stored = std::move(pack);
    addPackToBaseLib(handler, id, stored, format);
}

bool DiskFixtureLibrary::internalLoadPack(
    FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages)
{
    return m_packManager.loadAvailablePack(
        id,
        [this, &handler](FixturePack::Id const& loaded, FixturePack&& pack, FixturePack::BundleFormat format) {
            internalAddPackToLib(handler, loaded, std::move(pack), format);
        },
        handler, messages);
}

void DiskFixtureLibrary::internalUnload(ProgressHandler& handler, MessageHandler*)
{
    ChangeGuard const guard(*this, handler, false);
    handler.setSubtext(tr("unloading existing packs"));
    clearRuntimeData();
}

void DiskFixtureLibrary::unload()
{
    if (!changeInProgress()) {
        ProgressHandler silent;
        internalUnload(silent, nullptr);
        return;
    }
    // After the running change has fully ended, once.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        this, &FixtureLibrary::endChangeFixtures, this,
        [this, connection](bool) {
            disconnect(*connection);
            ProgressHandler silent;
            internalUnload(silent, nullptr);
        },
        Qt::QueuedConnection);
}

void DiskFixtureLibrary::clean()
{
    if (packData().packMap().empty())
        return;
    ProgressHandler silent;
    internalUnload(silent, nullptr);
    m_packManager.clearAvailableCache();
    emit libraryCleaned();
}

void DiskFixtureLibrary::internalUnloadPack(
    FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages)
{
    FixtureLibrary::internalUnloadPack(id, handler, messages);
    m_loadedPacks.erase(id);
}

void DiskFixtureLibrary::internalClearRuntimeData()
{
    m_loadedPacks.clear();
    m_deviceImageCache.clear();
    m_loaded = false;
}

void DiskFixtureLibrary::pruneAdditionalRuntimeData(FixturePack::Id const& id)
{
    m_deviceImageCache.removeFixturePack(id);
}

std::optional<QString> DiskFixtureLibrary::syncAdditionalRuntimeData(FixAndPackKey const& key, FixturePack const& pack)
{
    return m_deviceImageCache.syncFixFromPack(key, pack);
}

PlatformKey DiskFixtureLibrary::fixtureKeyToPlatformKey(FixTemplateKey const& key) const
{
    if (isKestrandKey(key)) {
        if (std::optional<PlatformKey> const platform = m_panelTypeMap.fixtureKeyToPlatformKey(key))
            return *platform;
    }
    return FixtureLibrary::fixtureKeyToPlatformKey(key);
}

QString DiskFixtureLibrary::fixtureKeyToName(FixTemplateKey const& key) const
{
    if (isKestrandKey(key)) {
        if (std::optional<QString> const name = m_panelTypeMap.fixtureKeyToName(key))
            return *name;
    }
    return FixtureLibrary::fixtureKeyToName(key);
}

std::optional<QString> DiskFixtureLibrary::getPanelImageRef(
    FixTemplateKey const& key, PanelImageRef& ref, CardType card) const
{
    return m_deviceImageCache.getPanelImageRef(key, ref, card);
}

DeviceImageCache::ImageVersion DiskFixtureLibrary::currentPanelImageVer(FixTemplateKey const& key) const
{
    return m_deviceImageCache.currentPanelImageVersion(key).value_or(
        DeviceImageCache::ImageVersion(SoftwareVersion(), SoftwareVersion(), quint16(0xFFFF)));
}

void DiskFixtureLibrary::setFactoryFirmwarePath(QString const& folder)
{
    m_factoryFirmwareFolder = folder;
    if (!folder.isEmpty())
        m_panelTypeMap.initialise();
}

void DiskFixtureLibrary::loadManufacturers()
{
    buildManufacturersCacheFromXml(QFileInfo(m_resourcesFolder + QLatin1Char('/')
        + FixturePack::fileName2Str(FixturePack::GeneratedFile::Manufacturers)));
}

bool DiskFixtureLibrary::restore(ProgressHandler& handler, MessageHandler* messages)
{
    return resetPacksToDefault(true, handler, messages);
}

void DiskFixtureLibrary::unpackOffWindowThread(ProgressHandler& handler, MessageHandler* messages,
                                               std::function<void(ProgressHandler&, MessageHandler*)> const& work)
{
    // Unpacking waits for a reading process, seconds for a large pack: it
    // runs on a worker while the window's thread draws. The user's input
    // waits for its end, so that no click reaches the library (used on the
    // window's thread only) meanwhile, unless the handler's display covers
    // the window (OffWindowThread::Covering), which then takes the clicks,
    // its Cancel among them; the worker touches the pack manager
    // and what work captured, which run() keeps until it has ended, and its
    // messages are told on the window's thread. Without a window's thread
    // running events (a tool, a worker of its own) it runs here.
    QCoreApplication const* const application = QCoreApplication::instance();
    bool const onWindowThread = application && QThread::currentThread() == application->thread();
    OffWindowThread thread(&handler, onWindowThread, QEventLoop::ExcludeUserInputEvents);
    DiskFixtureLibraryWindowMessages windowMessages(thread, messages);
    thread.run([&] { work(*thread.progress(), messages ? &windowMessages : nullptr); });
}

bool DiskFixtureLibrary::addPack(QString const& filePath, FixturePack::Id const& id, bool replaceIssues,
    ProgressHandler& handler, MessageHandler* messages)
{
    handler.setText(tr("Fixture Library"));
    handler.start(3, 0);
    bool result = false;
    {
        ChangeGuard const guard(*this, handler, false);
        std::optional<unsigned int> const priority = getPackPosition(id);
        handler.progress(1);

        // The manager swaps the new files in only once they have proven
        // themselves, so a failed import leaves the installed pack loaded.
        FixturePack::Id newId;
        unpackOffWindowThread(handler, messages, [&](ProgressHandler& progress, MessageHandler* told) {
            newId = m_packManager.addPack(filePath, progress, told);
        });
        handler.progress(2);
        if (newId.isValid()) {
            G_LOGIC_ASSERT(newId == id);
            if (isPackPresent(newId))
                internalUnloadPack(newId, handler, messages);
            if (replaceIssues) {
                std::vector<FixturePack::Id> issues;
                for (auto const& entry : m_loadedPacks) {
                    if (entry.first != newId && entry.first.matchesUuidAndFirmware(newId))
                        issues.push_back(entry.first);
                }
                internalRemovePacks(issues, false, handler, messages);
            }
            result = internalLoadPack(newId, handler, messages);
            std::optional<unsigned int> const position = getPackPosition(newId);
            if (result && priority && position) {
                unsigned int const last = unsigned(packData().packOrder().size()) - 1;
                internalReorderPacks(*position, std::min(*priority, last), 1, handler, messages);
            }
        }
    }
    handler.finish();
    return result;
}

unsigned int DiskFixtureLibrary::internalRemovePacks(std::vector<FixturePack::Id> const& ids, bool suppressBuiltIn,
    ProgressHandler& handler, MessageHandler* messages)
{
    if (ids.empty())
        return 0;
    unsigned int notFound = 0;
    handler.start(2 * ids.size(), 0);
    for (FixturePack::Id const& id : ids) {
        FixturePack const* pack = getPack(id);
        if (!pack) {
            handler.increment(2);
            ++notFound;
            continue;
        }
        handler.setSubtext(tr("deleting pack %1").arg(pack->name));
        internalUnloadPack(id, handler, messages);
        handler.increment(1);
        if (!m_packManager.removePack(id, suppressBuiltIn, handler, messages))
            ++notFound;
        handler.increment(1);
    }
    handler.finish();
    return notFound;
}

bool DiskFixtureLibrary::deletePack(FixturePack::Id const& id, ProgressHandler& handler, MessageHandler* messages)
{
    deletePacks({id}, handler, messages);
    return true;
}

bool DiskFixtureLibrary::deletePacks(
    std::vector<FixturePack::Id> const& ids, ProgressHandler& handler, MessageHandler* messages)
{
    handler.start(2, 0);
    handler.setText(tr("Fixture Library"));
    unsigned int notFound = 0;
    {
        ChangeGuard const guard(*this, handler, false);
        notFound = internalRemovePacks(ids, true, handler, messages);
        handler.progress(1);
    }
    handler.finish();
    return notFound == 0;
}

bool DiskFixtureLibrary::deleteBuiltins(ProgressHandler& handler, MessageHandler* messages)
{
    handler.start(2, 0);
    handler.setText(tr("Fixture Library"));
    unsigned int notFound = 0;
    {
        ChangeGuard const guard(*this, handler, false);
        notFound = internalRemovePacks(getBuiltInPacks(), false, handler, messages);
        handler.progress(1);
    }
    handler.finish();
    return notFound == 0;
}

bool DiskFixtureLibrary::reorderPacks(
    unsigned int from, unsigned int to, unsigned int count, ProgressHandler& handler, MessageHandler* messages)
{
    handler.start(2, 0);
    handler.setText(tr("Fixture Library"));
    {
        ChangeGuard const guard(*this, handler, false);
        internalReorderPacks(from, to, count, handler, messages);
        handler.progress(1);
    }
    handler.finish();
    return true;
}

bool DiskFixtureLibrary::reorderAllPacks(
    std::vector<FixturePack::Id> const& order, ProgressHandler& handler, MessageHandler*)
{
    handler.start(2, 0);
    handler.setText(tr("Fixture Library"));
    handler.setSubtext(tr("reordering packs"));
    bool result = false;
    {
        ChangeGuard const guard(*this, handler, false);
        result = internalReorderAllPacks(order);
        if (result)
            handler.progress(1);
    }
    handler.finish();
    return result;
}

bool DiskFixtureLibrary::resetPacksToDefault(bool reload, ProgressHandler& handler, MessageHandler* messages)
{
    handler.setText(tr("Fixture Library"));
    handler.start(reload ? 4 : 3, 0);
    {
        ChangeGuard const guard(*this, handler, true);
        internalUnload(handler, messages);
        handler.increment(1);
        SilentMessages silent;
        m_packManager.clean(handler, messages ? *messages : silent);
        handler.increment(1);
        unpackOffWindowThread(handler, messages, [this](ProgressHandler& progress, MessageHandler* told) {
            m_packManager.addMissingBuiltinPacks(progress, told);
        });
        handler.increment(1);
        if (reload) {
            internalLoad(handler, messages);
            handler.increment(1);
        }
    }
    handler.finish();
    return true;
}

void DiskFixtureLibrary::setPreferredPack(
    std::set<FixTemplateKey> const& keys, FixturePack::Id const& id, ProgressHandler& handler)
{
    handler.start(3, 0);
    FixtureLibrary::setPreferredPack(keys, id, handler);
    handler.progress(1);
    m_orderFiles.savePackPrefs(packData().packPrefs(), handler);
    handler.progress(2);
    handler.finish();
}

void DiskFixtureLibrary::unsetPreferredPack(std::set<FixTemplateKey> const& keys, ProgressHandler& handler)
{
    handler.start(2, 0);
    FixtureLibrary::unsetPreferredPack(keys, handler);
    handler.progress(1);
    m_orderFiles.savePackPrefs(packData().packPrefs(), handler);
    handler.finish();
}

bool DiskFixtureLibrary::exportPack(FixturePack::Id const& id, QIODevice& target, ProgressHandler& handler,
                                    QString* reason) const
{
    FixturePack const* pack = getPack(id);
    std::optional<FixturePack::BundleFormat> const format = getPackFormat(id);
    if (!pack || !format) {
        if (reason)
            *reason = pack ? tr("The pack has no bundle file in the library") : tr("The pack is not in the library");
        return false;
    }

    handler.startUnbounded(0);
    handler.setText(QStringLiteral("Fixture Library"));
    handler.setSubtext(QStringLiteral("Exporting Pack"));
    QString const source = pack->folder.path()
        + (*format == FixturePack::Qfp ? QStringLiteral(".qfp") : QStringLiteral(".qfpz"));
    // The copy's outcome and, when it failed, why.
    using Outcome = std::pair<bool, QString>;
    auto done = std::make_shared<std::promise<Outcome>>();
    std::future<Outcome> copied = done->get_future();
    // The task owns what it reads and writes only through target, which
    // this thread leaves alone and keeps alive until the future below has
    // its value. The pool hands it over inside Qt's library: marked for
    // ThreadSanitizer.
    QIODevice* const destination = &target;
    QThreadPool::globalInstance()->start(HappensBefore::handedOver([source, destination, done] {
        QString error;
        bool const ok = copyBundleInto(source, *destination, &error);
        done->set_value({ok, error});
    }));
    while (copied.wait_for(std::chrono::microseconds(100)) != std::future_status::ready) {
        handler.increment(1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 100);
    }
    Outcome const result = copied.get();
    handler.finish();
    if (!result.first && reason)
        *reason = result.second;
    return result.first;
}

QString DiskFixtureLibrary::factoryFirmwarePath(CardType card) const
{
    QString const name = QString::fromLatin1(factoryFwFilename(card));
    if (name.isEmpty() || m_factoryFirmwareFolder.isEmpty() || !QDir(m_factoryFirmwareFolder).exists(name))
        return QString();
    return QFileInfo(QDir(m_factoryFirmwareFolder).filePath(name)).absoluteFilePath();
}

bool DiskFixtureLibrary::getConfigData(FixTemplateKey const& key, CardType card, QByteArray& out) const
{
    FixturePack const* pack = getPack(getWinningPackId(key));
    if (!pack)
        return false;
    out = pack->getConfigImageData(key, card);
    return !out.isEmpty();
}

void DiskFixtureLibrary::addProjectFixtureTemplates(
    std::vector<FixtureTemplate> const& templates, ProgressHandler& handler)
{
    ChangeGuard const guard(*this, handler, false);
    for (FixtureTemplate const& fixtureTemplate : templates) {
        m_projectPack.addOrUpdateFixtureTemplate(fixtureTemplate);
        addProjectFixPackEntry(m_projectPack, fixtureTemplate.key());
    }
}

void DiskFixtureLibrary::clearProjectFixtureTemplates(ProgressHandler& handler)
{
    ChangeGuard const guard(*this, handler, false);
    removeProjectFixPackEntries(m_projectPack.id);
    pruneFixTemplateCache(m_projectPack.id);
    m_projectPack.clear();
}

void DiskFixtureLibrary::onFixtureTemplateArrayChange(Archive::ArrayChange<FixtureTemplate> const& change)
{
    constexpr quint8 unsetFamily = 255;
    ProgressHandler silent;
    ChangeGuard const guard(*this, silent, false);
    for (auto const& added : change.added) {
        if (added && added->key().familyId != unsetFamily) {
            m_projectPack.addOrUpdateFixtureTemplate(*added);
            addProjectFixPackEntry(m_projectPack, added->key());
        }
    }
    for (auto const& removed : change.removed) {
        if (!removed)
            continue;
        m_projectPack.removeFixtureTemplate(*removed);
        removeProjectFixPackEntry(FixAndPackKey(removed->key(), m_projectPack.id));
    }
    for (auto const& [before, after] : change.changed) {
        if (after && after->key().familyId != unsetFamily)
            m_projectPack.addOrUpdateFixtureTemplate(*after);
    }
}

void DiskFixtureLibrary::savePackOrder()
{
    ProgressHandler silent;
    std::vector<FixturePack::Id> const order = packData().packOrder();
    m_orderFiles.savePackOrder(order, silent);
}

void DiskFixtureLibrary::savePackPreference()
{
    ProgressHandler silent;
    m_orderFiles.savePackPrefs(packData().packPrefs(), silent);
}
