/*
 * Keeps the published library data and the stored bundle files in step. A request edits the packs,
 * their order or the preferences in m_data and ends by rebuilding the template cache from
 * m_templates, which addBundle fills and a deletion leaves alone. The cache is thus derived data:
 * whoever changes one of its sources must rebuild it before the data is read again.
 */
#include "simulated_fixture_library.h"

#include <processor_comms/fixture_lib_delete_packs_packet.h>
#include <processor_comms/fixture_lib_reorder_packs_packet.h>
#include <processor_comms/fixture_lib_set_pref_packet.h>

#include <gorvik_core/progress_handler.h>
#include <os/message_handler.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

SimulatedFixtureLibrary::SimulatedFixtureLibrary(QString folder)
    : m_folder(std::move(folder))
{
    QDir().mkpath(m_folder);
}

// Both copies start equal; later requests change m_data alone, so that m_defaults stays what
// restoreDefaults puts back.
void SimulatedFixtureLibrary::setDefaults(SessionFixtureLibraryData const& data)
{
    m_defaults = data;
    m_data = data;
}

namespace {

// Keeps the pack reader's first message, which names the file and the cause.
class SimulatedLibraryMessages : public MessageHandler
{
public:
    void handleStringMessage(QString const& text) override
    {
        if (m_text.isEmpty())
            m_text = text;
    }
    void handleCaptionedMessage(QString const&, QString const& text) override { handleStringMessage(text); }
    QString const& text() const { return m_text; }

private:
    QString m_text;
};

} // namespace

// What can refuse the bundle for its content runs before the library is touched: it is expanded,
// its id compared with the header's, and its pack loaded. Only then is an earlier copy of the same
// pack removed. The working folder is deleted on each way out.
bool SimulatedFixtureLibrary::addBundle(QString const& receivedPath, QByteArray const& header, QString& error)
{
    // The transfer's header is the pack id (21 bytes) and the replace flag.
    FixturePack::Id const announced = FixturePack::Id::fromBytes(header);
    QString const expanded = QDir(m_folder).filePath(QStringLiteral(".expanded"));
    // An interrupted run may have left files here, which would mix with those of the new bundle.
    QDir(expanded).removeRecursively();
    SimulatedLibraryMessages messages;
    FixturePack::Id const id = FixturePack::unzip(receivedPath, expanded, nullptr, &messages);
    if (!id.isValid()) {
        error = QStringLiteral("The bundle cannot be expanded: %1")
                    .arg(messages.text().isEmpty() ? QStringLiteral("it is not a fixture pack") : messages.text());
        QDir(expanded).removeRecursively();
        return false;
    }
    // A header shorter than an id is refused whatever fromBytes made of it.
    if (header.size() < 21 || !(id == announced)) {
        error = QStringLiteral("The bundle is not the pack its header names (%1, not %2)")
                    .arg(id.toMachineString(), announced.toMachineString());
        QDir(expanded).removeRecursively();
        return false;
    }
    FixturePack pack;
    ProgressHandler progress;
    if (!pack.load(expanded, progress, &messages)) {
        error = QStringLiteral("The bundle's pack cannot be read: %1").arg(messages.text());
        QDir(expanded).removeRecursively();
        return false;
    }
    // A type whose template the pack does not give is left out here, though its entry is still
    // listed in the index below.
    std::map<FixTemplateKey, FixtureTemplate> templates;
    for (auto const& [key, entry] : pack.fixtures) {
        FixtureTemplate fixtureType;
        if (pack.getFixtureTemplate(key, fixtureType, ScopeType::Processor))
            templates.emplace(key, fixtureType);
    }
    // The stored name comes from the pack id and the format, not from the received file's name, so
    // the same pack sent again in the same format takes the same place.
    FixturePack::BundleFormat const format = FixturePack::getFileFormatFromFileInfo(QFileInfo(receivedPath));
    QString const stored = QDir(m_folder).filePath(id.toMachineString()
                                                   + (format == FixturePack::Qfpz ? QStringLiteral(".qfpz")
                                                                                  : QStringLiteral(".qfp")));
    QDir(expanded).removeRecursively();
    removePack(id);
    // QFile::copy does not overwrite: a file left under this name would make the copy fail.
    QFile::remove(stored);
    if (!QFile::copy(receivedPath, stored)) {
        error = QStringLiteral("The bundle cannot be stored");
        // The earlier copy of the pack is already out of the data, so the cache must stop offering
        // its templates even though nothing replaces it.
        rebuildTemplateCache();
        return false;
    }
    FixturePackInfo info(pack, format);
    info.fileName = QFileInfo(stored).fileName();
    m_data.packs[id] = info;
    // The newest pack goes to the front and so wins the types it shares with others, except those
    // with a preferred pack. removePack has taken the id out before, so it stands in the order
    // once.
    m_data.packOrder.insert(m_data.packOrder.begin(), id);
    m_templates[id] = std::move(templates);
    // The processor publishes its fixture index with the packs: the client's
    // library tree lists only the types the index offers.
    for (auto const& [key, entry] : pack.fixtures) {
        FixtureLibraryDetail::FlatFixtureMiEntry source;
        source.manufacturerId = key.manufacturerId;
        // A manufacturer the pack does not name gets its id in four hexadecimal digits: 26 gives
        // "Manufacturer 001a".
        source.manufacturerName = pack.manufacturers.left.count(key.manufacturerId)
                                      ? pack.getManufacturerName(key.manufacturerId)
                                      : QStringLiteral("Manufacturer %1").arg(key.manufacturerId, 4, 16, QLatin1Char('0'));
        source.key = key;
        source.packId = id;
        source.fixtureEntry = entry;
        m_data.fixtureEntries.push_back(source);
        m_data.manufacturers.insert(key.manufacturerId, source.manufacturerName);
    }
    rebuildTemplateCache();
    return true;
}

