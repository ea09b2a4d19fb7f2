/*
 * Keeps the pack records, their priority order and the preferred pack per fixture key, and works
 * out from them which pack wins a key. The order is a list of ids with position 0 the highest, and
 * it should hold each loaded pack's id once, since lookups that walk it fetch the record of every
 * id they reach. A revision counter moves on with the order, so that whoever sorts by pack
 * priority can tell when to sort again. Packs have to be added before a saved order or saved
 * preferences are initialised, because both are checked against the loaded records.
 */
#include "fixture_library_data.h"

#include <os/debug.h>

#include <QCoreApplication>
#include <QString>

#include <algorithm>

namespace {

bool contains(std::vector<FixturePack::Id> const& order, FixturePack::Id const& id)
{
    return std::find(order.begin(), order.end(), id) != order.end();
}

} // namespace

void FixtureLibraryData::clear()
{
    m_packMap.clear();
    // Goes through setOrder so that the revision moves on if there was an order to drop; the
    // counter itself is never set back.
    setOrder({});
    m_packPrefs.clear();
}

void FixtureLibraryData::addPack(FixturePack::Id const& id, FixturePackInfo const& info)
{
    m_packMap[id] = info;
    // The newcomer takes position 0 and pushes the other packs down by one, so priorities read
    // earlier no longer hold.
    m_packOrder.insert(m_packOrder.begin(), id);
    ++m_orderRevision;
}

void FixtureLibraryData::removePack(FixturePack::Id const& id)
{
    m_packMap.erase(id);
    auto const removed = std::remove(m_packOrder.begin(), m_packOrder.end(), id);
    // An id that is not in the order leaves both the order and the revision as they were.
    if (removed != m_packOrder.end()) {
        m_packOrder.erase(removed, m_packOrder.end());
        ++m_orderRevision;
    }
    // Preferences for the pack go with it, so their keys fall back to the pack order in
    // getWinningPackId.
    for (auto it = m_packPrefs.begin(); it != m_packPrefs.end();) {
        if (it->second == id)
            it = m_packPrefs.erase(it);
        else
            ++it;
    }
}

void FixtureLibraryData::initialiseOrder(std::vector<FixturePack::Id> order)
{
    std::set<FixturePack::Id> const loaded = allPackIds();
    if (!order.empty() && !isOrderPermutation(order)) {
        if (traceOrderRepair) {
            _gDebugTrace(0, "Pack map size (%d) and pack order size (%d) or content mismatch, fixing up\n",
                int(m_packMap.size()), int(order.size()));
        }
        // Ids without a record must go first, as getWinningPackId and getPackNames look up ids of
        // the order with at(), which throws for an unknown one.
        order.erase(std::remove_if(order.begin(), order.end(),
                        [&loaded](FixturePack::Id const& id) { return loaded.count(id) == 0; }),
            order.end());
        // Walks the ids in ascending order: with 1, 2 and 3 loaded and a saved order of {1}, 2
        // gives {2, 1} and then 3 gives {3, 2, 1}. A pack older than all entries goes to the end.
        for (FixturePack::Id const& id : loaded) {
            if (contains(order, id))
                continue;
            // A pack the saved order does not know enters above the first
            // older pack, so that new packs take priority over old ones.
            auto const older = std::find_if(
                order.begin(), order.end(), [&id](FixturePack::Id const& entry) { return entry < id; });
            order.insert(older, id);
        }
    }
    // Catches what the repair leaves unmatched: an empty saved order while packs are loaded, or
    // one that repeats an id.
    if (!isOrderPermutation(order))
        order.assign(loaded.begin(), loaded.end());
    setOrder(std::move(order));
}

void FixtureLibraryData::initialisePackPrefs(std::map<FixTemplateKey, FixturePack::Id> prefs)
{
    // Keeps just the preferences whose pack is loaded; the result replaces the current preferences
    // whole.
    for (auto it = prefs.begin(); it != prefs.end();) {
        if (m_packMap.count(it->second) == 0)
            it = prefs.erase(it);
        else
            ++it;
    }
    m_packPrefs = std::move(prefs);
}

bool FixtureLibraryData::isOrderPermutation(std::vector<FixturePack::Id> const& order) const
{
    if (order.size() != m_packMap.size())
        return false;
    // Sorted, the order must match the map's keys one by one, so a repeated id fails even when the
    // sizes agree.
    std::vector<FixturePack::Id> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    return std::equal(sorted.begin(), sorted.end(), m_packMap.begin(),
        [](FixturePack::Id const& id, auto const& record) { return id == record.first; });
}

bool FixtureLibraryData::setPackOrder(std::vector<FixturePack::Id> const& order, bool force)
{
    // With force the order is taken unchecked, and the caller must see to it that it names loaded
    // packs.
    if (!force
        && (order.size() != m_packOrder.size()
            || !std::is_permutation(order.begin(), order.end(), m_packOrder.begin()))) {
        return false;
    }
    setOrder(order);
    return true;
}

bool FixtureLibraryData::reorderPacks(unsigned int from, unsigned int to, unsigned int count)
{
    if (count == 0 || from == to)
        return true;
    quint64 const size = m_packOrder.size();
    // Widened to 64 bits so that a large from plus count cannot wrap round and pass the range
    // checks.
    quint64 const end = quint64(from) + count;
    if (from >= size || to >= size)
        return false;
    auto const at = [this](quint64 position) { return m_packOrder.begin() + std::ptrdiff_t(position); };
    // Moving down, to is where the block's last entry lands: in {A, B, C, D, E}, from 0, to 3,
    // count 2 gives {C, D, A, B, E}. A target inside the block is refused.
    if (from < to) {
        if (end - 1 >= to)
            return false;
        std::rotate(at(from), at(end), at(quint64(to) + 1));
    } else {
        // Moving up, to is where the block's first entry lands: from 3, to 1, count 2 turns {A, B,
        // C, D, E} into {A, D, E, B, C}.
        if (end > size)
            return false;
        std::rotate(at(to), at(from), at(end));
    }
    ++m_orderRevision;
    return true;
}

