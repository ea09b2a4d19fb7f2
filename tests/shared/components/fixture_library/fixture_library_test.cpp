/*
 * Tests of the fixture library through its public behaviour: guarded changes, queries, template
 * loading and pack order. A ChangeGuard opens a change; loading, unloading and reordering inside
 * it alter the pack order and the ranked index, and syncFromKeptPacks then fetches templates from
 * the packs that win their keys. Closing the outermost guard announces the end. The packs live in
 * memory and can be told to fail, while model calls, messages and signals are recorded, so the
 * tests check what was announced as well as what was stored. The library is one per process,
 * installed before a test and shut down after it.
 */
#include <fixture_library/fixture_library.h>

#include "library_test_packs.h"
#include "test_fixture_library.h"

#include <fixture_library/internals/fixture_library_multi_index.h>
#include <fixture_library/pack_priority_source.h>
#include <fixture_library/project_fix_pack.h>

#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/hardware/card_type.h>
#include <os/message_handler.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <QFileInfo>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace LibraryTestPacks;

namespace {

// keyK and keyL share a manufacturer and so a row of the index, while keyM has a row of its own.
// Their hexadecimal texts, 01000101, 01000102 and 02000304, turn up in the template names and
// failure messages the tests expect.
FixTemplateKey const keyK(0x0100, 1, 1);
FixTemplateKey const keyL(0x0100, 1, 2);
FixTemplateKey const keyM(0x0200, 3, 4);
FixTemplateKey const makerKey(FixtureLibrary::kestrandManufacturerId, 5, 6);

FixturePack::Id const idA = packId(0xA, 0x01000000);
FixturePack::Id const idB = packId(0xB, 0x02000000);
FixturePack::Id const idC = packId(0xC, 0x03000000);

class RecordingMessages : public MessageHandler
{
public:
    // Both kinds of message go into one list, so its size tells how often the library spoke by
    // either route. The bar between caption and text makes a captioned message fail a comparison
    // that expects plain text.
    void handleStringMessage(QString const& text) override { texts << text; }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        texts << caption + QLatin1Char('|') + text;
    }
    QStringList texts;
};

// Each test gets the process's library, installed and so the source of
// pack priorities, with recording models; it is shut down afterwards.
class FixtureLibraryTest : public ::testing::Test
{
protected:
    FixtureLibraryTest()
    {
        // The raw pointer is taken before ownership moves to the library, and it is good only as
        // long as that library lives. The models are in place before the library is installed, so
        // nothing can reach it without them.
        auto recording = std::make_unique<RecordingModels>(modelCalls);
        models = recording.get();
        library = new TestFixtureLibrary;
        library->setModels(std::move(recording));
        FixtureLibrary::initialise(library);
    }
    // shutdown runs in the destructor's body, before the members are destroyed, so modelCalls and
    // handler still exist while the library goes.
    ~FixtureLibraryTest() override { FixtureLibrary::shutdown(); }

    std::shared_ptr<MemoryPack> makePack(
        FixturePack::Id const& id, QString const& name, std::set<FixTemplateKey> const& keys)
    {
        auto pack = std::make_shared<MemoryPack>(id, name, keys);
        // Just 0x0100 gets a name. A pack with keyM therefore leads to an Unknown row for 0x0200,
        // which the test of manufacturer names relies on.
        pack->manufacturers.insert(ManufacturerMap::value_type(0x0100, QStringLiteral("Maker One")));
        return pack;
    }

    // Loads the packs in one change that synchronises the cache at its end,
    // as the offline editor's library does; the last pack loaded is on top.
    void loadInOneChange(std::vector<std::shared_ptr<MemoryPack>> const& packs, MessageHandler* messages = nullptr)
    {
        // The guard stays open until the synchronisation is over, because that call expects a
        // change in progress. Synchronising after the loop fetches templates for the final order,
        // not for each step towards it.
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        for (auto const& pack : packs)
            library->load(pack, handler);
        library->syncFromKeptPacks(handler, messages);
    }

    QString templateName(FixTemplateKey const& key) const
    {
        FixtureTemplate const* fixtureTemplate = library->getFixtureTemplate(key);
        return fixtureTemplate ? fixtureTemplate->name() : QStringLiteral("<none>");
    }

