/*
 * Checks the models that a fixture library owns and refreshes itself, without a test invalidating
 * them by hand. Packs are loaded or unloaded inside a change guard and synchronised, and the
 * models reset as the outermost guard begins and ends. The winning keys then appear in a tree and
 * their templates in a flat list, on which a filter keeps those that suit one platform. The
 * library is shared by the whole process, so the fixture creates it for each test and shuts it
 * down afterwards.
 */
#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>
#include <fixture_library/models/fixture_list_filter_model.h>
#include <fixture_library/models/fixture_list_model.h>
#include <fixture_library/models/fixture_pack_content_model.h>
#include <fixture_library/models/fixture_pack_headers_model.h>
#include <fixture_library/models/library_model_roles.h>

#include "../library_test_packs.h"
#include "../test_fixture_library.h"
#include "model_tester_failures.h"

#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/hardware/fpga_type.h>

#include <qt_printers.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace LibraryOwnedModelsTestCases {

using namespace LibraryTestPacks;
using namespace LibraryModelRoles;

namespace {

FixTemplateKey const keyK(0x0100, 1, 1);
FixTemplateKey const keyL(0x0100, 1, 2);
FixTemplateKey const keyM(0x0200, 3, 4);
FixTemplateKey const makerKey(FixtureLibrary::kestrandManufacturerId, 5, 6);

FixturePack::Id const idA = packId(0xA, 0x01000000);
FixturePack::Id const idB = packId(0xB, 0x02000000);

// The two differ in card type alone, so the filter results turn on that part.
PlatformKey const pwmZ7{FpgaType::Pwm, CardType::Z7, PhysicalLayerType::Lvcmos};
PlatformKey const pwmVq{FpgaType::Pwm, CardType::VQ, PhysicalLayerType::Lvcmos};

// A memory pack whose templates carry the platform the test gives them.
class PlatformPack : public MemoryPack
{
public:
    using MemoryPack::MemoryPack;

    // A key without an entry in platforms keeps whatever platform the base class gave it. The
    // return value is the base class's, so a platform entry does not turn a failed lookup into a
    // success.
    bool getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType scope) const override
    {
        bool const ok = MemoryPack::getFixtureTemplate(key, out, scope);
        auto const found = platforms.find(key);
        if (found != platforms.end())
            out.setPlatformKey(found->second);
        return ok;
    }

    std::map<FixTemplateKey, PlatformKey> platforms;
};

// Collects the debug messages written while it lives.
class DebugMessages
{
public:
    // A Qt message handler is a plain function and carries no object, hence the static members.
    // Only one instance may live at a time: a second would clear the texts and save handle as its
    // own predecessor, which would then call itself.
    DebugMessages()
    {
        s_texts.clear();
        s_previous = qInstallMessageHandler(&handle);
    }
    ~DebugMessages() { qInstallMessageHandler(s_previous); }

    QStringList const& texts() const { return s_texts; }

private:
    // Debug messages are kept and not passed on. The rest goes to the earlier handler, so the
    // model testers' warnings still get through.
    static void handle(QtMsgType type, QMessageLogContext const& context, QString const& text)
    {
        if (type == QtDebugMsg)
            s_texts << text;
        else if (s_previous)
            s_previous(type, context, text);
    }
    static inline QStringList s_texts;
    static inline QtMessageHandler s_previous = nullptr;
};