void FixtureLibraryData::setPackPreferredVersion(FixTemplateKey const& key, FixturePack::Id const& id)
{
    m_packPrefs[key] = id;
}

void FixtureLibraryData::clearPackPreferredVersion(FixTemplateKey const& key)
{
    m_packPrefs.erase(key);
}

void FixtureLibraryData::setOrder(std::vector<FixturePack::Id> order)
{
    // An equal order keeps the revision, which spares its followers a needless re-sort.
    if (order == m_packOrder)
        return;
    m_packOrder = std::move(order);
    ++m_orderRevision;
}

std::optional<FixturePack::Id> FixtureLibraryData::getWinningPackId(FixTemplateKey const& key) const
{
    auto const preference = m_packPrefs.find(key);
    // A valid preference beats the order without a look at the pack's keys; an invalid id counts
    // as no preference.
    if (preference != m_packPrefs.end() && preference->second.isValid())
        return preference->second;
    for (FixturePack::Id const& id : m_packOrder) {
        if (m_packMap.at(id).fixtureKeys.count(key) != 0)
            return id;
    }
    return std::nullopt;
}

std::set<FixturePack::Id> FixtureLibraryData::availablePacks(FixTemplateKey const& key) const
{
    std::set<FixturePack::Id> packs;
    for (auto const& record : m_packMap) {
        if (record.second.fixtureKeys.count(key) != 0)
            packs.insert(packs.end(), record.first);
    }
    return packs;
}

std::set<FixturePack::Id> FixtureLibraryData::allPackIds() const
{
    std::set<FixturePack::Id> ids;
    for (auto const& record : m_packMap)
        ids.insert(ids.end(), record.first);
    return ids;
}

std::set<quint8> FixtureLibraryData::getMatchingIssues(FixturePack::Id const& id) const
{
    std::set<quint8> issues;
    for (auto const& record : m_packMap) {
        // The issue of the given id plays no part in the match, and that id need not be loaded
        // itself.
        if (record.first.matchesUuidAndFirmware(id))
            issues.insert(record.first.issue);
    }
    return issues;
}

std::optional<FixturePack::Id> FixtureLibraryData::getPackId(unsigned int index) const
{
    if (index >= m_packOrder.size())
        return std::nullopt;
    return m_packOrder[index];
}

std::optional<unsigned int> FixtureLibraryData::getPackPosition(FixturePack::Id const& id) const
{
    auto const it = std::find(m_packOrder.begin(), m_packOrder.end(), id);
    if (it == m_packOrder.end())
        return std::nullopt;
    return unsigned(it - m_packOrder.begin());
}

std::optional<unsigned int> FixtureLibraryData::getPackPriority(FixturePack::Id id) const
{
    return getPackPosition(id);
}

QStringList FixtureLibraryData::getPackNames() const
{
    QStringList names;
    // Follows the priority order, so an index into the list is also the pack's position.
    for (FixturePack::Id const& id : m_packOrder)
        names << m_packMap.at(id).name;
    return names;
}

FixturePackInfo const* FixtureLibraryData::getPackInfo(FixturePack::Id const& id) const
{
    auto const it = m_packMap.find(id);
    // The pointer refers into the map and must not be kept beyond the pack's removal or clear().
    return it == m_packMap.end() ? nullptr : &it->second;
}

std::optional<FixturePack::BundleFormat> FixtureLibraryData::getPackFormat(FixturePack::Id const& id) const
{
    if (FixturePackInfo const* info = getPackInfo(id))
        return info->format;
    return std::nullopt;
}

std::optional<QString> FixtureLibraryData::getPackFileName(FixturePack::Id const& id) const
{
    if (FixturePackInfo const* info = getPackInfo(id))
        return info->fileName;
    return std::nullopt;
}

std::optional<QString> FixtureLibraryData::getPackName(FixturePack::Id const& id) const
{
    if (FixturePackInfo const* info = getPackInfo(id))
        return info->name;
    return std::nullopt;
}

bool FixtureLibraryData::isPackBuiltIn(FixturePack::Id const& id) const
{
    FixturePackInfo const* info = getPackInfo(id);
    return info && info->builtIn;
}

std::vector<FixturePack::Id> FixtureLibraryData::getBuiltIns() const
{
    std::vector<FixturePack::Id> ids;
    // Gives the ids in the map's order, not by priority.
    for (auto const& record : m_packMap) {
        if (record.second.builtIn)
            ids.push_back(record.first);
    }
    return ids;
}

std::optional<QString> FixtureLibraryData::getPackDescriptiveString(FixturePack::Id const& id) const
{
    FixturePackInfo const* info = getPackInfo(id);
    if (!info)
        return std::nullopt;
    // The name and version come from the record, the issue letter from the id. Qt finds the
    // translation by context, text and the remark together, so changing any of them, even the
    // spaces around the word, loses the existing translations.
    return info->name + QStringLiteral(": ") + info->firmwareVersion.toString(false)
        + QCoreApplication::translate(
            "QObject", " Issue ", "The issue letter is used to differentiate different versions of the pack")
        + id.getIssueLetter();
}
