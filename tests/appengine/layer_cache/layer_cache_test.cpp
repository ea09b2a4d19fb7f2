/*
 * Runs the process-wide layer cache against a test project database and checks which fixtures it
 * reports as visible and which it names for deselection. The tests edit the database first and
 * then call the cache's own handlers with the matching change. A slot connected in set-up records
 * each visibleFixturesChanged in a list, and taken() returns that list and empties it, so an
 * expectation covers only what happened since the previous call. The cache outlives the single
 * test, so set-up and tear-down both close the project to return it to a known state.
 */
#include <appengine/layer_cache/layer_cache.h>

#include "operations/project_database.h"

#include <archive/array_change_signal.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace LayerCacheTestCases {

using Ids = std::vector<unsigned int>;

// Gives the indices of the set bits in the range's order, so sets can be compared and printed as
// id lists. The length of the set is lost here; tests that care about it check size() separately.
Ids setBits(bitvector const& set)
{
    Ids out;
    for (std::size_t bit : make_bitvector_range(set))
        out.push_back(static_cast<unsigned int>(bit));
    return out;
}

// One visibleFixturesChanged: the visible set, and the deselect set or
// nullopt for one of length 0.
struct Emission {
    Ids visible;
    std::optional<Ids> deselect;
    bool operator==(Emission const& other) const { return visible == other.visible && deselect == other.deselect; }
};

void PrintTo(Emission const& emission, std::ostream* os)
{
    *os << "visible " << ::testing::PrintToString(emission.visible) << " deselect "
        << (emission.deselect ? ::testing::PrintToString(*emission.deselect) : std::string("(none)"));
}

// Shared by the death test and the fixture below, because creating the cache twice in one process
// aborts.
bool layerCacheTestCreated = false;

// The cache is one per process: the first test that needs it creates it.
LayerCache& layerCache()
{
    if (!layerCacheTestCreated) {
        LayerCache::create();
        layerCacheTestCreated = true;
    }
    return *LayerCache::get();
}

// EXPECT_DEATH runs its statement in a child process, so neither abort touches the instance of
// this process. The use-before-creation half can run only while no earlier test has created the
// cache; the layerCache() call then makes sure that an instance exists for the second half.
TEST(LayerCacheDeathTest, UseBeforeCreationAndASecondCreationAbort)
{
    if (!layerCacheTestCreated) {
        EXPECT_DEATH(LayerCache::get(), "Assert: 'instance' is FALSE at line [0-9]+ in file appengine/layer_cache");
    }
    layerCache();
    EXPECT_DEATH(LayerCache::create(), "Assert: '!instance' is FALSE at line [0-9]+ in file appengine/layer_cache");
}

// Layer `shown` holds fixture `a` and root node `r`; layer `hidden` holds `b`.
class LayerCacheTest : public ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectDatabaseTest::SetUp());
        cache = &layerCache();
        // Drops what an earlier test left behind. Closing keeps the root node switch as it was, so
        // that is set back separately on the next line.
        cache->onProjectClosed();
        cache->setRootNodesVisible(true);
        unsigned int const panelType = addTemplate(makeTemplate(FixTemplateKey(1, 1, 1)));
        unsigned int const rootType = addTemplate(makeTemplate(FixTemplateKey(1, 1, 2), FixtureClass::RootNode));
        shown = addLayer();
        hidden = addLayer();
        // Only the database learns of this change; the cache picks it up when a test calls
        // onProjectOpened().
        edit([&] { modLayer(hidden)->setVisible(false); });
        a = addFixture(panelType, shown);
        r = addFixture(rootType, shown);
        b = addFixture(panelType, hidden);
        // Connected last, so nothing emitted during set-up is recorded. A deselect set of length 0
        // is stored as nullopt, which keeps it distinct from a full-length set without any bits.
        m_connection = QObject::connect(cache, &LayerCache::visibleFixturesChanged,
                                        [this](bitvector const& visible, bitvector const& deselect) {
                                            emissions.push_back({setBits(visible), deselect.size() == 0
                                                                                       ? std::nullopt
                                                                                       : std::optional<Ids>(setBits(deselect))});
                                            // The id lists no longer show the length, so it is
                                            // checked on arrival: a deselect set is either absent
                                            // or as long as the visible set.
                                            EXPECT_TRUE(deselect.size() == 0 || deselect.size() == 2200);
                                        });
    }

    void TearDown() override
    {
        // The slot captures this test object while the cache lives on, so the connection must end
        // before the object does. Doing it first also keeps the closing below out of the list.
        QObject::disconnect(m_connection);
        cache->onProjectClosed();
        ProjectDatabaseTest::TearDown();
    }

