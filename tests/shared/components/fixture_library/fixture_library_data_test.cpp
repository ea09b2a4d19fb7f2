#include <fixture_library/fixture_library_data.h>

#include "library_test_packs.h"

#include <qt_printers.h>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace FixtureLibraryDataTestCases {

using namespace LibraryTestPacks;

namespace {

using Order = std::vector<FixturePack::Id>;

FixTemplateKey const keyK(0x0100, 1, 1);
FixTemplateKey const keyL(0x0100, 1, 2);
FixTemplateKey const keyM(0x0200, 3, 4);

// Ascending ids: oldest = firmware 1.0, newest = firmware 4.0.
FixturePack::Id const packA = packId(1, 0x01000000);
FixturePack::Id const packB = packId(2, 0x02000000);
FixturePack::Id const packC = packId(3, 0x03000000);
FixturePack::Id const packD = packId(4, 0x04000000);
FixturePack::Id const notLoaded = packId(9, 0x05000000);

// A holds K and L, B (above A in the order) holds K, C holds nothing asked for.
class FixtureLibraryDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data.addPack(packA, packInfo(packA, QStringLiteral("Alpha"), {keyK, keyL}));
        data.addPack(packB, packInfo(packB, QStringLiteral("Bravo"), {keyK}));
        data.addPack(packC, packInfo(packC, QStringLiteral("Charlie"), {}));
    }

    FixtureLibraryData data;
};

TEST_F(FixtureLibraryDataTest, AddedPacksEnterAtTheTop)
{
    EXPECT_EQ(data.packOrder(), (Order{packC, packB, packA}));
    EXPECT_EQ(data.getPackNames(), QStringList({"Charlie", "Bravo", "Alpha"}));
    EXPECT_EQ(data.allPackIds(), (std::set<FixturePack::Id>{packA, packB, packC}));
    EXPECT_EQ(data.availablePacks(keyK), (std::set<FixturePack::Id>{packA, packB}));
    EXPECT_TRUE(data.availablePacks(keyM).empty());

    data.clear();
    EXPECT_TRUE(data.packMap().empty());
    EXPECT_TRUE(data.packOrder().empty());
    EXPECT_FALSE(data.getWinningPackId(keyK));
}

TEST_F(FixtureLibraryDataTest, WinningPack)
{
    FixturePack::Id const nullUuid(QUuid(), 0x02000000, 0);
    FixturePack::Id const allOnesFirmware = packId(1, 0xFFFFFFFF, 0);
    struct Case {
        char const* name;
        Order order;
        std::map<FixTemplateKey, FixturePack::Id> prefs;
        FixTemplateKey key;
        std::optional<FixturePack::Id> winner;
    };
    Case const cases[] = {
        {"the highest pack holding the key wins", {packC, packB, packA}, {}, keyK, packB},
        {"position decides, not version", {packA, packC, packB}, {}, keyK, packA},
        {"only one pack holds the key", {packC, packB, packA}, {}, keyL, packA},
        {"no pack holds the key", {packC, packB, packA}, {}, keyM, std::nullopt},
        {"a preference beats the order", {packC, packB, packA}, {{keyK, packA}}, keyK, packA},
        {"a preference of another key is not used", {packC, packA, packB}, {{keyL, packB}}, keyK, packA},
        {"a preference for a pack not loaded wins", {packC, packB, packA}, {{keyK, notLoaded}}, keyK, notLoaded},
        {"a preference wins for a key its pack lacks", {packC, packB, packA}, {{keyM, packC}}, keyM, packC},
        {"a null UUID preference is ignored", {packC, packB, packA}, {{keyK, nullUuid}}, keyK, packB},
        {"an all-ones firmware preference is ignored", {packC, packB, packA}, {{keyK, allOnesFirmware}}, keyK,
            packB},
        {"a default id preference is ignored", {packC, packB, packA}, {{keyL, FixturePack::Id()}}, keyL, packA},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(data.setPackOrder(c.order, false));
        for (auto const& pref : c.prefs)
            data.setPackPreferredVersion(pref.first, pref.second);
        EXPECT_EQ(data.getWinningPackId(c.key), c.winner);
        for (auto const& pref : c.prefs)
            data.clearPackPreferredVersion(pref.first);
        EXPECT_TRUE(data.packPrefs().empty());
    }
}

