/*
 * Keeps four stores in step for a fixture library: the pack data with order and preferences, the
 * fixture index, the template cache and the models that read all three. Edits run inside nested
 * ChangeGuards, and only the outermost one emits the signals that start and end a change. Adding a
 * pack records it first and then indexes its contents; syncing the template cache afterwards walks
 * the index and drops what fails to load. Each step that can alter the pack order is followed by
 * followPackOrder, because the index depends on that order. Most queries simply forward to the
 * store that holds the answer.
 */
#include "fixture_library.h"

#include "models/fixture_library_models.h"
#include "models/fixture_pack_content_model.h"
#include "project_fix_pack.h"

#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/text_constants.h>
#include <os/debug.h>
#include <os/message_handler.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Owns the process's library from initialise until shutdown.
std::unique_ptr<FixtureLibrary> FixtureLibrary::pInstance;

// ---------------------------------------------------------------------------
// The change protocol

FixtureLibrary::ChangeGuard::ChangeGuard(FixtureLibrary& library, ProgressHandler& handler, bool forceRefreshes)
    : m_library(library)
    , m_handler(handler)
{
    m_library.openChange(forceRefreshes);
}

// The end signals are emitted from this destructor, so the handler passed to the guard must
// outlive it.
FixtureLibrary::ChangeGuard::~ChangeGuard()
{
    m_library.closeChange(m_handler);
}

void FixtureLibrary::openChange(bool forceRefreshes)
{
    // Only the first guard finds no details, so a nested guard emits no second begin signal.
    if (!m_changeDetails) {
        m_changeDetails = ChangeDetails();
        emit beginChangeFixtures();
    }
    ++m_changeDetails->changeNestCount;
    // The flag is only ever raised during a change: one nested guard that asks for forced
    // refreshes decides for the whole change.
    if (forceRefreshes)
        m_changeDetails->forceRefreshes = true;
}

void FixtureLibrary::closeChange(ProgressHandler& handler)
{
    if (!m_changeDetails)
        return;
    // With an outer and an inner guard the count is 2. Closing the inner one lowers it to 1
    // without a signal, and closing the outer one finds 1 and ends the change.
    if (m_changeDetails->changeNestCount == 1) {
        // Slots of these signals may open guards of their own: they only
        // raise the count to 2 and back, so their work joins this change.
        emit aboutToEndChangeFixtures(handler);
        // Read after aboutToEndChangeFixtures, so that a guard opened by one of its slots can
        // still ask for forced refreshes.
        bool const forceRefreshes = m_changeDetails->forceRefreshes;
        emit endChangeFixtures(forceRefreshes);
        // The details go last, so changeInProgress() still answers true inside the slots of
        // endChangeFixtures.
        m_changeDetails.reset();
        return;
    }
    --m_changeDetails->changeNestCount;
}

bool FixtureLibrary::changeInProgress() const
{
    return m_changeDetails && m_changeDetails->changeNestCount != 0;
}

// ---------------------------------------------------------------------------
// The process's library

void FixtureLibrary::initialise(FixtureLibrary* library)
{
    G_TRAP(pInstance);
    // Takes ownership of the library; the caller must not delete it.
    pInstance.reset(library);
    // The ordering of FixAndPackKey asks PackPrioritySource for priorities, so the library has to
    // be installed there for keys to sort by its pack order.
    PackPrioritySource::install(library);
}

void FixtureLibrary::shutdown()
{
    // The destructor of the library also withdraws it as the priority source. pInstance is already
    // null while that destructor runs.
    pInstance.reset();
}

bool FixtureLibrary::isKestrandKey(FixTemplateKey const& key)
{
    return key.manufacturerId == kestrandManufacturerId;
}

bool FixtureLibrary::fixturesAvailable()
{
    return pInstance && pInstance->m_models && pInstance->m_models->fixtureRowCount() > 0;
}