// The process's library with its own models, holding pack A (K, L, the
// maker's own key) below pack B (K, M), each synchronised at the end of the
// change that loads it.
class LibraryOwnedModelsTest : public ::testing::Test
{
protected:
    LibraryOwnedModelsTest()
    {
        // The fixture never deletes this pointer; the library ends through shutdown in the
        // destructor.
        library = new TestFixtureLibrary;
        FixtureLibrary::initialise(library);

        // Pack A supplies neither a manufacturer name nor a platform for the maker's own key, so
        // the tree shows that manufacturer as Unknown (0x032c).
        packA = std::make_shared<PlatformPack>(idA, QStringLiteral("Alpha"), std::set<FixTemplateKey>{keyK, keyL, makerKey});
        packA->manufacturers.insert(ManufacturerMap::value_type(0x0100, QStringLiteral("Maker One")));
        packA->platforms[keyK] = pwmZ7;
        packA->platforms[keyL] = pwmVq;
        packB = std::make_shared<PlatformPack>(idB, QStringLiteral("Bravo"), std::set<FixTemplateKey>{keyK, keyM});
        packB->manufacturers.insert(ManufacturerMap::value_type(0x0200, QStringLiteral("maker two")));
        packB->platforms[keyK] = pwmZ7;
        packB->platforms[keyM] = pwmZ7;
    }
    ~LibraryOwnedModelsTest() override { FixtureLibrary::shutdown(); }

    void load(std::shared_ptr<PlatformPack> const& pack)
    {
        // The guard has to span both calls, because the models are refreshed when it ends and the
        // sync must be done by then.
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->load(pack, handler);
        library->syncFromKeptPacks(handler, nullptr);
    }

    static QStringList column0(QAbstractItemModel const& model)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, 0).data().toString();
        return out;
    }

    ModelTesterFailures testerFailures;
    ProgressHandler handler;
    TestFixtureLibrary* library = nullptr;
    std::shared_ptr<PlatformPack> packA;
    std::shared_ptr<PlatformPack> packB;
};

