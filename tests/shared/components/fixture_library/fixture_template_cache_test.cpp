/*
 * Checks a cache that keeps one fixture template per key, taken from the pack that currently wins
 * that key. The tests sync entries from in-memory packs that count their loads, which tells a
 * reload from a kept template, and then query the cache by key. A losing sync leaves a default
 * template without a winner, a winning one loads the pack's template, and a release leaves an
 * entry with neither. The last test joins the cache to the pack bookkeeping and the index, where a
 * reorder must reach the bookkeeping first, then the index, then the cache.
 */
#include <fixture_library/fixture_template_cache.h>

#include "library_test_packs.h"

#include <fixture_library/fix_and_pack_key.h>
#include <fixture_library/fixture_library_data.h>
#include <fixture_library/internals/fixture_library_multi_index.h>
#include <fixture_library/manufacturers_cache.h>
#include <fixture_library/pack_priority_source.h>

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/hardware/fpga_type.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include "../halcyte_objects/data_model/versioned_stream.h"

#include <debug_capture.h>
#include <qt_printers.h>

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace FixtureTemplateCacheTestCases {

using namespace LibraryTestPacks;

namespace {

// The stream version the session archive writes its records with.
constexpr quint16 streamVersion = 502;

// K and L share a manufacturer and differ in the last part alone, while M has another
// manufacturer. toHexString() joins the parts, so keyK reads 01000101 and keyM 02000304, the forms
// that end the expected names.
FixTemplateKey const keyK(0x0100, 1, 1);
FixTemplateKey const keyL(0x0100, 1, 2);
FixTemplateKey const keyM(0x0200, 3, 4);

// A pack whose templates are made in memory: each is named after the pack
// and the key. Counts its loads and the scope asked for; fails, after
// filling part of the template, for the keys in `failing`.
class CountingPack : public FixturePack
{
public:
    // The entry names contain the word "fixture" and the template names do not: for keyK, pack B
    // lists "B fixture 01000101" but loads "B 01000101". A test can therefore tell which of the
    // two sources a name came from.
    CountingPack(FixturePack::Id const& packId, QString const& packName, std::set<FixTemplateKey> const& keys)
    {
        id = packId;
        name = packName;
        for (FixTemplateKey const& key : keys) {
            FixtureEntry entry;
            entry.key = key;
            entry.name = packName + QStringLiteral(" fixture ") + key.toHexString();
            fixtures[key] = entry;
        }
    }

    bool getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType scope) const override
    {
        // The counter goes up before the outcome is known, so failed loads count too. The override
        // is const, which is why the counters are mutable.
        ++loads;
        lastScope = scope;
        out.setKey(key);
        out.setName(templateName(key));
        return failing.count(key) == 0;
    }

    QString templateName(FixTemplateKey const& key) const { return name + QLatin1Char(' ') + key.toHexString(); }

    std::set<FixTemplateKey> failing;
    mutable int loads = 0;
    // Starts as All, which differs from the Processor scope of the shared test cache, so finding
    // Processor here proves that the cache passed its own scope on.
    mutable ScopeType lastScope = ScopeType::All;
};

FixturePack::Id const idA = packId(1, 0x01000000);
FixturePack::Id const idB = packId(2, 0x02000000);

class FixtureTemplateCacheTest : public ::testing::Test
{
protected:
    QString nameOf(FixTemplateKey const& key) const
    {
        FixtureTemplate const* fixtureTemplate = cache.getFixtureTemplate(key);
        return fixtureTemplate ? fixtureTemplate->name() : QStringLiteral("<none>");
    }

    // Goes through at(), so the key must already have an entry; tests that are unsure assert the
    // count first.
    FixturePack::Id packOf(FixTemplateKey const& key) const { return cache.entries().at(key).winningPackId; }

    // Streams the entry so that a test can compare its whole saved state, pack id and template
    // together, instead of single fields.
    QByteArray entryBytes(FixTemplateKey const& key) const
    {
        return bytesWritten(streamVersion, [this, &key](OutStream& out) { cache.entries().at(key).save(out); });
    }

    // Each test gets its own cache and packs, so load counts start at zero. Both packs offer keyK,
    // which makes it the contested key; keyL comes from A alone.
    FixtureTemplateCache cache{ScopeType::Processor};
    CountingPack packA{idA, QStringLiteral("A"), {keyK, keyL}};
    CountingPack packB{idB, QStringLiteral("B"), {keyK}};
};

TEST_F(FixtureTemplateCacheTest, LosingPackCreatesADefaultEntryAndWinnerLoadsOnce)
{
    // A sync returns a value that tests false when there is nothing to report, and the fixture's
    // name when a load fails. Here the pack loses, so an entry appears with a null winner and an
    // unnamed template, and the pack is not asked to load.
    EXPECT_FALSE(cache.syncFixFromPack(FixAndPackKey(keyK, idA), packA, false));
    ASSERT_EQ(cache.entries().count(keyK), 1u);
    EXPECT_EQ(packOf(keyK), FixturePack::Id());
    EXPECT_EQ(nameOf(keyK), QString());
    EXPECT_EQ(packA.loads, 0);

    EXPECT_FALSE(cache.syncFixFromPack(FixAndPackKey(keyK, idB), packB, true));
    // Repeating the sync with the same winner must not load again, hence a count of one after two
    // calls.
    EXPECT_FALSE(cache.syncFixFromPack(FixAndPackKey(keyK, idB), packB, true));
    EXPECT_EQ(packB.loads, 1);
    EXPECT_EQ(packB.lastScope, ScopeType::Processor);
    EXPECT_EQ(packOf(keyK), idB);
    EXPECT_EQ(nameOf(keyK), QStringLiteral("B 01000101"));
    EXPECT_TRUE(cache.isWinningPackId(FixAndPackKey(keyK, idB)));
    EXPECT_FALSE(cache.isWinningPackId(FixAndPackKey(keyK, idA)));
    // A key without an entry has no winner, so the question is answered with false and does not
    // fail.
    EXPECT_FALSE(cache.isWinningPackId(FixAndPackKey(keyM, idB)));
}

TEST_F(FixtureTemplateCacheTest, LosingPacksNeverChangeAnEntry)
{
    cache.syncFixFromPack(FixAndPackKey(keyK, idA), packA, true);
    FixtureTemplate const* held = cache.getFixtureTemplate(keyK);
    QByteArray const before = entryBytes(keyK);

    // Should a losing sync load from B after all, the failure would show up in the return value,
    // the entry's bytes and the load count.
    packB.failing = {keyK};
    struct Case {
        char const* name;
        FixAndPackKey fixAndPack;
        CountingPack* pack;
    };
    // The second case is the subtle one: the pack that won the entry is now offered as a loser,
    // and the entry still keeps its template and winner. Losing a key is thus not a release; that
    // takes removeFixFromPack() or a new winner.
    Case const cases[] = {
        {"another pack", FixAndPackKey(keyK, idB), &packB},
        {"the entry's own pack", FixAndPackKey(keyK, idA), &packA},
        {"a pack outside the library", FixAndPackKey(keyK, FixturePack::Id()), &packB},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(cache.syncFixFromPack(c.fixAndPack, *c.pack, false));
        // The pointer shows that the template object was not swapped, and the bytes below show
        // that its content was not rewritten.
        EXPECT_EQ(cache.getFixtureTemplate(keyK), held);
        EXPECT_EQ(entryBytes(keyK), before);
    }
    EXPECT_EQ(packA.loads, 1);
    EXPECT_EQ(packB.loads, 0);
}

TEST_F(FixtureTemplateCacheTest, ANewWinnerReplacesTheTemplateInPlace)
{
    cache.syncFixFromPack(FixAndPackKey(keyK, idA), packA, true);
    FixtureTemplate const* held = cache.getFixtureTemplate(keyK);
    EXPECT_EQ(nameOf(keyK), QStringLiteral("A 01000101"));

    cache.syncFixFromPack(FixAndPackKey(keyK, idB), packB, true);
    EXPECT_EQ(nameOf(keyK), QStringLiteral("B 01000101"));
    // Callers may hold the pointer across a change of winner: the object stays and its content
    // changes from "A 01000101" to "B 01000101".
    EXPECT_EQ(cache.getFixtureTemplate(keyK), held) << "the entry keeps its template object";
    // The former winner comes back as a loser, which must neither restore its template nor cost
    // another load.
    cache.syncFixFromPack(FixAndPackKey(keyK, idA), packA, false);
    EXPECT_EQ(nameOf(keyK), QStringLiteral("B 01000101"));
    EXPECT_EQ(packOf(keyK), idB);
    EXPECT_EQ(packA.loads, 1);
    EXPECT_EQ(packB.loads, 1);
}

TEST_F(FixtureTemplateCacheTest, AFailedLoadGivesTheFixtureNameAndAnEmptyTemplate)
{
    // Fills the entry from A first, so the test also shows that the old winner's template does not
    // survive the failed load.
    cache.syncFixFromPack(FixAndPackKey(keyK, idA), packA, true);
    packB.failing = {keyK};
    EXPECT_EQ(cache.syncFixFromPack(FixAndPackKey(keyK, idB), packB, true),
        QStringLiteral("B fixture 01000101"));
    // The failing pack is still recorded as the winner. That record is what stops the next sync
    // from loading again.
    EXPECT_EQ(packOf(keyK), idB);
    ASSERT_NE(cache.getFixtureTemplate(keyK), nullptr);
    EXPECT_EQ(nameOf(keyK), QString()) << "nothing the failing pack filled in is kept";
    // The pack set both key and name before it reported failure, so a default key here means that
    // the partly filled template was reset.
    EXPECT_EQ(cache.getFixtureTemplate(keyK)->key(), FixTemplateKey());

    // The failure is not retried while the pack stays the winner.
    EXPECT_FALSE(cache.syncFixFromPack(FixAndPackKey(keyK, idB), packB, true));
    EXPECT_EQ(packB.loads, 1);
}

TEST_F(FixtureTemplateCacheTest, ReleasedTemplateIsReloadedFresh)
{
    cache.syncFixFromPack(FixAndPackKey(keyK, idA), packA, true);
    // A release counts only when the given pack is the entry's winner; B never won keyK.
    cache.removeFixFromPack(FixAndPackKey(keyK, idB));
    EXPECT_EQ(nameOf(keyK), QStringLiteral("A 01000101")) << "another pack's removal changes nothing";

    cache.removeFixFromPack(FixAndPackKey(keyK, idA));
    // Releasing keeps the entry in the map but drops its template and winner. Code that walks the
    // entries must therefore expect a null template.
    ASSERT_EQ(cache.entries().count(keyK), 1u);
    EXPECT_EQ(cache.getFixtureTemplate(keyK), nullptr);
    EXPECT_EQ(packOf(keyK), FixturePack::Id());
    // With no template there is no name or platform to give, and the platform question is answered
    // with false.
    EXPECT_FALSE(cache.fixtureKeyToName(keyK));
    EXPECT_FALSE(cache.fixtureKeyToPlatformKey(keyK));
    EXPECT_FALSE(cache.fixtureKeySupportsPlatform(keyK, PlatformKey(), CardType::Z7Plus));

    // Saving a released entry writes a default template.
    FixTemplateCacheEntry back;
    EXPECT_EQ(readFrom(entryBytes(keyK), streamVersion, [&back](InStream& in) { back.load(in); }), 0);
    ASSERT_TRUE(back.fixtureTemplate);
    EXPECT_EQ(back.fixtureTemplate->name(), QString());

    // The release cleared the winner, so A counts as a new winner and loads a second time.
    EXPECT_FALSE(cache.syncFixFromPack(FixAndPackKey(keyK, idA), packA, true));
    EXPECT_EQ(nameOf(keyK), QStringLiteral("A 01000101"));
    EXPECT_EQ(packA.loads, 2);
}

TEST_F(FixtureTemplateCacheTest, RemoveFixturesThatMatch)
{
    for (FixTemplateKey const& key : {keyK, keyL})
        cache.syncFixFromPack(FixAndPackKey(key, idA), packA, true);
    cache.checkAddQuibTemplate();

    std::vector<FixTemplateKey> visited;
    // The predicate sees each entry once, in key order, including the built-in one. With K, L and
    // the built-in entry present and only L matching, two entries remain.
    cache.removeFixturesThatMatch([&visited](FixTemplateKey key) {
        visited.push_back(key);
        return key.manufacturerId == 0x0100 && key.productId == 2;
    });
    EXPECT_EQ(visited, (std::vector<FixTemplateKey>{keyK, keyL, FixTemplateKey::quibKey}));
    EXPECT_EQ(cache.entries().count(keyL), 0u);
    EXPECT_EQ(cache.entries().size(), 2u);

    // Calling an empty std::function throws std::bad_function_call. The exception reaches the
    // caller and the entries stay as they were.
    EXPECT_THROW(cache.removeFixturesThatMatch(std::function<bool(FixTemplateKey)>()), std::bad_function_call);
    EXPECT_EQ(cache.entries().size(), 2u);
    cache.clear();
    EXPECT_TRUE(cache.entries().empty());
}

TEST_F(FixtureTemplateCacheTest, BuiltInDataDistributionTemplate)
{
    // The built-in template is not there from construction; checkAddQuibTemplate() has to run
    // before it can be looked up.
    EXPECT_EQ(cache.getFixtureTemplate(FixTemplateKey::quibKey), nullptr);
    cache.checkAddQuibTemplate();
    FixtureTemplate const* quib = cache.getFixtureTemplate(FixTemplateKey::quibKey);
    ASSERT_NE(quib, nullptr);
    EXPECT_EQ(quib->key(), FixTemplateKey::quibKey);
    EXPECT_EQ(quib->name(), QStringLiteral("YX"));
    EXPECT_EQ(quib->shortName(), QStringLiteral("YX"));
    EXPECT_EQ(quib->fixtureClass(), FixtureClass::DistributionUnit);
    // The built-in entry belongs to no pack, so its winner is the null id.
    EXPECT_EQ(packOf(FixTemplateKey::quibKey), FixturePack::Id());

    std::list<Parameter> const& required = FixtureTemplate::requiredParameters(FixtureClass::DistributionUnit);
    ASSERT_FALSE(required.empty());
    // Equal sizes together with a successful lookup of each required id show that the template
    // carries the required parameters; the non-empty check above keeps the loop from passing with
    // nothing to test.
    ASSERT_EQ(quib->parameters().size(), required.size());
    for (Parameter const& parameter : required)
        EXPECT_NE(quib->parameter(parameter.pid()), nullptr);

    // A second call, and an entry already there, are left alone.
    cache.checkAddQuibTemplate();
    EXPECT_EQ(cache.getFixtureTemplate(FixTemplateKey::quibKey), quib);
    FixtureTemplateCache other(ScopeType::All);
    FixtureTemplate own;
    own.setName(QStringLiteral("From a pack"));
    other.addEntry(FixTemplateKey::quibKey, FixTemplateCacheEntry(idA, own));
    other.checkAddQuibTemplate();
    EXPECT_EQ(other.fixtureKeyToName(FixTemplateKey::quibKey), QStringLiteral("From a pack"));
}

TEST_F(FixtureTemplateCacheTest, MakersOwnDeviceTypesHaveNoTemplate)
{
    // 812 is 0x032c, the manufacturer id that also starts quibKey, printed elsewhere as 032cffff.
    // For this key getFixtureTemplate() returns null although the entry exists and
    // fixtureKeyToName() still finds its name, so the two lookups are not interchangeable.
    FixTemplateKey const makerDevice(812, 3, 1);
    FixtureTemplate own;
    own.setName(QStringLiteral("Maker device"));
    EXPECT_TRUE(cache.addEntry(makerDevice, FixTemplateCacheEntry(idA, own)).second);
    EXPECT_EQ(cache.getFixtureTemplate(makerDevice), nullptr);
    EXPECT_EQ(cache.fixtureKeyToName(makerDevice), QStringLiteral("Maker device"));
    // Here null has the ordinary cause: no entry was added for manufacturer 813.
    EXPECT_EQ(cache.getFixtureTemplate(FixTemplateKey(813, 3, 1)), nullptr);
}

TEST_F(FixtureTemplateCacheTest, AddEntryKeepsAnExistingEntry)
{
    FixtureTemplate first;
    first.setName(QStringLiteral("first"));
    FixtureTemplate second;
    second.setName(QStringLiteral("second"));
    EXPECT_TRUE(cache.addEntry(keyK, FixTemplateCacheEntry(idA, first)).second);
    // The result has the form of a map insertion: an iterator and whether the entry was added. For
    // a key already present the iterator points at the entry that was kept, so its winner is still
    // A.
    auto const again = cache.addEntry(keyK, FixTemplateCacheEntry(idB, second));
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->second.winningPackId, idA);
    EXPECT_EQ(nameOf(keyK), QStringLiteral("first"));
}