    // The packs of a manufacturer's row in the index's ranked order.
    std::vector<FixturePack::Id> rowPacks(quint16 manufacturerId) const
    {
        FixtureLibraryMultiIndex const& index = library->fixtureIndex();
        unsigned int const row = index.manufacturerRow(manufacturerId);
        std::vector<FixturePack::Id> packs;
        // One id is added per source, not per pack: pack A with keyK and keyL under 0x0100 gives A
        // twice.
        for (unsigned int position = 0; index.sourceAt(row, position); ++position)
            packs.push_back(index.sourceAt(row, position)->packId);
        return packs;
    }

    ProgressHandler handler;
    QStringList modelCalls;
    RecordingModels* models = nullptr;
    TestFixtureLibrary* library = nullptr;
};

// ---------------------------------------------------------------------------
// The change protocol

TEST_F(FixtureLibraryTest, NestedGuardsAnnounceOneChange)
{
    QStringList events;
    QObject::connect(library, &FixtureLibrary::beginChangeFixtures, [&events]() { events << "begin"; });
    // The handler is compared by address because the nested guards bring a different one; the
    // signal has to carry the outermost guard's.
    QObject::connect(library, &FixtureLibrary::aboutToEndChangeFixtures,
        [&events, this](ProgressHandler& h) { events << (&h == &handler ? "aboutToEnd(outer)" : "aboutToEnd(other)"); });
    QObject::connect(library, &FixtureLibrary::endChangeFixtures,
        [&events](bool force) { events << QStringLiteral("end(%1)").arg(force); });
    QSignalSpy begins(library, &FixtureLibrary::beginChangeFixtures);
    QSignalSpy ends(library, &FixtureLibrary::endChangeFixtures);

    EXPECT_FALSE(library->changeInProgress());
    {
        FixtureLibrary::ChangeGuard outer(*library, handler, false);
        EXPECT_TRUE(library->changeInProgress());
        ProgressHandler innerHandler;
        {
            FixtureLibrary::ChangeGuard middle(*library, innerHandler, false);
            {
                // The innermost guard asks for the forced refresh and closes first, yet sends no
                // signal itself. The request is kept until the outer guard closes and comes out as
                // end(1), the flag being formatted as a number.
                FixtureLibrary::ChangeGuard inner(*library, innerHandler, true);
            }
            EXPECT_EQ(begins.count(), 1);
        }
        EXPECT_EQ(ends.count(), 0) << "only the outermost guard ends the change";
        EXPECT_TRUE(library->changeInProgress());
    }
    EXPECT_FALSE(library->changeInProgress());
    EXPECT_EQ(events, QStringList({"begin", "aboutToEnd(outer)", "end(1)"}));
    ASSERT_EQ(ends.count(), 1);
    EXPECT_EQ(ends.at(0).at(0).toBool(), true);
    EXPECT_EQ(modelCalls, QStringList({"invalidateAll", "invalidateAll"})) << "the views reset on begin and end";

    // The next change starts afresh, without the earlier forced refresh.
    {
        FixtureLibrary::ChangeGuard again(*library, handler, false);
    }
    ASSERT_EQ(ends.count(), 2);
    EXPECT_EQ(ends.at(1).at(0).toBool(), false);
    EXPECT_EQ(begins.count(), 2);
}