FixtureLibrary::FixtureLibrary(ScopeType scope)
    : m_templateCache(scope)
    , m_scope(scope)
{
    // The models are built over the library's own stores and hold no separate copy to update,
    // which is why a change has to invalidate them.
    m_models = std::make_unique<FixtureLibraryModels>(m_packData, m_fixtureIndex, m_templateCache);
    // Both lambdas look up m_models when the signal arrives, so models exchanged later through
    // setModels are invalidated too, and a null set is tolerated.
    connect(this, &FixtureLibrary::beginChangeFixtures, this, [this]() {
        if (m_models)
            m_models->invalidateAll();
    });
    connect(this, &FixtureLibrary::endChangeFixtures, this, [this](bool) {
        if (m_models)
            m_models->invalidateAll();
    });
}

FixtureLibrary::~FixtureLibrary()
{
    // Another library may have been installed since; its registration must survive the end of this
    // one.
    if (PackPrioritySource::installed() == this)
        PackPrioritySource::install(nullptr);
    // The models read the data members, so they go first.
    m_models.reset();
}

FixtureLibraryModels* FixtureLibrary::libraryModels() const
{
    // setModels accepts any FixtureLibraryModelsBase. With another kind of models, or none, the
    // cast gives null, and so do the model accessors built on this method.
    return dynamic_cast<FixtureLibraryModels*>(m_models.get());
}

FixtureLibraryModel* FixtureLibrary::model()
{
    FixtureLibraryModels* models = libraryModels();
    return models ? &models->libraryModel() : nullptr;
}

FixtureLibraryModel const* FixtureLibrary::model() const
{
    FixtureLibraryModels* models = libraryModels();
    return models ? &models->libraryModel() : nullptr;
}

FixturePackHeadersModel* FixtureLibrary::packHeadersModel()
{
    FixtureLibraryModels* models = libraryModels();
    return models ? &models->packHeadersModel() : nullptr;
}

FixturePackHeadersModel const* FixtureLibrary::packHeadersModel() const
{
    FixtureLibraryModels* models = libraryModels();
    return models ? &models->packHeadersModel() : nullptr;
}

FixtureListModel* FixtureLibrary::fixtureListModel()
{
    FixtureLibraryModels* models = libraryModels();
    return models ? &models->fixtureListModel() : nullptr;
}

FixtureListModel const* FixtureLibrary::fixtureListModel() const
{
    FixtureLibraryModels* models = libraryModels();
    return models ? &models->fixtureListModel() : nullptr;
}

FixturePackContentModel* FixtureLibrary::packModel(FixturePack::Id const& id)
{
    FixtureLibraryModels* models = libraryModels();
    return models ? models->packModel(id) : nullptr;
}

FixturePackContentModel const* FixtureLibrary::packModel(FixturePack::Id const& id) const
{
    FixtureLibraryModels* models = libraryModels();
    return models ? models->packModel(id) : nullptr;
}

void FixtureLibrary::setModels(std::unique_ptr<FixtureLibraryModelsBase> models)
{
    m_models = std::move(models);
}

// ---------------------------------------------------------------------------
// Queries

FixturePack::Id FixtureLibrary::getWinningPackId(FixTemplateKey const& key) const
{
    // The maker's own keys come from no pack, so they get the null id without a look at the pack
    // data.
    if (isKestrandKey(key))
        return nullPackId();
    return m_packData.getWinningPackId(key).value_or(nullPackId());
}

bool FixtureLibrary::isWinningPackId(FixAndPackKey const& key) const
{
    return m_templateCache.isWinningPackId(key);
}

FixtureTemplate const* FixtureLibrary::getFixtureTemplate(FixTemplateKey const& key) const
{
    return m_templateCache.getFixtureTemplate(key);
}

PlatformKey FixtureLibrary::fixtureKeyToPlatformKey(FixTemplateKey const& key) const
{
    // A key the cache cannot answer gives a default PlatformKey, so callers need no optional.
    return m_templateCache.fixtureKeyToPlatformKey(key).value_or(PlatformKey());
}

