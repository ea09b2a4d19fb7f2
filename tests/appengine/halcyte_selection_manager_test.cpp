/*
 * Checks how HalcyteSelectionManager keeps the selections of fixtures, panels, groups and layers
 * consistent with each other and with the database. Fixtures and panels are coupled through node
 * addresses: selecting one selects its counterpart at the same address. Each request may also show
 * or hide property panels, which a recorder logs as strings, and may emit selectionChanged, which
 * the fixture class counts. Changes of the database do not reach the manager by themselves here;
 * the tests make the change and then pass it to the handler for that array.
 */
#include <appengine/halcyte_selection_manager.h>

#include "engine_project_database.h"

#include <archive/object_tag.h>

#include <debug_capture.h>
#include <qt_printers.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace HalcyteSelectionManagerTestCases {

using Ids = std::vector<unsigned int>;
using Flags = SelectionManager::Flags;

// Means no object or no array. As the argument of clear() it empties the selections of all kinds,
// and selectedArrayId() returns it when nothing is selected.
constexpr unsigned int noId = 0xFFFFFFFF;
constexpr Flags selectFlag = SelectionManager::Select;
constexpr Flags deselectFlag = SelectionManager::Deselect;
constexpr Flags replaceFlags = SelectionManager::ClearAndSelect;

constexpr NodeAddress address(unsigned int device)
{
    // Puts the device number above the low 16 bits, so address(1) is 0x10000 and address(2) is
    // 0x20000. The conversion comes before the shift so that the shift is done in the type of the
    // address.
    return NodeAddress(device) << 16;
}

// Fixtures f[0] and f[1] sit at the addresses of panels p[0] and p[1];
// f[2] (of the second type) has an address without a panel, f[4] no
// address, p[2] a panel without a fixture; group g holds f[3], and preset
// `preset` exists.
class HalcyteSelectionManagerTest : public EngineProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in the base would leave no usable database, so the rest of the setup is
        // skipped in that case.
        ASSERT_NO_FATAL_FAILURE(EngineProjectDatabaseTest::SetUp());
        // Templates and the layer come first because each fixture refers to their ids, and the
        // group comes after the fixtures because it refers to f[3].
        templateA = addTemplate(makeTemplate(keyA));
        templateB = addTemplate(makeTemplate(keyB));
        layer = addLayer();
        f = {addFixture(templateA, layer, QPointF(), address(1)), addFixture(templateA, layer, QPointF(), address(2)),
             addFixture(templateB, layer, QPointF(), address(3)), addFixture(templateA, layer, QPointF(), address(9)),
             addFixture(templateA, layer)};
        p = {addPanel(address(1)), addPanel(address(2)), addPanel(address(4), keyB)};
        g = addGroup({f[3]});
        preset = addPreset(1.0, [](Preset&) {});
        // The manager is made once the database is filled; get() has nothing to return before
        // initialise().
        HalcyteSelectionManager::initialise(propertyWidgets, topology);
        manager = HalcyteSelectionManager::get();
        // The lambda holds a plain pointer to this test. The connection ends with the manager,
        // which TearDown() removes while the test object still exists.
        QObject::connect(manager, &SelectionManager::selectionChanged, [this] { ++emissions; });
    }

    void TearDown() override
    {
        // The manager goes before the database whose objects it refers to. The last test has
        // already called cleanup() itself, so a second call must be accepted.
        HalcyteSelectionManager::cleanup();
        EngineProjectDatabaseTest::TearDown();
    }

    // Called between preparing a state and making the request, so that the calls and signals of
    // the preparation are not counted.
    void forget()
    {
        propertyWidgets.get().calls.clear();
        emissions = 0;
    }

public:
    // Public, for the cases of the tables.
    Archive::DatabaseId databaseId() const { return m_dbId; }
    Ids selected(unsigned int kind) const { return bits(manager->getSelection(kind)); }

    // Compares all three kinds at once, because a request for one kind can change the others.
    void expectSelection(Ids const& fixtures, Ids const& panels, Ids const& groups) const
    {
        EXPECT_EQ(selected(Halcyte::FIXTURE_ARRAY_ID), fixtures);
        EXPECT_EQ(selected(Halcyte::PANEL_ARRAY_ID), panels);
        EXPECT_EQ(selected(Halcyte::GROUP_ARRAY_ID), groups);
    }

    unsigned int templateA = noId;
    unsigned int templateB = noId;
    unsigned int layer = noId;
    Ids f;
    Ids p;
    unsigned int g = noId;
    unsigned int preset = noId;
    HalcyteSelectionManager* manager = nullptr;
    int emissions = 0;
};