TEST_F(LibraryOwnedModelsTest, ModelsFollowTheLibrarysChanges)
{
    ASSERT_NE(library->model(), nullptr);
    ASSERT_NE(library->packHeadersModel(), nullptr);
    QAbstractItemModelTester libraryTester(library->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    QAbstractItemModelTester headerTester(
        library->packHeadersModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_FALSE(FixtureLibrary::fixturesAvailable());

    // One reset when the change begins and one when it ends, however much
    // happens inside it.
    QSignalSpy headerResets(library->packHeadersModel(), &QAbstractItemModel::modelReset);
    {
        FixtureLibrary::ChangeGuard outer(*library, handler, false);
        library->load(packA, handler);
        {
            // The nested guard causes no reset of its own: the count is still 1 while the outer
            // one is open.
            FixtureLibrary::ChangeGuard inner(*library, handler, true);
            library->load(packB, handler);
        }
        library->syncFromKeptPacks(handler, nullptr);
        EXPECT_EQ(headerResets.count(), 1);
    }
    EXPECT_EQ(headerResets.count(), 2);

    EXPECT_TRUE(FixtureLibrary::fixturesAvailable());
    EXPECT_EQ(column0(*library->packHeadersModel()), QStringList({"Bravo", "Alpha"}));
    FixtureLibraryModel const& view = *library->model();
    // Ordering ignores case: by character code the small m of maker two would come after Unknown.
    EXPECT_EQ(column0(view), QStringList({"Maker One", "maker two", "Unknown (0x032c)"}));
    // The pack loaded last goes on top, so B wins K, while L is found in A alone.
    EXPECT_EQ(view.indexForKey(keyK, 0).data(packIdRole).value<FixturePack::Id>(), idB);
    EXPECT_EQ(view.indexForKey(keyL, 0).data(packIdRole).value<FixturePack::Id>(), idA);

    ASSERT_NE(library->packModel(idA), nullptr);
    // Top-level rows are manufacturers, not keys: A's three keys fall under two of them.
    EXPECT_EQ(library->packModel(idA)->rowCount(), 2);
    EXPECT_EQ(library->packModel(packId(0x9, 0x01000000)), nullptr);

    // Unloading B hands K to A; B's content model goes with it.
    {
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->unload(idB, handler);
        library->syncFromKeptPacks(handler, nullptr);
    }
    EXPECT_EQ(library->packModel(idB), nullptr);
    EXPECT_EQ(column0(*library->packHeadersModel()), QStringList({"Alpha"}));
    EXPECT_EQ(view.indexForKey(keyK, 0).data(packIdRole).value<FixturePack::Id>(), idA);
    // M came from B alone, so maker two leaves the tree with it.
    EXPECT_EQ(column0(view), QStringList({"Maker One", "Unknown (0x032c)"}));

    // This needs no guard around it. The tree model itself stays and can still be asked for its
    // rows, while the content models are gone.
    library->clearRuntimeData();
    EXPECT_EQ(library->packModel(idA), nullptr);
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_FALSE(FixtureLibrary::fixturesAvailable());
    EXPECT_EQ(testerFailures.count(), 0);
}

TEST_F(LibraryOwnedModelsTest, FixtureListHoldsTheWinningTemplatesInViewOrder)
{
    // Has to be in place before the loads, or the message checked below would be missed.
    DebugMessages debug;
    FixtureListModel& list = *library->fixtureListModel();
    QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Warning);
    load(packA);
    load(packB);

    // Entries sort by their names ("Alpha 01000102" before "Bravo 01000101").
    // The maker's own type shows in the view but has no template here.
    EXPECT_TRUE(debug.texts().contains("Failed to find fixture template for key 32c0506"));
    QStringList names;
    for (int row = 0; row < list.rowCount(); ++row) {
        QModelIndex const index = list.index(row, 0);
        EXPECT_EQ(index.data(Qt::EditRole), index.data(Qt::DisplayRole));
        names << index.data().toString();
    }
    // Manufacturers come first, then template names. K carries Bravo's text because B wins it, and
    // L sorts ahead of it although its key is higher.
    EXPECT_EQ(names,
        QStringList({"Maker One Alpha template 01000102", "Maker One Bravo template 01000101",
            "maker two Bravo template 02000304"}));
    EXPECT_EQ(list.index(2, 0).data(keyRole).value<FixTemplateKey>(), keyM);
    EXPECT_EQ(list.index(2, 0).data(fixtureClassRole).value<FixtureClass>(), FixtureClass::Fixture);
    // The list does not tell which pack supplied a template.
    EXPECT_FALSE(list.index(2, 0).data(packIdRole).isValid());
    EXPECT_FALSE(list.index(3, 0).data().isValid());

    EXPECT_EQ(list.indexForKey(keyL, 0), list.index(0, 0));
    EXPECT_EQ(list.indexForKey(keyK, 0), list.index(1, 0));
    EXPECT_FALSE(list.indexForKey(makerKey, 0).isValid());
    EXPECT_EQ(testerFailures.count(), 0);
}

TEST_F(LibraryOwnedModelsTest, ListFilterKeepsTheTypesOfOnePlatform)
{
    load(packA);
    load(packB);
    FixtureListFilterModel filter;
    filter.setSourceModel(library->fixtureListModel());
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Warning);
    // Until a platform is set, the filter lets nothing through.
    EXPECT_EQ(filter.rowCount(), 0);

    struct Case {
        char const* name;
        PlatformKey platform;
        CardType card;
        int rows;
    };
    // The list holds K and M on Z7 and L on VQ, so Z7 gives 2 rows and VQ gives 1. Z7Plus lifts
    // the card comparison and gives all 3, but a platform with any part unset (-1) gives 0 even
    // then.
    Case const cases[] = {
        {"exact platform", pwmZ7, CardType::Z7, 2},
        {"other card", pwmVq, CardType::VQ, 1},
        {"a Z7+ card runs anything", pwmVq, CardType::Z7Plus, 3},
        {"fpga unset", {FpgaType(-1), CardType::Z7, PhysicalLayerType::Lvcmos}, CardType::Z7Plus, 0},
        {"card unset", {FpgaType::Pwm, CardType(-1), PhysicalLayerType::Lvcmos}, CardType::Z7Plus, 0},
        {"layer unset", {FpgaType::Pwm, CardType::Z7, PhysicalLayerType(-1)}, CardType::Z7Plus, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are replaced for each case, so nothing carries over from the one before.
        filter.setCardType(c.card);
        filter.setAllowedPlatformFilter(c.platform);
        EXPECT_EQ(filter.rowCount(), c.rows);
    }
    EXPECT_EQ(testerFailures.count(), 0);
}

} // namespace

} // namespace LibraryOwnedModelsTestCases