public:
    // Public, for the cases of the tables.
    static Archive::ObjectPtr<Layer> modLayer(unsigned int id)
    {
        return Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, id, Archive::CurrentDatabase));
    }

    // Wraps the changes as a signal for the layer array of the test's own database. Each entry
    // holds the layer id, the new object and the old object, in that order.
    Archive::ArrayChangeSignal layerSignal(std::vector<Archive::ArrayObjectChange> const& changes) const
    {
        return Archive::ArrayChangeSignal(m_dbId, Halcyte::LAYER_ARRAY_ID,
                                          std::make_shared<Archive::ArrayObjectChangeSet const>(changes.begin(),
                                                                                                changes.end()));
    }

    // Commits the layer's new visibility and tells the cache.
    void setLayerVisible(unsigned int id, bool visible)
    {
        // Read before the edit, since afterwards stored() returns the new state and the old
        // visibility could no longer be put into the change.
        Archive::ConstObjectPtr<Layer> const before = stored<Layer>(Halcyte::LAYER_ARRAY_ID, id);
        edit([&] { modLayer(id)->setVisible(visible); });
        cache->onLayerArrayChange(layerSignal({{id, stored<Layer>(Halcyte::LAYER_ARRAY_ID, id), before}}));
    }

    // The emissions since the last call.
    std::vector<Emission> taken() { return std::exchange(emissions, {}); }

    LayerCache* cache = nullptr;
    unsigned int shown = 0;
    unsigned int hidden = 0;
    unsigned int a = 0;
    unsigned int r = 0;
    unsigned int b = 0;
    std::vector<Emission> emissions;
    QMetaObject::Connection m_connection;
};

TEST_F(LayerCacheTest, OpeningAProjectEmitsTheVisibleFixturesOnceWithoutDeselection)
{
    cache->onProjectOpened();
    // b is left out because its layer is hidden, yet the tables checked below still list it under
    // that layer.
    EXPECT_EQ(taken(), std::vector<Emission>({{{a, r}, std::nullopt}}));
    EXPECT_EQ(setBits(cache->visibleLayers), Ids({shown}));
    EXPECT_EQ(setBits(cache->getFixturesOnLayer(shown)), Ids({a}));
    EXPECT_EQ(setBits(cache->getRootNodesOnLayer(shown)), Ids({r}));
    EXPECT_EQ(setBits(cache->getFixturesOnLayer(hidden)), Ids({b}));
    EXPECT_EQ(cache->visibleFixtures.size(), 2200u);
    EXPECT_EQ(cache->visibleLayers.size(), 999u);
}

TEST_F(LayerCacheTest, HidingLayersAndRootNodesReportsTheFixturesThatDisappeared)
{
    cache->onProjectOpened();
    taken();
    struct Step {
        char const* name;
        std::function<void(LayerCacheTest&)> action;
        std::vector<Emission> emissions;
    };
    // The steps build on each other, so their order matters. For example, the fifth finds root
    // nodes already hidden and expects no emission, and the sixth then reports only a, since r had
    // gone two steps earlier. In the last step r's layer is hidden, so the visible set stays {b}
    // and nothing is emitted.
    Step const steps[] = {
        {"hiding a layer", [](auto& t) { t.setLayerVisible(t.shown, false); }, {{{}, Ids{a, r}}}},
        {"showing it again", [](auto& t) { t.setLayerVisible(t.shown, true); }, {{{a, r}, std::nullopt}}},
        {"showing the other layer", [](auto& t) { t.setLayerVisible(t.hidden, true); }, {{{a, r, b}, std::nullopt}}},
        {"hiding root nodes", [](auto& t) { t.cache->setRootNodesVisible(false); }, {{{a, b}, Ids{r}}}},
        {"hiding root nodes again", [](auto& t) { t.cache->setRootNodesVisible(false); }, {}},
        {"hiding a layer while root nodes are hidden", [](auto& t) { t.setLayerVisible(t.shown, false); },
         {{{b}, Ids{a}}}},
        {"showing root nodes of a hidden layer", [](auto& t) { t.cache->setRootNodesVisible(true); }, {}},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        step.action(*this);
        EXPECT_EQ(taken(), step.emissions);
    }
}