QString FixtureLibrary::fixtureKeyToName(FixTemplateKey const& key) const
{
    if (std::optional<QString> name = m_templateCache.fixtureKeyToName(key))
        return *name;
    // The manufacturer is shown in hexadecimal, family and product in decimal: manufacturer 6699
    // with family 3 and product 7 gives "Unknown 0x1a2b,3,7".
    return tr("Unknown 0x%1,%2,%3")
        .arg(QString::number(key.manufacturerId, 16))
        .arg(key.familyId)
        .arg(key.productId);
}

bool FixtureLibrary::fixtureKeySupportsPlatform(
    FixTemplateKey const& key, PlatformKey const& platform, CardType card) const
{
    if (isKestrandKey(key))
        return false;
    return m_templateCache.fixtureKeySupportsPlatform(key, platform, card);
}

std::set<FixTemplateKey> FixtureLibrary::getRootNodesForSubDevice(FixTemplateKey const& key) const
{
    return m_templateCache.getRootNodesForSubDevice(key);
}

QString FixtureLibrary::getManufacturerName(quint16 manufacturerId) const
{
    // The sources are asked in a fixed order: the built-in short name, then names from the indexed
    // packs, then the list loaded by buildManufacturersCacheFromXml. A name supplied by a pack
    // therefore hides the one in that list.
    if (manufacturerId == kestrandManufacturerId)
        return QString::fromLatin1(KESTRAND_SHORT_NAME);
    if (std::optional<QString> name = m_fixtureIndex.getManufacturerName(manufacturerId))
        return *name;
    if (std::optional<QString> name = m_manufacturersCache.getManufacturerName(manufacturerId))
        return *name;
    return tr("Unknown manufacturer");
}

std::set<FixturePack::Id> FixtureLibrary::availablePacks(FixTemplateKey const& key) const
{
    return m_packData.availablePacks(key);
}

std::set<FixturePack::Id> FixtureLibrary::allPackIds() const
{
    return m_packData.allPackIds();
}

std::set<quint8> FixtureLibrary::getMatchingIssues(FixturePack::Id const& id) const
{
    return m_packData.getMatchingIssues(id);
}

unsigned int FixtureLibrary::getPackPriority(FixturePack::Id const& id) const
{
    // A pack without a priority gets notInOrder, so the result can be compared without a check for
    // absence.
    return m_packData.getPackPriority(id).value_or(notInOrder);
}

std::optional<unsigned int> FixtureLibrary::getPackPosition(FixturePack::Id const& id) const
{
    return m_packData.getPackPosition(id);
}

std::optional<FixturePack::Id> FixtureLibrary::getPackId(unsigned int position) const
{
    return m_packData.getPackId(position);
}

QStringList FixtureLibrary::getPackNames() const
{
    return m_packData.getPackNames();
}

std::vector<FixturePack::Id> FixtureLibrary::getBuiltInPacks() const
{
    return m_packData.getBuiltIns();
}

std::optional<QString> FixtureLibrary::getPackFilename(FixturePack::Id const& id) const
{
    return m_packData.getPackFileName(id);
}

std::optional<QString> FixtureLibrary::getPackName(FixturePack::Id const& id) const
{
    return m_packData.getPackName(id);
}

std::optional<FixturePack::BundleFormat> FixtureLibrary::getPackFormat(FixturePack::Id const& id) const
{
    return m_packData.getPackFormat(id);
}

std::optional<QString> FixtureLibrary::getDescriptivePackString(FixturePack::Id const& id) const
{
    return m_packData.getPackDescriptiveString(id);
}

bool FixtureLibrary::isPackPresent(FixturePack::Id const& id) const
{
    return m_packData.getPackInfo(id) != nullptr;
}

bool FixtureLibrary::isPackBuiltin(FixturePack::Id const& id) const
{
    return m_packData.isPackBuiltIn(id);
}

// ---------------------------------------------------------------------------
// Runtime data

void FixtureLibrary::followPackOrder()
{
    // The revision tells whether the pack order moved since the index was last informed. Calling
    // this after each change of m_packData is therefore cheap, and leaving it out would keep index
    // entries sorted by outdated priorities.
    if (m_packData.orderRevision() == m_seenOrderRevision)
        return;
    m_seenOrderRevision = m_packData.orderRevision();
    m_fixtureIndex.packOrderChanged();
}