// Works in two passes: the preferred packs first, then the order for the types still open. With
// the order A, B, both holding type T, and B preferred for T, the first pass publishes B's
// template and the second passes over A's.
void SimulatedFixtureLibrary::rebuildTemplateCache()
{
    m_data.templateCache.clear();
    // Offers nothing for a pack that is no longer in the data, since m_templates still knows
    // deleted ones, nor for a pack whose templates were never taken.
    auto const offer = [this](FixturePack::Id const& id, FixTemplateKey const& key) {
        auto const pack = m_templates.find(id);
        if (pack == m_templates.end() || !m_data.packs.count(id))
            return false;
        auto const found = pack->second.find(key);
        if (found == pack->second.end())
            return false;
        m_data.templateCache.emplace(key, FixTemplateCacheEntry(id, found->second));
        return true;
    };
    for (auto const& [key, id] : m_data.preferredPacks)
        offer(id, key);
    for (FixturePack::Id const& id : m_data.packOrder) {
        auto const pack = m_templates.find(id);
        if (pack == m_templates.end())
            continue;
        for (auto const& entry : pack->second) {
            if (!m_data.templateCache.count(entry.first))
                offer(id, entry.first);
        }
    }
}

// The pointer belongs to the cache, which a rebuild clears, so it is not to be kept across a
// request that changes the library.
FixtureTemplate const* SimulatedFixtureLibrary::fixtureTemplate(FixTemplateKey const& key) const
{
    auto const found = m_data.templateCache.find(key);
    return found == m_data.templateCache.end() ? nullptr : found->second.fixtureTemplate.get();
}

// Leaves the bundle file, m_templates and the template cache as they are: the caller removes the
// file and rebuilds the cache. Types that preferred this pack lose their preference and fall back
// to the order.
void SimulatedFixtureLibrary::removePack(FixturePack::Id const& id)
{
    m_data.packs.erase(id);
    m_data.packOrder.erase(std::remove(m_data.packOrder.begin(), m_data.packOrder.end(), id), m_data.packOrder.end());
    m_data.fixtureEntries.erase(std::remove_if(m_data.fixtureEntries.begin(), m_data.fixtureEntries.end(),
                                               [&id](FixtureLibraryDetail::FlatFixtureMiEntry const& source) {
                                                   return source.packId == id;
                                               }),
                                m_data.fixtureEntries.end());
    for (auto it = m_data.preferredPacks.begin(); it != m_data.preferredPacks.end();)
        it = it->second == id ? m_data.preferredPacks.erase(it) : std::next(it);
}