TEST(FixtureTemplateCachePlatform, PlatformRule)
{
    PlatformKey const z7Pwm{FpgaType::Pwm, CardType::Z7, PhysicalLayerType(0)};
    PlatformKey const z7Factory{FpgaType::Factory, CardType::Z7, PhysicalLayerType(0)};
    PlatformKey const z7PlusFactory{FpgaType::Factory, CardType::Z7Plus, PhysicalLayerType(0)};
    PlatformKey const vqFactory{FpgaType::Factory, CardType::VQ, PhysicalLayerType(0)};
    PlatformKey const z7Kryne{FpgaType::Kryne, CardType::Z7, PhysicalLayerType(0)};
    // `own` is the platform set on the template, `platform` the one asked about, and `cardType`
    // the card passed beside it, which need not agree with the platform's own card type.
    struct Case {
        char const* name;
        PlatformKey own;
        PlatformKey platform;
        CardType cardType;
        bool supported;
    };
    // For a Factory platform, the template's card type must equal the platform's, or a Z7 template
    // must meet a Z7Plus card. So a Z7 template asked about a Z7Plus platform passes with a Z7Plus
    // card and fails with a Z7 card. For other platforms a Z7Plus card accepts the template, and
    // any other card needs all three parts of the platform key to match.
    Case const cases[] = {
        {"factory: same card type", z7Pwm, z7Factory, CardType::Z7, true},
        {"factory: card type of the platform decides", z7Pwm, z7Factory, CardType::VQ, true},
        {"factory: Z7 template on a Z7+ card", z7Pwm, z7PlusFactory, CardType::Z7Plus, true},
        {"factory: Z7 template, Z7+ platform, Z7 card", z7Pwm, z7PlusFactory, CardType::Z7, false},
        {"factory: other card type", z7Pwm, vqFactory, CardType::VQ, false},
        {"factory: Z7+ template on a Z7 platform", z7PlusFactory, z7Factory, CardType::Z7Plus, false},
        {"factory: Z7 template on a Z7+ card, whatever the platform's card", z7Pwm, vqFactory, CardType::Z7Plus,
            true},
        {"not factory: Z7+ card, other platform", vqFactory, z7Kryne, CardType::Z7Plus, true},
        {"not factory: exact platform", z7Kryne, z7Kryne, CardType::Z7, true},
        {"not factory: FPGA type differs", z7Pwm, z7Kryne, CardType::Z7, false},
        {"not factory: physical layer differs", {FpgaType::Kryne, CardType::Z7, PhysicalLayerType(-1)}, z7Kryne,
            CardType::VQ, false},
        {"unset platform", PlatformKey(), PlatformKey(), CardType::Unknown, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh cache per case is needed because addEntry() keeps an existing entry, so later
        // cases would otherwise test the first template.
        FixtureTemplateCache cache(ScopeType::Processor);
        FixtureTemplate own;
        own.setPlatformKey(c.own);
        cache.addEntry(keyK, FixTemplateCacheEntry(idA, own));
        EXPECT_EQ(cache.fixtureKeySupportsPlatform(keyK, c.platform, c.cardType), c.supported);
        EXPECT_EQ(cache.fixtureKeyToPlatformKey(keyK), c.own);
        // keyM has no entry, so the answer is false even in the cases whose platform would match.
        EXPECT_FALSE(cache.fixtureKeySupportsPlatform(keyM, c.platform, c.cardType));
    }
}

TEST(FixtureTemplateCacheRoots, RootNodesListingASubDevice)
{
    FixTemplateKey const subDevice(0x0300, 1, 1);
    // Builds an entry whose class and sub-device list vary independently, so each of the two
    // conditions can fail alone.
    auto entry = [](FixtureClass fixtureClass, bool listsSubDevice, FixTemplateKey const& sub) {
        FixtureTemplate own;
        own.setFixtureClass(fixtureClass);
        if (listsSubDevice)
            own.addSupportedSubDevice(sub, 0);
        return FixTemplateCacheEntry(idA, own);
    };
    FixtureTemplateCache cache(ScopeType::Processor);
    cache.addEntry(FixTemplateKey(0x0400, 1, 1), entry(FixtureClass::RootNode, true, subDevice));
    cache.addEntry(FixTemplateKey(0x0400, 1, 2), entry(FixtureClass::RootNode, false, subDevice));
    cache.addEntry(FixTemplateKey(0x0400, 1, 3), entry(FixtureClass::Fixture, true, subDevice));
    cache.addEntry(FixTemplateKey(0x0400, 1, 4), entry(FixtureClass::RootNode, true, subDevice));
    cache.addEntry(FixTemplateKey(0x0400, 1, 5), entry(FixtureClass::RootNode, true, subDevice));
    // Leaves entry 5 in the map without a template. The search has to pass over it, which leaves 1
    // and 4: number 2 lists no sub-device and number 3 is not a root node.
    cache.removeFixFromPack(FixAndPackKey(FixTemplateKey(0x0400, 1, 5), idA));

    EXPECT_EQ(cache.getRootNodesForSubDevice(subDevice),
        (std::set<FixTemplateKey>{FixTemplateKey(0x0400, 1, 1), FixTemplateKey(0x0400, 1, 4)}));
    EXPECT_TRUE(cache.getRootNodesForSubDevice(FixTemplateKey(0x0300, 9, 9)).empty());
}

TEST(FixTemplateCacheEntry, CopiesCloneTheTemplate)
{
    FixtureTemplate own;
    own.setName(QStringLiteral("own"));
    FixTemplateCacheEntry const original(idA, own);
    FixTemplateCacheEntry copy(original);
    ASSERT_TRUE(copy.fixtureTemplate);
    // Each entry owns its template, so a copy needs an object of its own; sharing it would let a
    // change through one entry reach the other.
    EXPECT_NE(copy.fixtureTemplate.get(), original.fixtureTemplate.get());
    EXPECT_EQ(copy.fixtureTemplate->name(), QStringLiteral("own"));
    EXPECT_EQ(copy.winningPackId, idA);

    FixTemplateCacheEntry empty;
    // Assigning from an entry without a template must drop the one held, not leave the old
    // template beside a null pack id.
    copy = empty;
    EXPECT_FALSE(copy.fixtureTemplate);
    EXPECT_EQ(copy.winningPackId, FixturePack::Id());
    copy = original;
    FixTemplateCacheEntry const& sameEntry = copy; // self-assignment, through a reference
    // Assignment must not release its own template before cloning from the source, since here both
    // are the same object.
    copy = sameEntry;
    ASSERT_TRUE(copy.fixtureTemplate);
    EXPECT_EQ(copy.fixtureTemplate->name(), QStringLiteral("own"));
    FixTemplateCacheEntry const copyOfEmpty(empty);
    EXPECT_FALSE(copyOfEmpty.fixtureTemplate);
}

TEST(FixTemplateCacheEntry, StreamLayoutAndRoundTrip)
{
    // The factory function returns a pointer that is cast to the entry type and owned here. Unlike
    // a default-constructed entry, the one it makes already holds a template.
    std::unique_ptr<FixTemplateCacheEntry> const made(
        static_cast<FixTemplateCacheEntry*>(createFixtureTemplateCache_FixTemplateCacheEntry()));
    ASSERT_TRUE(made->fixtureTemplate);
    EXPECT_EQ(made->winningPackId, FixturePack::Id());
    EXPECT_EQ(made->getInstanceTag(), 1014u);

    FixtureTemplate own;
    own.setName(QStringLiteral("own"));
    own.setKey(keyK);
    own.setPlatformKey({FpgaType::Pwm, CardType::Z7Plus, PhysicalLayerType(0)});
    FixturePack::Id const id = packId(7, 0x03020000, 2);
    FixTemplateCacheEntry const entry(id, own);

    QByteArray idBytes;
    id.toBytes(idBytes);
    QByteArray const templateBytes = bytesWritten(streamVersion, [&own](OutStream& out) { own.save(out); });
    QByteArray const bytes = bytesWritten(streamVersion, [&entry](OutStream& out) { entry.save(out); });
    // Fixes the saved layout byte for byte: the two bytes 0097, the pack id, the two bytes 0065,
    // then the template in its own stream form. A change in order or width would break the reading
    // of data already saved.
    EXPECT_EQ(bytes.toHex(), (QByteArray::fromHex("0097") + idBytes + QByteArray::fromHex("0065") + templateBytes)
                                  .toHex());

    // Loading must work both ways: an entry with a template is read into that same object, and one
    // without gets a new template.
    for (bool startsWithTemplate : {true, false}) {
        SCOPED_TRACE(startsWithTemplate);
        FixTemplateCacheEntry back;
        if (startsWithTemplate)
            back.fixtureTemplate = std::make_unique<FixtureTemplate>();
        FixtureTemplate const* before = back.fixtureTemplate.get();
        EXPECT_EQ(readFrom(bytes, streamVersion, [&back](InStream& in) { back.load(in); }), 0);
        EXPECT_EQ(back.winningPackId, id);
        ASSERT_TRUE(back.fixtureTemplate);
        if (startsWithTemplate) {
            EXPECT_EQ(back.fixtureTemplate.get(), before) << "read into the template the entry holds";
        }
        // Saving what was loaded must give the same bytes, which also covers template fields not
        // compared one by one.
        EXPECT_EQ(bytesWritten(streamVersion, [&back](OutStream& out) { back.save(out); }), bytes);
    }

    // Cuts the data at several depths, from nothing at all, through half of the first two-byte
    // word, to 30 bytes. Each cut has to stay below the full size, because left() returns the
    // whole array beyond it and the load would then succeed.
    for (int cut : {0, 1, 10, 22, 30}) {
        SCOPED_TRACE(cut);
        FixTemplateCacheEntry back;
        EXPECT_THROW(
            readFrom(bytes.left(cut), streamVersion, [&back](InStream& in) { back.load(in); }), std::runtime_error);
    }
}

TEST(FixtureTemplateCacheDump, PrintsEveryKeyAndPack)
{
    FixtureTemplateCache cache(ScopeType::Processor);
    cache.addEntry(keyK, FixTemplateCacheEntry(idA, FixtureTemplate()));
    cache.checkAddQuibTemplate();
    // Must exist before printContents() runs in order to take its output.
    DebugCapture capture;
    cache.printContents();
    std::string text;
    // Joins the pieces, so the test fixes the text but not how it is split into messages.
    for (std::string const& line : capture.taken())
        text += line;
    // Entries print in key order, 01000101 before 032cffff, and the built-in entry shows the null
    // pack id as its winner.
    EXPECT_EQ(text,
        "Fixture Cache contents:\n"
        "   FixtureEntry: fixtureKey = 01000101\n"
        "   FixtureEntry: winningPackId = "
            + idA.toMachineString().toStdString()
            + "\n"
              "   FixtureEntry: fixtureKey = 032cffff\n"
              "   FixtureEntry: winningPackId = "
            + FixturePack::Id().toMachineString().toStdString() + "\n");
}

// The library's part in the ordering of fixture-and-pack keys, played by
// its pack bookkeeping.
class DataPriority : public PackPrioritySource
{
public:
    explicit DataPriority(FixtureLibraryData const& data)
        : m_data(data)
    {
        // Registers this object as the source of pack priorities. The destructor installs null, so
        // no pointer to a destroyed object stays behind.
        install(this);
    }
    ~DataPriority() override { install(nullptr); }

    unsigned int getPackPriority(FixturePackId const& id) const override
    {
        // A pack that the bookkeeping does not list gets notInOrder in place of a missing value.
        return m_data.getPackPriority(id).value_or(notInOrder);
    }

private:
    // Held by reference, so the bookkeeping must outlive this object.
    FixtureLibraryData const& m_data;
};

// The library's cache update: every (key, pack) source of the index,
// synced with the pack that offers it, the winner told by the bookkeeping.
void updateCache(FixtureTemplateCache& cache, FixtureLibraryMultiIndex const& index, FixtureLibraryData const& data,
    std::map<FixturePack::Id, CountingPack const*> const& packs)
{
    cache.checkAddQuibTemplate();
    for (auto const& manufacturer : index.manufacturers()) {
        for (auto const& source : manufacturer.sources) {
            // The winner comes from the bookkeeping, not from the position in the index. Losing
            // sources are synced as well, which may add a default entry but costs no load.
            bool const winning = data.getWinningPackId(source.key) == source.packId;
            cache.syncFixFromPack(source.fixAndPackKey(), *packs.at(source.packId), winning);
        }
    }
}

TEST(FixtureTemplateCacheReorder, KeyedContainersStayRightAfterAReorder)
{
    // All three packs offer K, A alone offers L and B alone offers M, so a reorder can change the
    // winner of K only.
    CountingPack packA(idA, QStringLiteral("A"), {keyK, keyL});
    CountingPack packB(idB, QStringLiteral("B"), {keyK, keyM});
    CountingPack packC(packId(3, 0x03000000), QStringLiteral("C"), {keyK});
    std::map<FixturePack::Id, CountingPack const*> const packs{
        {packA.id, &packA}, {packB.id, &packB}, {packC.id, &packC}};
    FixtureLibraryData data;
    // Declared after the data it reads and before the index ordered by it. Destruction runs in
    // reverse, so the priorities stay available until the index is gone.
    DataPriority priority(data);
    FixtureLibraryMultiIndex index;
    ManufacturersCache manufacturers;
    for (CountingPack const* pack : {&packA, &packB, &packC}) {
        // The pack enters the bookkeeping before the index, so its priority is known when its
        // sources are placed. Each newly added pack goes to the front, which is why C, added last,
        // wins K.
        data.addPack(pack->id, FixturePackInfo(*pack, FixturePack::Qfpz));
        index.addPackContents(*pack, manufacturers);
    }
    FixtureTemplateCache cache(ScopeType::Processor);
    updateCache(cache, index, data, packs);
    EXPECT_EQ(cache.fixtureKeyToName(keyK), QStringLiteral("C 01000101"));
    EXPECT_TRUE(cache.isWinningPackId(FixAndPackKey(keyK, packC.id)));

    // C, B, A becomes A, C, B.
    quint64 const revision = data.orderRevision();
    // Takes the one pack at position 2, which is A, to position 0; C and B each move down by one.
    ASSERT_TRUE(data.reorderPacks(2, 0, 1));
    ASSERT_NE(data.orderRevision(), revision);
    // The index has to be told after the bookkeeping has changed, because its sources are ordered
    // by the priorities read from there.
    index.packOrderChanged();

    unsigned int const row = index.manufacturerRow(keyK.manufacturerId);
    std::vector<QString> keyKOrder;
    // The row covers the whole manufacturer, so it holds sources for L as well as K and needs the
    // filter on the key. A null source marks its end.
    for (unsigned int position = 0; index.sourceAt(row, position); ++position) {
        FixtureLibraryDetail::FixtureSource const* source = index.sourceAt(row, position);
        if (source->key == keyK)
            keyKOrder.push_back(packs.at(source->packId)->name);
    }
    EXPECT_EQ(keyKOrder, (std::vector<QString>{"A", "C", "B"})) << "the winning-by-order pack first";
    // Looks up all five pairs of key and pack. A container still arranged by the old priorities
    // could list its sources and yet fail to find one by key.
    for (CountingPack const* pack : {&packA, &packB, &packC}) {
        for (auto const& fixture : pack->fixtures) {
            SCOPED_TRACE(pack->name.toStdString() + " " + fixture.first.toHexString().toStdString());
            EXPECT_NE(index.sourcePosition(FixAndPackKey(fixture.first, pack->id)), FixtureLibraryMultiIndex::noRow);
        }
    }

    updateCache(cache, index, data, packs);
    EXPECT_EQ(cache.fixtureKeyToName(keyK), QStringLiteral("A 01000101"));
    EXPECT_TRUE(cache.isWinningPackId(FixAndPackKey(keyK, packA.id)));
    EXPECT_EQ(cache.fixtureKeyToName(keyL), QStringLiteral("A 01000102"));
    EXPECT_EQ(cache.fixtureKeyToName(keyM), QStringLiteral("B 02000304"));
    EXPECT_EQ(cache.fixtureKeyToName(FixTemplateKey::quibKey), QStringLiteral("YX"));
    // A loaded L in the first update and K after the reorder; L kept its winner and was not loaded
    // again. B loaded M once, and C loaded K once before the reorder.
    EXPECT_EQ(packA.loads, 2);
    EXPECT_EQ(packB.loads, 1);
    EXPECT_EQ(packC.loads, 1);

    // Unloading the winner: its entries go, and the next update brings the
    // new winner's template.
    data.removePack(packA.id);
    index.removeFixEntries(packA.id);
    index.packOrderChanged();
    // The predicate asks the same cache about the key being visited, so that entry must still be
    // in place while the predicate runs. It matches K and L, which A had won.
    cache.removeFixturesThatMatch(
        [&](FixTemplateKey key) { return cache.isWinningPackId(FixAndPackKey(key, packA.id)); });
    EXPECT_FALSE(cache.fixtureKeyToName(keyK));
    EXPECT_FALSE(cache.fixtureKeyToName(keyL));
    updateCache(cache, index, data, packs);
    EXPECT_EQ(cache.fixtureKeyToName(keyK), QStringLiteral("C 01000101"));
    // No remaining pack offers L, so the update does not bring it back, while K is loaded from C a
    // second time.
    EXPECT_FALSE(cache.fixtureKeyToName(keyL));
    EXPECT_EQ(packC.loads, 2);
}

} // namespace

} // namespace FixtureTemplateCacheTestCases