void FixtureLibrary::clearRuntimeData()
{
    ProgressHandler handler;
    // Joins a change already open, or makes the clearing a change of its own, so that the models
    // are invalidated before and after it.
    ChangeGuard guard(*this, handler, false);
    // The index is emptied before the pack data, so followPackOrder reports the changed order to
    // an index without entries.
    m_fixtureIndex.clear();
    m_templateCache.clear();
    m_packData.clear();
    followPackOrder();
    if (m_models) {
        m_models->clear();
        m_models->invalidateAll();
    }
    // The derived library's hook runs last but still inside the guard, when the base stores are
    // already empty.
    internalClearRuntimeData();
}

void FixtureLibrary::initialiseRuntimeData(
    std::vector<FixturePack::Id> const& order, std::map<FixTemplateKey, FixturePack::Id> const& prefs)
{
    ProgressHandler handler;
    ChangeGuard guard(*this, handler, false);
    m_packData.initialiseOrder(order);
    followPackOrder();
    // The models get the order as the pack data now holds it, not the list passed in.
    if (m_models)
        m_models->initialisePacks(m_packData.packOrder());
    m_packData.initialisePackPrefs(prefs);
}

void FixtureLibrary::addPackToBaseLib(
    ProgressHandler& handler, FixturePack::Id const& id, FixturePack const& pack, FixturePack::BundleFormat format)
{
    handler.start(3);
    // The pack's record must come before its contents: index entries sort by pack priority, which
    // is settled only once the pack is in the order and the index has followed it.
    m_packData.addPack(id, FixtureLibraryData::FixturePackInfo(pack, format));
    followPackOrder();
    handler.increment(1);
    m_fixtureIndex.addPackContents(pack, m_manufacturersCache);
    handler.increment(1);
    if (m_models)
        m_models->addPack(id);
    handler.finish();
}

// Adds only the pack's record. Its fixture entries and templates have to be supplied separately,
// through internalAddFixtureEntry and internalAddTemplateEntryToCache.
void FixtureLibrary::internalAddPackToLib(FixturePack::Id const& id, FixtureLibraryData::FixturePackInfo const& info)
{
    if (m_models)
        m_models->addPack(id);
    m_packData.addPack(id, info);
    followPackOrder();
}

void FixtureLibrary::internalAddTemplateEntryToCache(
    FixTemplateKey const& key, FixtureTemplateCache::FixTemplateCacheEntry const& entry)
{
    m_templateCache.addEntry(key, entry);
}

void FixtureLibrary::internalAddFixtureEntry(FixtureLibraryDetail::FlatFixtureMiEntry const& entry)
{
    m_fixtureIndex.addFixEntry(entry);
}

void FixtureLibrary::internalUnloadPack(FixturePack::Id const& id, ProgressHandler&, MessageHandler*)
{
    if (m_models)
        m_models->removePack(id);
    // The index and the template cache are cleaned while the pack data still knows the pack.
    // Removing the record first would change the winners, and the pruning below could no longer
    // tell which templates came from this pack.
    m_fixtureIndex.removeFixEntries(id);
    pruneFixTemplateCache(id);
    m_packData.removePack(id);
    followPackOrder();
}

// getWinningPackId is virtual, so a derived library's own rule for the winner also decides which
// templates are pruned.
void FixtureLibrary::pruneFixTemplateCache(FixturePack::Id const& id)
{
    // The pack's record is still there, so exactly the keys it wins go.
    m_templateCache.removeFixturesThatMatch([this, &id](FixTemplateKey key) { return getWinningPackId(key) == id; });
    pruneAdditionalRuntimeData(id);
}

void FixtureLibrary::pruneAdditionalRuntimeData(FixturePack::Id const&)
{
}