TEST_F(FixtureLibraryTest, ForcedRefreshFromAnyGuardReachesTheEnd)
{
    struct Case {
        char const* name;
        bool outer, middle, inner;
        bool expected;
    };
    Case const cases[] = {
        {"none", false, false, false, false},
        {"outermost", true, false, false, true},
        {"middle", false, true, false, true},
        {"innermost, closed first", false, false, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy ends(library, &FixtureLibrary::endChangeFixtures);
        {
            FixtureLibrary::ChangeGuard outer(*library, handler, c.outer);
            {
                // inner is declared after middle and so is destroyed before it, which covers a
                // request from a guard that is long closed when the change ends. The expected
                // value is the three flags joined by a logical or.
                FixtureLibrary::ChangeGuard middle(*library, handler, c.middle);
                FixtureLibrary::ChangeGuard inner(*library, handler, c.inner);
            }
        }
        ASSERT_EQ(ends.count(), 1);
        EXPECT_EQ(ends.at(0).at(0).toBool(), c.expected);
    }
}

TEST_F(FixtureLibraryTest, GuardsOpenedWhileTheChangeEndsJoinIt)
{
    QSignalSpy begins(library, &FixtureLibrary::beginChangeFixtures);
    QSignalSpy ends(library, &FixtureLibrary::endChangeFixtures);
    int aboutToEnds = 0;
    QObject::connect(
        library, &FixtureLibrary::aboutToEndChangeFixtures, [&aboutToEnds](ProgressHandler&) { ++aboutToEnds; });
    ProgressHandler slotHandler;
    // A slot of each ending signal edits the library under its own guard;
    // the first asks for a forced refresh, which the ending change takes.
    QObject::connect(library, &FixtureLibrary::aboutToEndChangeFixtures, [this, &slotHandler](ProgressHandler&) {
        // This guard opens and closes while the change is already ending. Taken as a new outermost
        // guard, it would begin another change and send this same signal again, without end.
        // Because it joins, begin, about-to-end and end are each counted once.
        FixtureLibrary::ChangeGuard guard(*library, slotHandler, true);
    });
    QObject::connect(library, &FixtureLibrary::endChangeFixtures, [this, &slotHandler](bool) {
        // The change still counts as in progress while endChangeFixtures is delivered, which is
        // what lets a slot's guard join it. The state is false once the outermost guard's
        // destructor has finished, as checked at the end.
        EXPECT_TRUE(library->changeInProgress());
        FixtureLibrary::ChangeGuard guard(*library, slotHandler, false);
    });
    {
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
    }
    EXPECT_EQ(begins.count(), 1);
    EXPECT_EQ(aboutToEnds, 1);
    ASSERT_EQ(ends.count(), 1);
    EXPECT_TRUE(ends.at(0).at(0).toBool());
    EXPECT_FALSE(library->changeInProgress());
}

TEST_F(FixtureLibraryTest, RuntimeDataOperationsRunInsideOneChange)
{
    auto packA = makePack(idA, "A", {keyK});
    QSignalSpy begins(library, &FixtureLibrary::beginChangeFixtures);
    QSignalSpy ends(library, &FixtureLibrary::endChangeFixtures);
    {
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->load(packA, handler);
        library->initialiseRuntimeData({idA}, {{keyK, idA}});
        library->clearRuntimeData();
        EXPECT_EQ(begins.count(), 1);
        EXPECT_EQ(ends.count(), 0);
    }
    EXPECT_EQ(ends.count(), 1);
    // The first and last invalidateAll belong to the begin and end of the change, and the one
    // between them follows the clear. If the calls inside opened changes of their own, the list
    // would hold a further pair for each.
    EXPECT_EQ(modelCalls,
        QStringList({"invalidateAll", "addPack 1111000a", "initialisePacks 1", "clear", "invalidateAll", "invalidateAll"}));

    // Alone, each opens and closes a change of its own.
    library->initialiseRuntimeData({}, {});
    library->clearRuntimeData();
    // The guarded block above made one change, and the two calls without a guard make one each: 1
    // + 2 = 3.
    EXPECT_EQ(begins.count(), 3);
    EXPECT_EQ(ends.count(), 3);
}

// ---------------------------------------------------------------------------
// Queries

TEST_F(FixtureLibraryTest, NeutralAnswersAndTheMakersOwnKeys)
{
    loadInOneChange({makePack(idA, "A", {keyK, makerKey})});

    EXPECT_EQ(library->getWinningPackId(keyK), idA);
    // The maker's own keys answer with the null id, just as a key that no pack holds does. A
    // caller cannot tell the two apart by this call and needs isKestrandKey for that.
    EXPECT_EQ(library->getWinningPackId(makerKey), FixtureLibrary::nullPackId()) << "held by a pack all the same";
    EXPECT_EQ(library->getWinningPackId(keyM), FixtureLibrary::nullPackId());
    EXPECT_FALSE(FixtureLibrary::nullPackId().isValid());
    EXPECT_EQ(FixtureLibrary::nullPackId().issue, 255);
    EXPECT_TRUE(FixtureLibrary::isKestrandKey(makerKey));
    EXPECT_FALSE(FixtureLibrary::isKestrandKey(keyK));

    EXPECT_EQ(library->fixtureKeyToName(keyK), QStringLiteral("A template 01000101"));
    // The manufacturer is written in hexadecimal without leading zeros and the other two parts in
    // decimal: 0x0ABC, 4, 17 gives 0xabc,4,17.
    EXPECT_EQ(library->fixtureKeyToName(FixTemplateKey(0x0ABC, 4, 17)), QStringLiteral("Unknown 0xabc,4,17"));
    EXPECT_EQ(library->fixtureKeyToPlatformKey(keyM), PlatformKey());
    EXPECT_EQ(library->getFixtureTemplate(keyM), nullptr);
    EXPECT_FALSE(library->fixtureKeySupportsPlatform(makerKey, PlatformKey(), CardType::Z7Plus));

    // Priority 0 is the top. An absent pack gets the largest unsigned value, so a plain less-than
    // comparison sorts it behind the packs that are present.
    EXPECT_EQ(library->getPackPriority(idA), 0u);
    EXPECT_EQ(library->getPackPriority(idB), 0xFFFFFFFFu);
    EXPECT_EQ(PackPrioritySource::priorityOf(idA), 0u) << "the installed library ranks the packs";
    EXPECT_TRUE(library->isPackPresent(idA));
    EXPECT_FALSE(library->isPackPresent(idB));
    EXPECT_FALSE(library->getPackName(idB));
    EXPECT_EQ(library->getPackNames(), QStringList({"A"}));
}

TEST_F(FixtureLibraryTest, ManufacturerNamesComeFromTheMakerTheIndexOrTheCache)
{
    // The pack goes in before the cache is filled from the file, so the row for 0x0200 is Unknown
    // by the time the names are asked for. With the cache filled first, the row could take its
    // name from there, and the fallback past an Unknown row would go untested.
    loadInOneChange({makePack(idA, "A", {keyK, keyM})});
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("<?xml version=\"1.0\"?><Manufacturers>"
               "<Manufacturer Id=\"0x0200\"><Name>From The File</Name></Manufacturer>"
               "<Manufacturer Id=\"0x0300\"><Name>Only In The File</Name></Manufacturer>"
               "</Manufacturers>");
    // Closing writes out what is still buffered before the library opens the file by its name. The
    // file itself stays on disk until the QTemporaryFile object is destroyed.
    file.close();
    ASSERT_TRUE(library->buildManufacturersCacheFromXml(QFileInfo(file.fileName())))
        << library->manufacturersCache().lastError().toStdString();

    EXPECT_EQ(library->getManufacturerName(FixtureLibrary::kestrandManufacturerId), QStringLiteral("Kestrand"));
    EXPECT_EQ(library->getManufacturerName(0x0100), QStringLiteral("Maker One"));
    EXPECT_EQ(library->getManufacturerName(0x7777), QStringLiteral("Unknown manufacturer"));
    EXPECT_EQ(library->getManufacturerName(0x0200), QStringLiteral("From The File"))
        << "the index names this row Unknown, so the cache answers";
    EXPECT_EQ(library->getManufacturerName(0x0300), QStringLiteral("Only In The File"));
}

TEST_F(FixtureLibraryTest, FixturesAvailableAsksTheInstalledLibrarysModel)
{
    EXPECT_FALSE(FixtureLibrary::fixturesAvailable()) << "no rows";
    models->rows = 1;
    EXPECT_TRUE(FixtureLibrary::fixturesAvailable());
    FixtureLibrary::shutdown();
    EXPECT_FALSE(FixtureLibrary::fixturesAvailable()) << "no library";
    EXPECT_EQ(PackPrioritySource::installed(), nullptr) << "a destroyed library ranks nothing";
    // The test class's destructor calls shutdown as well, and library still points at the
    // destroyed object, so a new one is installed in its place. models is not renewed and must not
    // be used after this point.
    library = new TestFixtureLibrary;
    FixtureLibrary::initialise(library);
}

// ---------------------------------------------------------------------------
// Template-cache synchronisation

TEST_F(FixtureLibraryTest, FailedFixturesAreListedOnceAndLeaveTheIndex)
{
    auto packA = makePack(idA, "A", {keyK, keyL, keyM});
    packA->failing = {keyK, keyM};
    RecordingMessages messages;
    loadInOneChange({packA}, &messages);

    // K and M fail while L loads. Both names arrive in a single message, and their sources leave
    // the index: 3 - 2 = 1. M was the one fixture of 0x0200, so that row goes too.
    ASSERT_EQ(messages.texts.size(), 1);
    EXPECT_EQ(messages.texts.at(0),
        QStringLiteral("The following fixtures failed to load and will not be available:\n\n A 01000101, A 02000304"));
    FixtureLibraryMultiIndex const& index = library->fixtureIndex();
    EXPECT_EQ(index.getPackCount(), 1u);
    EXPECT_EQ(index.sourcePosition(FixAndPackKey(keyK, idA)), FixtureLibraryMultiIndex::noRow);
    EXPECT_EQ(index.manufacturerRow(0x0200), FixtureLibraryMultiIndex::noRow) << "its only fixture failed";
    EXPECT_EQ(templateName(keyL), QStringLiteral("A template 01000102"));
    // The failed key's entry keeps the pack's id without a usable template.
    EXPECT_TRUE(library->isWinningPackId(FixAndPackKey(keyK, idA)));
    EXPECT_EQ(templateName(keyK), QString());

    // Without a message handler the failures leave the index all the same.
    auto packB = makePack(idB, "B", {keyL});
    packB->failing = {keyL};
    // B is loaded on top, wins keyL and fails. B's source alone is removed, and A's source for the
    // same key stays, because a failure is tied to a key together with its pack.
    loadInOneChange({packB});
    EXPECT_EQ(index.sourcePosition(FixAndPackKey(keyL, idB)), FixtureLibraryMultiIndex::noRow);
    EXPECT_NE(index.sourcePosition(FixAndPackKey(keyL, idA)), FixtureLibraryMultiIndex::noRow);
}

TEST_F(FixtureLibraryTest, FailuresOfEveryKindAreReportedInKeyOrder)
{
    auto packA = makePack(idA, "A", {keyK, keyL, keyM});
    packA->failing = {keyM};
    library->additionalFailures = {keyL};
    // The project pack's entry names a pack that getPack cannot give.
    ProjectFixPack project;
    FixtureTemplate projectTemplate;
    projectTemplate.setKey(keyK);
    projectTemplate.setName(QStringLiteral("Project K"));
    project.addOrUpdateFixtureTemplate(projectTemplate);
    RecordingMessages messages;
    {
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->load(packA, handler);
        // Added after A, the project pack wins keyK. Its entry is therefore the one that fails,
        // and the message says Project K where A's fixture would have read A 01000101.
        library->addProjectFixturePack(project);
        library->syncFromKeptPacks(handler, &messages);
    }
    ASSERT_EQ(messages.texts.size(), 1);
    QString const list = messages.texts.at(0).section(QStringLiteral("\n\n "), 1);
    EXPECT_EQ(list, QStringLiteral("Project K, A 01000102 (images), A 02000304"));
    FixtureLibraryMultiIndex const& index = library->fixtureIndex();
    // Four sources were indexed, three from A and one from the project pack. The project's K and
    // A's L and M fail, so 4 - 3 = 1.
    EXPECT_EQ(index.getPackCount(), 1u) << "only A's K is left";
    EXPECT_NE(index.sourcePosition(FixAndPackKey(keyK, idA)), FixtureLibraryMultiIndex::noRow);
    EXPECT_EQ(templateName(keyL), QStringLiteral("<none>")) << "a failed additional sync releases the template";
    EXPECT_TRUE(modelCalls.contains(QStringLiteral("addPack 50505050")));
}

TEST_F(FixtureLibraryTest, SynchronisingOutsideAChangeIsReportedAndStillRuns)
{
    auto packA = makePack(idA, "A", {keyK});
    {
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->load(packA, handler);
    }
    // The capture starts after the load, so that just the output of the unguarded synchronisation
    // is counted. That call prints one error and then carries on, as the template found at the end
    // shows.
    DebugCapture capture;
    library->syncFromKeptPacks(handler, nullptr);
    std::vector<std::string> const taken = capture.taken();
    ASSERT_EQ(taken.size(), 1u);
    // The start of the text is enough, since it goes on with a line number that shifts whenever
    // the library's source is edited.
    EXPECT_EQ(taken.at(0).rfind("Error Logic error: 'changeDetails && changeDetails->changeNestCount' is FALSE at line ",
                  0),
        0u)
        << taken.at(0);
    EXPECT_EQ(templateName(keyK), QStringLiteral("A template 01000101"));
}

TEST_F(FixtureLibraryTest, CacheUpdateAddsTheBuiltInTemplateAndNeedsAPackSource)
{
    auto packA = makePack(idA, "A", {keyK, keyL});
    // This guard stays open to the end of the test, so both cache updates below run inside a
    // change.
    FixtureLibrary::ChangeGuard guard(*library, handler, false);
    library->load(packA, handler);
    EXPECT_EQ(library->getFixtureTemplate(FixTemplateKey::quibKey), nullptr);
    std::map<FixAndPackKey, QString> const failures = library->updateDeviceAndTemplateCache(
        [this](FixturePack::Id id) { return library->getPack(id); }, handler);
    EXPECT_TRUE(failures.empty());
    EXPECT_NE(library->getFixtureTemplate(FixTemplateKey::quibKey), nullptr);
    EXPECT_EQ(packA->loads, 2) << "each winner loaded once";
    // Calling an empty std::function throws bad_function_call. The update lets that through to its
    // caller and does not turn a missing source into a list of failed fixtures.
    EXPECT_THROW(library->updateDeviceAndTemplateCache({}, handler), std::bad_function_call);
}

// ---------------------------------------------------------------------------
// Pack order and winners

TEST_F(FixtureLibraryTest, OrderChangesResortTheIndexAndMoveTheWinner)
{
    // Loaded A, B, C: C is on top.
    loadInOneChange({makePack(idA, "A", {keyK}), makePack(idB, "B", {keyK}), makePack(idC, "C", {keyK})});
    EXPECT_EQ(rowPacks(0x0100), std::vector<FixturePack::Id>({idC, idB, idA}));
    EXPECT_EQ(templateName(keyK), QStringLiteral("C template 01000101"));

    struct Case {
        char const* name;
        std::function<bool()> change;
        std::vector<FixturePack::Id> expected;
    };
    // The cases build on each other and must keep their sequence: C, B, A becomes B, A, C, then A,
    // C, B. The refused case negates its result, so true again means that the step went as
    // expected; a list naming one of the three packs must leave A, C, B as it was.
    Case const cases[] = {
        {"move the top pack to the bottom", [this] { return library->internalReorderPacks(0, 2, 1, handler, nullptr); },
            {idB, idA, idC}},
        {"set a whole order", [this] { return library->internalReorderAllPacks({idA, idC, idB}); }, {idA, idC, idB}},
        {"a refused order changes nothing", [this] { return !library->internalReorderAllPacks({idA}); },
            {idA, idC, idB}},
        {"initialise from a saved order", [this] {
             library->initialiseRuntimeData({idC, idA, idB}, {});
             // The lambda supplies its own result here, as the effect of this step is judged by
             // the order checked afterwards.
             return true;
         },
            {idC, idA, idB}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        {
            FixtureLibrary::ChangeGuard guard(*library, handler, false);
            EXPECT_TRUE(c.change());
            // Synchronising brings the template cache in line with the new winner, so that the
            // template name checked below comes from the first pack of the order.
            library->syncFromKeptPacks(handler, nullptr);
        }
        EXPECT_EQ(library->packData().packOrder(), c.expected);
        EXPECT_EQ(rowPacks(0x0100), c.expected) << "the index follows the order";
        EXPECT_EQ(library->getWinningPackId(keyK), c.expected.front());
        EXPECT_EQ(templateName(keyK), library->getPackName(c.expected.front()).value() + " template 01000101");
        // Lookups by fixture-and-pack key find every entry.
        for (FixturePack::Id const& id : c.expected)
            EXPECT_EQ(library->fixtureIndex().sourcePosition(FixAndPackKey(keyK, id)),
                unsigned(std::find(c.expected.begin(), c.expected.end(), id) - c.expected.begin()));
    }

    // A removal by fixture-and-pack key after a reorder takes the right entry.
    library->removeProjectFixPackEntry(FixAndPackKey(keyK, idA));
    EXPECT_EQ(rowPacks(0x0100), std::vector<FixturePack::Id>({idC, idB}));
}

TEST_F(FixtureLibraryTest, UnloadingDropsOnlyTheTemplatesThePackWins)
{
    auto packA = makePack(idA, "A", {keyK, keyL});
    auto packB = makePack(idB, "B", {keyK});
    loadInOneChange({packA, packB});
    ASSERT_EQ(templateName(keyK), QStringLiteral("B template 01000101"));
    // The address is kept for comparison because a name would not show a reload: a template
    // fetched again from A has the same text, while an unchanged address fits an entry that was
    // left alone.
    FixtureTemplate const* heldL = library->getFixtureTemplate(keyL);

    {
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->unload(idB, handler);
        // This is checked before the synchronisation on purpose. The unload itself drops the
        // template B had won, so keyK has no entry until the sync fetches A's; keyL, won by A,
        // keeps its template throughout.
        EXPECT_EQ(library->templateCache().entries().count(keyK), 0u) << "B won K";
        EXPECT_EQ(library->getFixtureTemplate(keyL), heldL) << "B won nothing else";
        library->syncFromKeptPacks(handler, nullptr);
    }
    EXPECT_EQ(templateName(keyK), QStringLiteral("A template 01000101"));
    EXPECT_EQ(rowPacks(0x0100), std::vector<FixturePack::Id>({idA, idA}));
    EXPECT_FALSE(library->isPackPresent(idB));
    EXPECT_TRUE(modelCalls.contains(QStringLiteral("removePack 1111000b")));

    // A pack that wins nothing leaves the cache as it is.
    loadInOneChange({makePack(idC, "C", {keyK})});
    // Loading put C on top, where it wins keyK. The new order sets A above it again and the
    // synchronisation below brings A's template back, so C holds keyK without winning it when it
    // is unloaded.
    EXPECT_TRUE(library->internalReorderAllPacks({idA, idC}));
    {
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->syncFromKeptPacks(handler, nullptr);
    }
    ASSERT_EQ(templateName(keyK), QStringLiteral("A template 01000101"));
    FixtureTemplate const* heldK = library->getFixtureTemplate(keyK);
    {
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        // No synchronisation follows in this change, so the cache checked below is exactly what
        // the unload left behind.
        library->unload(idC, handler);
    }
    EXPECT_EQ(library->templateCache().entries().size(), 3u) << "K, L and the built-in template";
    EXPECT_EQ(library->getFixtureTemplate(keyK), heldK);
    EXPECT_EQ(library->getFixtureTemplate(keyL), heldL);
}

TEST_F(FixtureLibraryTest, PreferencesFollowRootNodesAndSkipSubdevices)
{
    FixTemplateKey const root(0x0100, 7, 1);
    FixTemplateKey const sub1(0x0100, 7, 2);
    FixTemplateKey const sub2(0x0100, 7, 3);
    auto packA = makePack(idA, "A", {keyK, root, sub1, sub2});
    packA->classes = {{root, FixtureClass::RootNode}, {sub1, FixtureClass::Subdevice},
        {sub2, FixtureClass::Subdevice}};
    packA->subDevices = {{root, {sub1, sub2}}};
    // B has the same keys, classes and sub-devices as A and is loaded last, so it wins them all by
    // order. A template from A can then come only from a preference.
    auto packB = makePack(idB, "B", {keyK, root, sub1, sub2});
    packB->classes = packA->classes;
    packB->subDevices = packA->subDevices;
    loadInOneChange({packA, packB});

    QSignalSpy ends(library, &FixtureLibrary::endChangeFixtures);
    struct Case {
        char const* name;
        std::set<FixTemplateKey> keys;
        std::map<FixTemplateKey, FixturePack::Id> expected;
    };
    // A root node takes its sub-devices along, so one key in gives three preferences out. A
    // sub-device named alone is passed over, which keeps a device and its parts from being
    // preferred from different packs.
    Case const cases[] = {
        {"a sub-device alone", {sub1}, {}},
        {"an unknown key", {keyM}, {}},
        {"a fixture", {keyK}, {{keyK, idA}}},
        {"a root node with its sub-devices", {root}, {{root, idA}, {sub1, idA}, {sub2, idA}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        library->setPreferredPack(c.keys, idA, handler);
        EXPECT_EQ(library->packData().packPrefs(), c.expected);
        library->unsetPreferredPack(c.keys, handler);
        EXPECT_TRUE(library->packData().packPrefs().empty());
    }
    // Four cases with one set and one unset each make eight changes. The two cases that record no
    // preference are announced like the others.
    EXPECT_EQ(ends.count(), 8) << "each edit is one change";

    EXPECT_EQ(templateName(sub2), QStringLiteral("B template 01000703"));
    // The offline editor synchronises at the end of the preference's change.
    QObject::connect(library, &FixtureLibrary::aboutToEndChangeFixtures,
        [this](ProgressHandler& h) { library->syncFromKeptPacks(h, nullptr); });
    // The slot connected above runs before this call returns, so the new template can be checked
    // straight away. Just root is named, yet sub2 moves from B to A with it.
    library->setPreferredPack({root}, idA, handler);
    EXPECT_EQ(templateName(sub2), QStringLiteral("A template 01000703"));
    EXPECT_THROW(library->modifyPackPreference({}, {keyK}), std::bad_function_call);
}

} // namespace