TEST_F(HalcyteSelectionManagerTest, CouplesKindsAndShowsTheirPanelsWithOneSignalPerRequest)
{
    using Step = std::function<void(HalcyteSelectionManagerTest&)>;
    struct Case {
        char const* name;
        Step given;
        Step request;
        // Functions and not plain lists, because the ids are known only once SetUp() has filled
        // the database.
        std::function<Ids(HalcyteSelectionManagerTest&)> fixtures;
        std::function<Ids(HalcyteSelectionManagerTest&)> panels;
        bool groupSelected;
        QStringList panelCalls;
        int emissions;
    };
    auto const nothing = [](HalcyteSelectionManagerTest&) {};
    auto const none = [](HalcyteSelectionManagerTest&) { return Ids(); };
    // In the expected calls "5:" goes with showing panels and "2:" with hiding them. Fixtures use
    // 1 and 3, groups 2 and 3, presets 6, and 5 is added when a selected fixture has an address.
    // Thus f[0] gives "5:1,3,5", f[4] without an address "5:1,3", and p[2] without a fixture just
    // "5:5". When fixtures and groups replace each other, the old panels are hidden before the new
    // ones are shown.
    Case const cases[] = {
        {"a fixture selects the panel at its address", nothing,
         [](auto& t) { t.manager->selectFixture(t.f[0], selectFlag); }, [](auto& t) { return Ids{t.f[0]}; },
         [](auto& t) { return Ids{t.p[0]}; }, false, {"5:1,3,5"}, 1},
        {"a fixture without an address shows no panel panel", nothing,
         [](auto& t) { t.manager->selectFixture(t.f[4], selectFlag); }, [](auto& t) { return Ids{t.f[4]}; }, none,
         false, {"5:1,3"}, 1},
        {"a fixture with an address shows the panel panel, discovered or not", nothing,
         [](auto& t) { t.manager->selectFixture(t.f[2], selectFlag); }, [](auto& t) { return Ids{t.f[2]}; }, none,
         false, {"5:1,3,5"}, 1},
        {"a panel selects the fixture at its address", nothing,
         [](auto& t) { t.manager->selectPanel(t.p[1], selectFlag); }, [](auto& t) { return Ids{t.f[1]}; },
         [](auto& t) { return Ids{t.p[1]}; }, false, {"5:1,3,5"}, 1},
        {"a panel without a fixture shows the panel panel only", nothing,
         [](auto& t) { t.manager->selectPanel(t.p[2], selectFlag); }, none, [](auto& t) { return Ids{t.p[2]}; },
         false, {"5:5"}, 1},
        {"deselecting the last fixture clears the panels and hides the panels",
         [](auto& t) { t.manager->selectFixture(t.f[0], selectFlag); },
         [](auto& t) { t.manager->selectFixture(t.f[0], deselectFlag); }, none, none, false, {"2:1,3,5"}, 1},
        {"deselecting the last panel clears the fixtures",
         [](auto& t) { t.manager->selectPanel(t.p[0], selectFlag); },
         [](auto& t) { t.manager->selectPanel(t.p[0], deselectFlag); }, none, none, false, {"2:1,3,5"}, 1},
        {"panels replace the fixtures by those at their addresses",
         [](auto& t) { t.manager->selectFixture(t.f[2], selectFlag); },
         [](auto& t) { t.manager->selectPanels(t.ids({t.p[0], t.p[1]}, 2048), replaceFlags); },
         [](auto& t) { return Ids{t.f[0], t.f[1]}; }, [](auto& t) { return Ids{t.p[0], t.p[1]}; }, false,
         {"5:1,3,5"}, 1},
        {"fixtures replace the panels by those at their addresses",
         [](auto& t) { t.manager->selectPanel(t.p[2], selectFlag); },
         [](auto& t) { t.manager->selectFixtures(t.ids({t.f[0], t.f[2]}), replaceFlags); },
         [](auto& t) { return Ids{t.f[0], t.f[2]}; }, [](auto& t) { return Ids{t.p[0]}; }, false, {"5:1,3,5"}, 1},
        {"a group drops the fixtures, their panels and addresses",
         [](auto& t) { t.manager->selectFixture(t.f[0], selectFlag); },
         [](auto& t) { t.manager->selectGroup(t.g, selectFlag); }, none, none, true, {"2:1,3,5", "5:2,3"}, 1},
        {"a fixture drops the groups", [](auto& t) { t.manager->selectGroup(t.g, selectFlag); },
         [](auto& t) { t.manager->selectFixture(t.f[1], selectFlag); }, [](auto& t) { return Ids{t.f[1]}; },
         [](auto& t) { return Ids{t.p[1]}; }, false, {"2:2,3", "5:1,3,5"}, 1},
        {"a group by its tag drops the fixtures", [](auto& t) { t.manager->selectFixture(t.f[1], selectFlag); },
         [](auto& t) {
             // A tag names the database, the array and the id. This general way in must have the
             // same effects as selectGroup(), including dropping the fixtures.
             t.manager->selectObject(Archive::ObjectTag(t.databaseId(), Halcyte::GROUP_ARRAY_ID, t.g), selectFlag);
         },
         none, none, true, {"2:1,3,5", "5:2,3"}, 1},
        {"a panel leaves the groups alone", [](auto& t) { t.manager->selectGroup(t.g, selectFlag); },
         [](auto& t) { t.manager->selectPanel(t.p[2], selectFlag); }, none, [](auto& t) { return Ids{t.p[2]}; },
         true, {"5:5"}, 1},
        {"a preset shows the preset panel", nothing,
         [](auto& t) {
             t.manager->selectObject(Archive::ObjectTag(t.databaseId(), Halcyte::PRESET_ARRAY_ID, t.preset), selectFlag);
         },
         none, none, false, {"5:6"}, 1},
        {"an empty set without clear changes nothing", [](auto& t) { t.manager->selectFixture(t.f[0], selectFlag); },
         [](auto& t) { t.manager->selectFixtures(bitvector(2200), selectFlag); },
         [](auto& t) { return Ids{t.f[0]}; }, [](auto& t) { return Ids{t.p[0]}; }, false, {}, 0},
        {"clear and select of the only selected fixture emits nothing",
         [](auto& t) { t.manager->selectFixture(t.f[0], selectFlag); },
         [](auto& t) { t.manager->selectFixture(t.f[0], replaceFlags); }, [](auto& t) { return Ids{t.f[0]}; },
         [](auto& t) { return Ids{t.p[0]}; }, false, {"5:1,3,5"}, 0},
        {"clearing fixtures clears panels and hides the selected array's panels",
         [](auto& t) { t.manager->selectFixture(t.f[0], selectFlag); },
         [](auto& t) { t.manager->clear(Halcyte::FIXTURE_ARRAY_ID); }, none, none, false, {"2:1,3,5"}, 1},
        {"the groups of the selected fixtures", [](auto& t) { t.manager->selectFixture(t.f[3], selectFlag); },
         [](auto& t) { t.manager->selectGroupsForFixtures(); }, [](auto& t) { return Ids{t.f[3]}; }, none, true, {},
         1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one manager, so each starts by emptying what the previous row left
        // selected.
        manager->clear(noId);
        c.given(*this);
        forget();
        c.request(*this);
        expectSelection(c.fixtures(*this), c.panels(*this), c.groupSelected ? Ids{g} : Ids{});
        // Panel calls and signals are separate results. Selecting the one selected fixture again
        // with ClearAndSelect shows its panels once more but emits nothing, as the selection is
        // the same. selectGroupsForFixtures() does the reverse: it emits once and touches no
        // panel.
        EXPECT_EQ(propertyWidgets.get().calls, c.panelCalls);
        // However many kinds a request changes, at most one signal is expected. A group that
        // replaces a fixture changes three selections and still counts 1.
        EXPECT_EQ(emissions, c.emissions);
    }
}

TEST_F(HalcyteSelectionManagerTest, KeepsAtMostOneLayer)
{
    struct Case {
        char const* name;
        std::function<void(HalcyteSelectionManager&)> request;
        Ids layers;
        int emissions;
    };
    // The rows build on each other, with no clearing in between. Layer 7 replaces layer 3 although
    // the flag is a plain Select. A set of two layers is ambiguous and leaves none, which counts
    // as a change because layer 3 was selected. The final row starts from that empty selection and
    // so emits nothing.
    Case const cases[] = {
        {"one layer", [](auto& m) { m.selectLayer(3, selectFlag); }, {3}, 1},
        {"another layer replaces it", [](auto& m) { m.selectLayer(7, selectFlag); }, {7}, 1},
        {"the same layer again", [](auto& m) { m.selectLayer(7, selectFlag); }, {7}, 0},
        {"a set of one layer", [](auto& m) { m.selectLayers(bitvector(999).set(3), selectFlag); }, {3}, 1},
        {"a set of two layers leaves none",
         [](auto& m) { m.selectLayers(bitvector(999).set(3).set(7), selectFlag); }, {}, 1},
        {"an empty set without clear", [](auto& m) { m.selectLayers(bitvector(999), selectFlag); }, {}, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        c.request(*manager);
        EXPECT_EQ(selected(Halcyte::LAYER_ARRAY_ID), c.layers);
        EXPECT_EQ(emissions, c.emissions);
    }
}

TEST_F(HalcyteSelectionManagerTest, IgnoresIdsOutsideTheCapacitiesWithALogicError)
{
    struct Case {
        char const* name;
        std::function<void(HalcyteSelectionManager&)> request;
        unsigned int kind;
    };
    // Single ids and sets are both covered. 2200 is the first id past the fixture sets of 2200
    // bits used above. The sets for panels and groups are longer than the manager's own, so bits
    // 3000 and 250 can be set but have no place there.
    Case const cases[] = {
        {"fixture", [](auto& m) { m.selectFixture(2200, selectFlag); }, Halcyte::FIXTURE_ARRAY_ID},
        {"panel set", [](auto& m) { m.selectPanels(bitvector(4096).set(3000), selectFlag); }, Halcyte::PANEL_ARRAY_ID},
        {"group set", [](auto& m) { m.selectGroups(bitvector(300).set(250), selectFlag); }, Halcyte::GROUP_ARRAY_ID},
        {"video input", [](auto& m) { m.selectVideoInput(20, selectFlag); }, Halcyte::VIDEO_INPUT_ARRAY_ID},
        {"template", [](auto& m) { m.selectFixtureTemplate(128, selectFlag); }, Halcyte::FIXTURE_TEMPLATE_ARRAY_ID},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        // Must exist before the request, since it can only collect what is written during its
        // lifetime.
        DebugCapture capture;
        c.request(*manager);
        EXPECT_EQ(selected(c.kind), Ids());
        EXPECT_EQ(emissions, 0);
        std::vector<std::string> const lines = capture.taken();
        // Looks for one matching line among all that were captured, so other output does not
        // disturb the test.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [](std::string const& line) { return line.find("Logic error") != std::string::npos; }));
    }
}

TEST_F(HalcyteSelectionManagerTest, CachesTheCommonTemplateUntilTheSelectionOrItsTemplateChanges)
{
    struct Case {
        char const* name;
        std::function<void(HalcyteSelectionManagerTest&)> request;
        std::optional<FixTemplateKey> key;
    };
    // Each row continues from the selection of the row before. Adding f[2] to f[0] and f[1] mixes
    // keyA with keyB, so there is no common template; adding p[2] to p[0] and p[1] does the same
    // for panels. A group gives none, even though its member has a template. The last row leaves
    // f[2] selected for the steps after the loop.
    Case const cases[] = {
        {"fixtures of one type", [](auto& t) { t.manager->selectFixtures(t.ids({t.f[0], t.f[1]}), replaceFlags); },
         keyA},
        {"fixtures of two types", [](auto& t) { t.manager->selectFixture(t.f[2], selectFlag); }, std::nullopt},
        {"panels of one type", [](auto& t) { t.manager->selectPanels(t.ids({t.p[0], t.p[1]}, 2048), replaceFlags); },
         keyA},
        {"panels of two types", [](auto& t) { t.manager->selectPanel(t.p[2], selectFlag); }, std::nullopt},
        {"a group is not fixtures", [](auto& t) { t.manager->selectGroup(t.g, replaceFlags); }, std::nullopt},
        {"one fixture", [](auto& t) { t.manager->selectFixture(t.f[2], replaceFlags); }, keyB},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        c.request(*this);
        FixtureTemplate const* const common = manager->getSelectedFixtureTemplate();
        // Stops the test when a template is missing, so the pointer can be used below whenever a
        // key is expected.
        ASSERT_EQ(common != nullptr, c.key.has_value());
        if (c.key) {
            EXPECT_EQ(common->key().toHexString(), c.key->toHexString());
        }
    }

    // The selected fixture changes type: the cache holds until it is told.
    Archive::ArrayChange<Fixture> const change = changeFixture(f[2], [&](Fixture& fixture) {
        // Turns f[2] from the second type into the first in the database alone. The manager has
        // not been told yet.
        fixture.setTemplateId(templateA);
    });
    // Still keyB: the answer comes from the cache and not from the fixture as it is now stored.
    // Any code that changes the type of a selected fixture must therefore report the change.
    EXPECT_EQ(manager->getSelectedFixtureTemplate()->key().toHexString(), keyB.toHexString());
    manager->onFixtureArrayChange(change);
    EXPECT_EQ(manager->getSelectedFixtureTemplate()->key().toHexString(), keyA.toHexString());
}

TEST_F(HalcyteSelectionManagerTest, FollowsFixtureAddressesAndPanelsOfTheDatabase)
{
    // Moves a fixture and returns the change record for the manager. The address in the fixture
    // and the one in the tracker are changed together, because the tracker is what maps an address
    // to its fixture. The from argument has to be the current address of the fixture.
    auto const moveFixture = [this](unsigned int fixtureId, NodeAddress from, NodeAddress to) {
        return changeFixture(fixtureId, [&](Fixture& fixture) {
            fixture.setAddress(to);
            tracker()->swapNodeAddressForFixture(fixtureId, from, to);
        });
    };

    // A selected fixture moved to another address takes the panel selection along.
    manager->selectFixture(f[0], selectFlag);
    forget();
    // Address 4 is where p[2] sits, so the panel selection moves from p[0] to p[2] while the
    // fixture stays selected, all with one signal.
    manager->onFixtureArrayChange(moveFixture(f[0], address(1), address(4)));
    expectSelection({f[0]}, {p[2]}, {});
    EXPECT_EQ(emissions, 1);

    // An unselected fixture moved onto a selected panel's address deselects that panel.
    manager->selectPanel(p[1], replaceFlags);
    expectSelection({f[1]}, {p[1]}, {});
    // Address 2 now leads to f[2], which is not selected, so p[1] is dropped. f[1] was selected
    // before and remains so.
    manager->onFixtureArrayChange(moveFixture(f[2], address(3), address(2)));
    expectSelection({f[1]}, {}, {});

    // A removed panel is deselected; while its fixture stays selected, a panel
    // discovered again at that address is selected again.
    manager->selectFixture(f[0], replaceFlags);
    // f[0] still has address 4 from the first move, so it brings p[2] and no longer p[0].
    expectSelection({f[0]}, {p[2]}, {});
    forget();
    manager->onPanelArrayChange(removePanels({p[2]}));
    expectSelection({f[0]}, {}, {});
    EXPECT_EQ(emissions, 1);
    // The new panel may get another id, so the match must come from the address, which stays
    // remembered while f[0] is selected.
    unsigned int const again = addPanel(address(4));
    Archive::ArrayChange<Panel> inserted;
    // The change record is put together by hand, with the new panel as its one added entry.
    inserted.added.push_back(storedPanel(again));
    manager->onPanelArrayChange(inserted);
    expectSelection({f[0]}, {again}, {});

    // A removed panel without a selected fixture takes its address along
    // (no fixture is at the first address any more).
    manager->selectPanel(p[0], replaceFlags);
    expectSelection({}, {p[0]}, {});
    // Here no selected fixture keeps the address alive, so it is forgotten together with the
    // panel.
    manager->onPanelArrayChange(removePanels({p[0]}));
    unsigned int const third = addPanel(address(1));
    Archive::ArrayChange<Panel> insertedAgain;
    insertedAgain.added.push_back(storedPanel(third));
    manager->onPanelArrayChange(insertedAgain);
    // A panel found again at address 1 stays unselected, in contrast to the case at address 4
    // above.
    expectSelection({}, {}, {});
    EXPECT_TRUE(manager->selectedNodeAddresses().empty());
}

TEST_F(HalcyteSelectionManagerTest, ClosingTheProjectEmptiesEverythingOnce)
{
    manager->selectFixture(f[0], selectFlag);
    manager->selectLayer(3, selectFlag);
    forget();
    manager->onProjectClosed();
    // The widgets are cleared before the panels are hidden, and the list comparison checks that
    // order. The fixture, panel and layer selections all vanish with a single signal.
    EXPECT_EQ(propertyWidgets.get().calls, QStringList({"clear", "2:1,3,5"}));
    EXPECT_EQ(emissions, 1);
    expectSelection({}, {}, {});
    EXPECT_EQ(selected(Halcyte::LAYER_ARRAY_ID), Ids());
    EXPECT_TRUE(manager->selectedNodeAddresses().empty());
    // Not just the selections are reset: the current array, the remembered addresses and the
    // common template must go too, or the next project would start with leftovers.
    EXPECT_EQ(manager->selectedArrayId(), noId);
    EXPECT_EQ(manager->getSelectedFixtureTemplate(), nullptr);

    HalcyteSelectionManager::cleanup();
    // After cleanup() the accessor returns null, so callers must not keep using an earlier
    // pointer.
    EXPECT_EQ(HalcyteSelectionManager::get(), nullptr);
}

} // namespace HalcyteSelectionManagerTestCases