// An empty result means success; a derived class returns a text for the failure list instead.
std::optional<QString> FixtureLibrary::syncAdditionalRuntimeData(FixAndPackKey const&, FixturePack const&)
{
    return std::nullopt;
}

void FixtureLibrary::internalClearRuntimeData()
{
}

void FixtureLibrary::syncFixTemplateCache(std::function<FixturePack const*(FixturePack::Id)> const& getPack,
    ProgressHandler& handler, MessageHandler* messages)
{
    // The sync alters the cache and may drop index rows, so it belongs between the begin and end
    // signals that invalidate the models.
    if (!changeInProgress())
        G_LOGIC_ERROR("Logic error: 'changeDetails && changeDetails->changeNestCount' is FALSE");
    handler.setSubtext(tr("updating fixture cache"));
    std::map<FixAndPackKey, QString> const failures = updateDeviceAndTemplateCache(getPack, handler);
    // Failed fixtures are removed only now, because updateDeviceAndTemplateCache was walking the
    // index and removing rows there would have changed the container under its loop.
    if (!failures.empty()) {
        QString list;
        for (auto const& failure : failures) {
            m_fixtureIndex.removeFixEntries(failure.first);
            list += failure.second + QStringLiteral(", ");
        }
        // Drops the last separator: "A, B, " becomes "A, B".
        list.chop(2);
        QString const text = tr("The following fixtures failed to load and will not be available:\n\n %1").arg(list);
        if (messages)
            messages->handleStringMessage(text);
    }
    handler.setSubtext(QString());
}

std::map<FixAndPackKey, QString> FixtureLibrary::updateDeviceAndTemplateCache(
    std::function<FixturePack const*(FixturePack::Id)> const& getPack, ProgressHandler& handler)
{
    std::map<FixAndPackKey, QString> failures;
    m_templateCache.checkAddQuibTemplate();
    handler.start(m_fixtureIndex.size() + 1);
    for (FixtureLibraryDetail::ManufacturerEntry const& row : m_fixtureIndex.manufacturers()) {
        // Each source counts two steps, one for its template and one for the additional data, so a
        // row with 3 sources has 6. A source that fails skips its remaining steps, and finish()
        // closes the level regardless.
        handler.start(2 * row.sources.size());
        for (FixtureLibraryDetail::FixtureSource const& source : row.sources) {
            FixAndPackKey const key = source.fixAndPackKey();
            FixturePack const* pack = getPack(source.packId);
            if (!pack) {
                // The index names a pack the library cannot give: the
                // fixture is offered by nothing that can deliver it.
                failures.emplace(key, source.fixtureEntry.name);
                continue;
            }
            // When several packs supply the same fixture, each is synced in turn, but the flag is
            // true only for the one that wins at this moment.
            bool const isWinning = source.packId == getWinningPackId(source.key);
            if (std::optional<QString> failure = m_templateCache.syncFixFromPack(key, *pack, isWinning)) {
                failures.emplace(key, *failure);
                continue;
            }
            handler.increment(1);
            // Runs only after the template was accepted. If it fails, the template is taken out
            // again, so that the cache does not offer a fixture whose additional data is absent.
            if (std::optional<QString> failure = syncAdditionalRuntimeData(key, *pack)) {
                m_templateCache.removeFixFromPack(key);
                failures.emplace(key, *failure);
            }
            handler.increment(1);
        }
        handler.increment(1);
        handler.finish();
    }
    handler.finish();
    return failures;
}

// Nothing is entered in m_packData, so the project pack gets no place in the installed pack order;
// it is known only to the models and the index.
void FixtureLibrary::addProjectFixturePack(ProjectFixPack const& pack)
{
    if (m_models)
        m_models->addPack(pack.id);
    m_fixtureIndex.addPackContents(pack, m_manufacturersCache);
}

// Indexes a single template of the project pack, which spares a rebuild of all its entries when
// one template changes.
void FixtureLibrary::addProjectFixPackEntry(ProjectFixPack const& pack, FixTemplateKey const& key)
{
    m_fixtureIndex.addFixEntry(pack, key, m_manufacturersCache);
}