void SimulatedFixtureLibrary::deletePacks(FixtureLibDeletePacksPacket const& request)
{
    std::vector<FixturePack::Id> ids = request.packs;
    if (request.mode == FixtureLibDeletePacksPacket::DeleteBuiltIns) {
        // This mode goes by the built-in flag of the packs present; the ids in the request are not
        // used.
        ids.clear();
        for (auto const& [id, info] : m_data.packs) {
            if (info.builtIn)
                ids.push_back(id);
        }
    } else if (request.mode == FixtureLibDeletePacksPacket::DeleteOne && ids.size() > 1) {
        ids.resize(1);
    }
    for (FixturePack::Id const& id : ids) {
        // Asked before removePack, because the path is looked up through the pack's entry in the
        // data.
        QString const stored = bundlePath(id);
        removePack(id);
        if (!stored.isEmpty())
            QFile::remove(stored);
    }
    rebuildTemplateCache();
}

void SimulatedFixtureLibrary::reorderPacks(FixtureLibReorderPacksPacket const& request)
{
    std::vector<FixturePack::Id>& order = m_data.packOrder;
    quint64 const size = order.size();
    // Added in 64 bits, so that a large start and count cannot wrap round and pass as a range
    // inside the order.
    if (request.count == 0 || quint64(request.from) + request.count > size || request.to >= size)
        return;
    std::vector<FixturePack::Id> const block(order.begin() + request.from, order.begin() + request.from + request.count);
    order.erase(order.begin() + request.from, order.begin() + request.from + request.count);
    // Moving down, the block ends at the destination; moving up, it starts there.
    // In a signed type: a block longer than the destination's position would wrap.
    qint64 const start
        = request.to > request.from ? qint64(request.to) + 1 - qint64(request.count) : qint64(request.to);
    // With A B C D E, moving two from 0 to 3 starts at 3 + 1 - 2 = 2 in the shortened C D E and
    // gives C D A B E: the block's last pack is at 3. With A B C D, moving three from 0 to 1 gives
    // -1, which becomes 0.
    qint64 const clamped = std::clamp<qint64>(start, 0, qint64(order.size()));
    order.insert(order.begin() + clamped, block.begin(), block.end());
    rebuildTemplateCache();
}

// Ids of unknown packs and repeated ids are dropped, and packs the request leaves out follow in
// their present order, so that no pack is lost: with A B C present, asking for C X C gives C A B.
void SimulatedFixtureLibrary::setPackOrder(std::vector<FixturePack::Id> const& order)
{
    std::vector<FixturePack::Id> taken;
    for (FixturePack::Id const& id : order) {
        if (m_data.packs.count(id) && std::find(taken.begin(), taken.end(), id) == taken.end())
            taken.push_back(id);
    }
    for (FixturePack::Id const& id : m_data.packOrder) {
        if (std::find(taken.begin(), taken.end(), id) == taken.end())
            taken.push_back(id);
    }
    m_data.packOrder = taken;
    rebuildTemplateCache();
}

// An invalid pack id, or one that is not in the library, clears the preference of each type named.
void SimulatedFixtureLibrary::setPreference(FixtureLibSetPrefPacket const& request)
{
    for (FixTemplateKey const& key : request.types) {
        if (request.pack.isValid() && m_data.packs.count(request.pack))
            m_data.preferredPacks[key] = request.pack;
        else
            m_data.preferredPacks.erase(key);
    }
    rebuildTemplateCache();
}

void SimulatedFixtureLibrary::restoreDefaults()
{
    m_data = m_defaults;
    // Packs that had been deleted get their templates back from m_templates. Their bundle files
    // stay deleted, so bundlePath gives nothing for them.
    rebuildTemplateCache();
}

QString SimulatedFixtureLibrary::bundlePath(FixturePack::Id const& id) const
{
    auto const found = m_data.packs.find(id);
    if (found == m_data.packs.end() || found->second.fileName.isEmpty())
        return QString();
    QString const path = QDir(m_folder).filePath(found->second.fileName);
    return QFileInfo::exists(path) ? path : QString();
}