// A fixture that comes, goes or changes layers is shown by its layer at
// once, without deselecting anything; an edit that moves no fixture to
// another layer tells nobody.
TEST_F(LayerCacheTest, FixtureChangesMoveTablesAndTheVisibleSet)
{
    cache->onProjectOpened();
    taken();
    // Reuses the template of a, so c is an ordinary fixture and not a root node.
    unsigned int const c = addFixture(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, a)->templateId(), shown);
    Archive::ArrayChange<Fixture> added;
    added.added.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, c));
    cache->onFixtureArrayChange(added);
    EXPECT_EQ(setBits(cache->getFixturesOnLayer(shown)), Ids({a, c}));
    EXPECT_EQ(taken(), std::vector<Emission>({{{a, r, c}, std::nullopt}}));

    Archive::ConstObjectPtr<Fixture> const before = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, a);
    edit([&] { modFixture(a)->setLayerId(hidden); });
    Archive::ArrayChange<Fixture> moved;
    moved.changed.emplace_back(before, stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, a));
    cache->onFixtureArrayChange(moved);
    // a has left the visible set, but through a move and not through hiding, so no deselect set
    // comes with it.
    EXPECT_EQ(taken(), std::vector<Emission>({{{r, c}, std::nullopt}}));
    EXPECT_EQ(setBits(cache->visibleFixtures), Ids({r, c}));

    Archive::ConstObjectPtr<Fixture> const unmoved = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, c);
    edit([&] { modFixture(c)->setPosition(QPointF(10, 0)); });
    Archive::ArrayChange<Fixture> edited;
    edited.changed.emplace_back(unmoved, stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, c));
    cache->onFixtureArrayChange(edited);
    EXPECT_TRUE(taken().empty());

    Archive::ArrayChange<Fixture> removed;
    // r stays in the database; only the cache is told that it has gone, which is enough to clear
    // it from the root node table.
    removed.removed.push_back(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, r));
    cache->onFixtureArrayChange(removed);
    EXPECT_EQ(setBits(cache->getFixturesOnLayer(shown)), Ids({c}));
    EXPECT_EQ(setBits(cache->getFixturesOnLayer(hidden)), Ids({a, b}));
    EXPECT_EQ(setBits(cache->getRootNodesOnLayer(shown)), Ids());
    EXPECT_EQ(taken(), std::vector<Emission>({{{c}, std::nullopt}}));

    // A layer change finds the set as it is.
    cache->onLayerArrayChange(layerSignal({}));
    EXPECT_TRUE(taken().empty());
}

TEST_F(LayerCacheTest, LayersComingAndGoingKeepTheTables)
{
    cache->onProjectOpened();
    taken();
    // Holding the old object keeps it available for the signal after the layer has been removed
    // from the database.
    Archive::ConstObjectPtr<Layer> const gone = stored<Layer>(Halcyte::LAYER_ARRAY_ID, shown);
    edit([&] { Archive::removeObject(Halcyte::LAYER_ARRAY_ID, gone, Archive::CurrentDatabase); });
    unsigned int const added = addLayer();
    // An empty new object marks a removal and an empty old object an addition; both arrive in one
    // signal and lead to one emission.
    cache->onLayerArrayChange(layerSignal({{shown, {}, gone},
                                           {added, stored<Layer>(Halcyte::LAYER_ARRAY_ID, added), {}}}));
    // A layer that is gone answers with a set of length 0, whereas the new layer has a full-length
    // table with no bits set.
    EXPECT_EQ(cache->getFixturesOnLayer(shown).size(), 0u);
    EXPECT_EQ(cache->getRootNodesOnLayer(shown).size(), 0u);
    EXPECT_EQ(cache->getFixturesOnLayer(added).size(), 2200u);
    EXPECT_EQ(setBits(cache->visibleLayers), Ids({added}));
    // A removed layer is not a hidden one: nothing is reported for deselection.
    EXPECT_EQ(taken(), std::vector<Emission>({{{}, std::nullopt}}));
}

TEST_F(LayerCacheTest, ClosingClearsEverythingSilently)
{
    cache->onProjectOpened();
    taken();
    cache->setRootNodesVisible(false);
    // Discards the emission caused by hiding r, so the next check sees only what closing does.
    taken();
    cache->onProjectClosed();
    EXPECT_TRUE(taken().empty());
    EXPECT_TRUE(cache->visibleFixtures.none());
    EXPECT_TRUE(cache->visibleLayers.none());
    // Closing clears the bits but keeps both sets at full length, while the tables of the layers
    // are dropped. The root node switch survives as well.
    EXPECT_EQ(cache->visibleFixtures.size(), 2200u);
    EXPECT_EQ(cache->visibleLayers.size(), 999u);
    EXPECT_EQ(cache->getFixturesOnLayer(shown).size(), 0u);
    EXPECT_FALSE(cache->rootNodesVisible());
}

} // namespace LayerCacheTestCases