TEST_F(FixtureLibraryDataTest, PreferenceCanBeReplacedAndCleared)
{
    data.setPackPreferredVersion(keyK, packA);
    data.setPackPreferredVersion(keyK, notLoaded);
    EXPECT_EQ(data.getWinningPackId(keyK), notLoaded);
    data.clearPackPreferredVersion(keyK);
    EXPECT_EQ(data.getWinningPackId(keyK), packB);
    data.clearPackPreferredVersion(keyK);
    EXPECT_EQ(data.getWinningPackId(keyK), packB);
}

TEST(FixtureLibraryDataOrder, InitialiseOrderRepairsTheSavedOrder)
{
    struct Case {
        char const* name;
        Order loaded;
        Order saved;
        Order expected;
    };
    Case const cases[] = {
        {"a permutation is kept as it is", {packA, packB, packC}, {packB, packC, packA}, {packB, packC, packA}},
        {"unknown id leaves, newer pack enters above", {packA, packC}, {packA, notLoaded}, {packC, packA}},
        {"unknown id leaves, older pack enters below", {packA, packC}, {packC, notLoaded}, {packC, packA}},
        {"each new pack above the first older one", {packA, packB, packC, packD}, {packD, packA},
            {packD, packC, packB, packA}},
        {"a new pack above the first older one only", {packA, packB, packC}, {packA, packC}, {packB, packA, packC}},
        {"only unknown ids", {packA, packB}, {notLoaded}, {packB, packA}},
        {"empty order gives all packs oldest first", {packC, packA, packB}, {}, {packA, packB, packC}},
        {"a pack twice gives all packs oldest first", {packA, packB}, {packB, packB}, {packA, packB}},
        {"a pack twice beside a missing one", {packA, packB, packC}, {packA, packA, packC}, {packA, packB, packC}},
        {"nothing loaded clears the order", {}, {packA, packB}, {}},
        {"nothing loaded nor saved", {}, {}, {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureLibraryData data;
        for (FixturePack::Id const& id : c.loaded)
            data.addPack(id, packInfo(id, QString(), {}));
        data.initialiseOrder(c.saved);
        EXPECT_EQ(data.packOrder(), c.expected);
        EXPECT_TRUE(data.isOrderPermutation(data.packOrder()));
    }
}

TEST(FixtureLibraryDataOrder, ReorderPacks)
{
    Order const start{packA, packB, packC, packD};
    struct Case {
        unsigned int from;
        unsigned int to;
        unsigned int count;
        bool done;
        Order expected;
    };
    Case const cases[] = {
        {0, 2, 1, true, {packB, packC, packA, packD}},
        {2, 0, 2, true, {packC, packD, packA, packB}},
        {1, 3, 2, true, {packA, packD, packB, packC}},
        {0, 3, 3, true, {packD, packA, packB, packC}},
        {3, 0, 1, true, {packD, packA, packB, packC}},
        {3, 2, 1, true, {packA, packB, packD, packC}},
        {1, 1, 3, true, start},
        {0, 3, 0, true, start},
        {9, 9, 1, true, start},
        // The block reaches its own target.
        {0, 1, 2, false, start},
        {1, 2, 3, false, start},
        {4, 0, 1, false, start},
        {0, 4, 1, false, start},
        // An upward block that runs past the end.
        {3, 1, 2, false, start},
        {2, 0, 0xFFFFFFFF, false, start},
        {0, 2, 0xFFFFFFFF, false, start},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " x " << c.count);
        FixtureLibraryData data;
        for (FixturePack::Id const& id : start)
            data.addPack(id, packInfo(id, QString(), {}));
        ASSERT_TRUE(data.setPackOrder(start, false));
        EXPECT_EQ(data.reorderPacks(c.from, c.to, c.count), c.done);
        EXPECT_EQ(data.packOrder(), c.expected);
    }
}

TEST_F(FixtureLibraryDataTest, SetPackOrderRefusesAnythingButAPermutation)
{
    Order const before = data.packOrder();
    EXPECT_FALSE(data.setPackOrder({packA, packB}, false));
    EXPECT_FALSE(data.setPackOrder({packA, packB, packB}, false));
    EXPECT_FALSE(data.setPackOrder({packA, packB, notLoaded}, false));
    EXPECT_EQ(data.packOrder(), before);
    EXPECT_TRUE(data.isOrderPermutation({packA, packC, packB}));
    EXPECT_FALSE(data.isOrderPermutation({packA, packA, packB}));
    EXPECT_FALSE(data.isOrderPermutation({packA, packB}));

    EXPECT_TRUE(data.setPackOrder({packA, packB, packC}, false));
    EXPECT_EQ(data.packOrder(), (Order{packA, packB, packC}));

    // A forced order is taken as given; walking it then meets an entry
    // without a record.
    EXPECT_TRUE(data.setPackOrder({notLoaded, packA}, true));
    EXPECT_EQ(data.packOrder(), (Order{notLoaded, packA}));
    EXPECT_THROW(data.getPackNames(), std::out_of_range);
    EXPECT_THROW(data.getWinningPackId(keyK), std::out_of_range);
}

TEST_F(FixtureLibraryDataTest, RemovePackTakesItsRecordOrderEntryAndPreferences)
{
    data.setPackPreferredVersion(keyK, packB);
    data.setPackPreferredVersion(keyM, packB);
    data.setPackPreferredVersion(keyL, packA);
    data.removePack(packB);

    EXPECT_EQ(data.getPackInfo(packB), nullptr);
    EXPECT_EQ(data.packOrder(), (Order{packC, packA}));
    EXPECT_EQ(data.packPrefs(), (std::map<FixTemplateKey, FixturePack::Id>{{keyL, packA}}));
    EXPECT_EQ(data.getWinningPackId(keyK), packA);

    data.removePack(notLoaded);
    EXPECT_EQ(data.packOrder(), (Order{packC, packA}));
}

TEST_F(FixtureLibraryDataTest, OrderRevisionMovesOnWithEveryChangeOfTheOrder)
{
    struct Case {
        char const* name;
        std::function<void(FixtureLibraryData&)> change;
        bool moves;
    };
    Case const cases[] = {
        {"add", [](FixtureLibraryData& d) { d.addPack(packD, packInfo(packD, QString(), {})); }, true},
        {"remove", [](FixtureLibraryData& d) { d.removePack(packB); }, true},
        {"remove an unknown pack", [](FixtureLibraryData& d) { d.removePack(notLoaded); }, false},
        {"reorder", [](FixtureLibraryData& d) { d.reorderPacks(0, 1, 1); }, true},
        {"refused reorder", [](FixtureLibraryData& d) { d.reorderPacks(0, 5, 1); }, false},
        {"set order", [](FixtureLibraryData& d) { d.setPackOrder({packA, packB, packC}, false); }, true},
        {"set the same order", [](FixtureLibraryData& d) { d.setPackOrder({packC, packB, packA}, false); }, false},
        {"initialise to another order", [](FixtureLibraryData& d) { d.initialiseOrder({}); }, true},
        {"initialise to the same order", [](FixtureLibraryData& d) { d.initialiseOrder({packC, packB, packA}); },
            false},
        {"preference", [](FixtureLibraryData& d) { d.setPackPreferredVersion(keyK, packA); }, false},
        {"clear", [](FixtureLibraryData& d) { d.clear(); }, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureLibraryData copy = data;
        quint64 const before = copy.orderRevision();
        c.change(copy);
        EXPECT_EQ(copy.orderRevision() != before, c.moves);
    }
}

TEST_F(FixtureLibraryDataTest, InitialisePackPrefsKeepsOnlyLoadedPacks)
{
    data.setPackPreferredVersion(keyM, packC);
    data.initialisePackPrefs({{keyK, packA}, {keyL, notLoaded}, {keyM, FixturePack::Id()}});
    EXPECT_EQ(data.packPrefs(), (std::map<FixTemplateKey, FixturePack::Id>{{keyK, packA}}));
}

TEST_F(FixtureLibraryDataTest, AddingALoadedPackReplacesItsRecord)
{
    FixturePackInfo replacement = packInfo(packA, QStringLiteral("New"), {keyM}, true);
    replacement.fileName = QStringLiteral("new.qfpz");
    data.addPack(packA, replacement);
    ASSERT_NE(data.getPackInfo(packA), nullptr);
    EXPECT_EQ(*data.getPackInfo(packA), replacement);
    EXPECT_EQ(data.getPackPosition(packA), 0u);
    EXPECT_EQ(data.packMap().size(), 3u);
}

TEST_F(FixtureLibraryDataTest, LookupsOfKnownAndUnknownPacks)
{
    FixturePackInfo info = packInfo(packD, QStringLiteral("Delta"), {keyM}, true);
    info.format = FixturePack::Qfp;
    info.fileName = QStringLiteral("Delta_4.0_IssueA.qfp");
    data.addPack(packD, info);
    data.addPack(packId(5, 0x00010000), packInfo(packId(5, 0x00010000), QStringLiteral("Old"), {}, true));

    EXPECT_EQ(data.getPackId(0), packId(5, 0x00010000));
    EXPECT_EQ(data.getPackId(4), packA);
    EXPECT_FALSE(data.getPackId(5));
    EXPECT_EQ(data.getPackPosition(packD), 1u);
    EXPECT_EQ(data.getPackPriority(packA), 4u);
    EXPECT_FALSE(data.getPackPosition(notLoaded));
    EXPECT_FALSE(data.getPackPriority(notLoaded));

    EXPECT_EQ(data.getPackFormat(packD), FixturePack::Qfp);
    EXPECT_EQ(data.getPackFormat(packA), FixturePack::Qfpz);
    EXPECT_EQ(data.getPackFileName(packD), QStringLiteral("Delta_4.0_IssueA.qfp"));
    EXPECT_EQ(data.getPackName(packD), QStringLiteral("Delta"));
    EXPECT_TRUE(data.isPackBuiltIn(packD));
    EXPECT_FALSE(data.isPackBuiltIn(packA));
    EXPECT_EQ(data.getBuiltIns(), (Order{packId(5, 0x00010000), packD}));

    EXPECT_EQ(data.getPackInfo(notLoaded), nullptr);
    EXPECT_FALSE(data.getPackFormat(notLoaded));
    EXPECT_FALSE(data.getPackFileName(notLoaded));
    EXPECT_FALSE(data.getPackName(notLoaded));
    EXPECT_FALSE(data.isPackBuiltIn(notLoaded));
}

TEST(FixtureLibraryDataIssues, MatchingIssuesShareUuidAndFirmware)
{
    FixtureLibraryData data;
    for (FixturePack::Id const& id : {packId(1, 0x03020000, 0), packId(1, 0x03020000, 2), packId(1, 0x03030000, 1),
             packId(2, 0x03020000, 3)}) {
        data.addPack(id, packInfo(id, QString(), {}));
    }
    EXPECT_EQ(data.getMatchingIssues(packId(1, 0x03020000, 1)), (std::set<quint8>{0, 2}));
    EXPECT_EQ(data.getMatchingIssues(packId(1, 0x03020000, 2)), (std::set<quint8>{0, 2}));
    EXPECT_EQ(data.getMatchingIssues(packId(1, 0x03040000, 0)), std::set<quint8>());
}

TEST(FixtureLibraryDataText, DescriptiveStringShowsTheShortVersionAndTheAskedIssue)
{
    FixtureLibraryData data;
    FixturePack::Id const id = packId(1, 0x03020000, 1);
    FixturePack::Id const rc = packId(2, 0x03050144, 30);
    data.addPack(id, packInfo(id, QStringLiteral("Stage Panels"), {}));
    data.addPack(rc, packInfo(rc, QStringLiteral("Beta"), {}));

    EXPECT_EQ(data.getPackDescriptiveString(id), QStringLiteral("Stage Panels: 3.2 Issue B"));
    EXPECT_EQ(data.getPackDescriptiveString(rc), QStringLiteral("Beta: 3.5.1 RC4 Issue #"));
    EXPECT_FALSE(data.getPackDescriptiveString(notLoaded));
}

} // namespace
} // namespace FixtureLibraryDataTestCases
