#pragma once

#include "fixture_pack_info.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QStringList>
#include <QtGlobal>

#include <map>
#include <optional>
#include <set>
#include <vector>

class QString;

// The pack-level bookkeeping of the fixture library: a record of each loaded
// pack, the packs' priority order (position 0 the highest) and the user's
// preferred pack per fixture key, and from these the pack that supplies each
// fixture type. Owned by value by its fixture library, which is its only
// writer and announces its changes; plain values, no lock, used on the
// library's thread.
//
// Every id of the records stands exactly once in the order, and the order
// holds no other id, once initialiseOrder has run; addPack and removePack
// keep it so. A forced setPackOrder, or addPack of a loaded id, can break it,
// and the queries that walk the order then throw std::out_of_range.
//
// Fixture-and-pack keys compare by the packs' places in this order, so every
// container ordered by them is out of order once the order changes: its
// owner re-sorts it whenever orderRevision() has moved on.
class FixtureLibraryData
{
public:
    using FixturePackInfo = ::FixturePackInfo;

    // The debug-trace switch of the order repair; off in every build.
    static constexpr bool traceOrderRepair = false;

    void clear();

    // Stores the record under id, replacing every field of a loaded one, and
    // puts id at the top of the order.
    void addPack(FixturePack::Id const& id, FixturePackInfo const& info);
    // Forgets the record, every order entry and every preference of the pack.
    void removePack(FixturePack::Id const& id);
    // Makes a saved order the pack order, repaired to hold each loaded pack
    // once: unknown ids leave, missing packs enter above the first older pack
    // (or at the end), and an order that still does not fit is replaced by
    // all packs oldest first.
    void initialiseOrder(std::vector<FixturePack::Id> order);
    // Keeps the preferences whose pack is loaded, in place of the present ones.
    void initialisePackPrefs(std::map<FixTemplateKey, FixturePack::Id> prefs);

    // Whether order holds each loaded pack exactly once and nothing else.
    bool isOrderPermutation(std::vector<FixturePack::Id> const& order) const;
    // Without force, order must be a permutation of the present order, else
    // false and nothing changes.
    bool setPackOrder(std::vector<FixturePack::Id> const& order, bool force);
    // Moves count packs from position `from` so that the block's last pack
    // lands at `to` (moving down) or its first pack lands at `to` (moving up).
    // True, unchanged, for count 0 or from == to; false, unchanged, for a
    // position past the end, a downward block that reaches `to`, or an
    // upward block that runs past the end.
    bool reorderPacks(unsigned int from, unsigned int to, unsigned int count);

    // Stores id unchecked, replacing an earlier preference of the key.
    void setPackPreferredVersion(FixTemplateKey const& key, FixturePack::Id const& id);
    void clearPackPreferredVersion(FixTemplateKey const& key);

    // A valid preferred pack (loaded or not), else the first pack in the
    // order that holds the key, else none.
    std::optional<FixturePack::Id> getWinningPackId(FixTemplateKey const& key) const;
    // The loaded packs that hold the key.
    std::set<FixturePack::Id> availablePacks(FixTemplateKey const& key) const;
    std::set<FixturePack::Id> allPackIds() const;
    // The issues of the loaded packs with the id's UUID and firmware version.
    std::set<quint8> getMatchingIssues(FixturePack::Id const& id) const;
    // The pack at a position of the order; none past the end.
    std::optional<FixturePack::Id> getPackId(unsigned int index) const;
    // The position of the pack in the order, 0 the highest; none when absent.
    std::optional<unsigned int> getPackPosition(FixturePack::Id const& id) const;
    std::optional<unsigned int> getPackPriority(FixturePack::Id id) const;
    // The names in order of priority.
    QStringList getPackNames() const;
    // The record, or null; valid until the pack is removed or replaced.
    FixturePackInfo const* getPackInfo(FixturePack::Id const& id) const;
    std::optional<FixturePack::BundleFormat> getPackFormat(FixturePack::Id const& id) const;
    std::optional<QString> getPackFileName(FixturePack::Id const& id) const;
    std::optional<QString> getPackName(FixturePack::Id const& id) const;
    bool isPackBuiltIn(FixturePack::Id const& id) const;
    // Oldest first.
    std::vector<FixturePack::Id> getBuiltIns() const;
    // "<name>: <short version> Issue <letter of id>"; none for an unknown pack.
    std::optional<QString> getPackDescriptiveString(FixturePack::Id const& id) const;

    // Counts the changes of the pack order: any operation that changes the
    // order, even back to an earlier one, moves it on; one that leaves the
    // order as it was does not.
    quint64 orderRevision() const { return m_orderRevision; }

    std::map<FixturePack::Id, FixturePackInfo> const& packMap() const { return m_packMap; }
    std::vector<FixturePack::Id> const& packOrder() const { return m_packOrder; }
    std::map<FixTemplateKey, FixturePack::Id> const& packPrefs() const { return m_packPrefs; }

private:
    void setOrder(std::vector<FixturePack::Id> order);

    std::map<FixturePack::Id, FixturePackInfo> m_packMap;
    std::vector<FixturePack::Id> m_packOrder;
    std::map<FixTemplateKey, FixturePack::Id> m_packPrefs;
    quint64 m_orderRevision = 0;
};