void FixtureLibrary::removeProjectFixPackEntries(FixturePack::Id const& id)
{
    m_fixtureIndex.removeFixEntries(id);
}

void FixtureLibrary::removeProjectFixPackEntry(FixAndPackKey const& key)
{
    m_fixtureIndex.removeFixEntries(key);
}

bool FixtureLibrary::buildManufacturersCacheFromXml(QFileInfo const& file)
{
    return m_manufacturersCache.load(file);
}

// ---------------------------------------------------------------------------
// Preferences and order

void FixtureLibrary::setPreferredPack(
    std::set<FixTemplateKey> const& keys, FixturePack::Id const& id, ProgressHandler& handler)
{
    // The guard brackets all keys as one change. Only preferences are altered here; the templates
    // of the new winners are not loaded by this method.
    ChangeGuard guard(*this, handler, false);
    modifyPackPreference(
        [this, &id](FixTemplateKey const& key) { m_packData.setPackPreferredVersion(key, id); }, keys);
}

void FixtureLibrary::unsetPreferredPack(std::set<FixTemplateKey> const& keys, ProgressHandler& handler)
{
    ChangeGuard guard(*this, handler, false);
    modifyPackPreference([this](FixTemplateKey const& key) { m_packData.clearPackPreferredVersion(key); }, keys);
}

void FixtureLibrary::modifyPackPreference(
    std::function<void(FixTemplateKey const&)> const& apply, std::set<FixTemplateKey> const& keys)
{
    for (FixTemplateKey const& key : keys) {
        FixtureTemplate const* fixtureTemplate = m_templateCache.getFixtureTemplate(key);
        // The template's class decides how far a preference reaches, so a key without a cached
        // template is skipped silently.
        if (!fixtureTemplate)
            continue;
        switch (fixtureTemplate->fixtureClass()) {
        case FixtureClass::Fixture:
        case FixtureClass::DistributionUnit:
            apply(key);
            break;
        // A root node takes its sub-devices along, so that they follow the same preference: with
        // two supported sub-devices, apply runs three times. Sub-devices need no cached template
        // of their own. The callbacks used here touch only m_packData, so the template stays valid
        // during the loop.
        case FixtureClass::RootNode:
            apply(key);
            for (auto const& sub : fixtureTemplate->supportedSubDevices())
                apply(sub.first);
            break;
        // Keys of other fixture classes keep their preference as it was.
        default:
            break;
        }
    }
}

bool FixtureLibrary::internalReorderPacks(
    unsigned int from, unsigned int to, unsigned int count, ProgressHandler&, MessageHandler*)
{
    m_packData.reorderPacks(from, to, count);
    followPackOrder();
    return true;
}

bool FixtureLibrary::internalReorderAllPacks(std::vector<FixturePack::Id> const& order)
{
    bool const result = m_packData.setPackOrder(order, false);
    // Called whatever setPackOrder returned; with an unchanged revision it does nothing.
    followPackOrder();
    return result;
}

// The target must already be open for writing. On failure, the part already written stays in it,
// so the caller has to discard it.
bool FixtureLibrary::copyBundleInto(QString const& source, QIODevice& target, QString* error)
{
    QFile in(source);
    // Returns false so that each error path can report and leave in one statement; a null error
    // pointer just drops the text.
    auto fail = [&source, error](QString const& cause) {
        if (error)
            *error = tr("Cannot copy %1: %2").arg(QDir::toNativeSeparators(source), cause);
        return false;
    };
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    // Copying in pieces keeps memory use small for large bundles: 150000 bytes go over as 65536,
    // 65536 and 18928.
    constexpr qint64 chunk = 64 * 1024;
    while (!in.atEnd()) {
        QByteArray const data = in.read(chunk);
        // An empty read before the end of the file means a read error. Without this check the loop
        // would never end.
        if (data.isEmpty())
            return fail(in.errorString());
        // A short write counts as a failure too, since the rest of the piece is not retried.
        if (target.write(data) != data.size())
            return fail(target.errorString());
    }
    return true;
}
