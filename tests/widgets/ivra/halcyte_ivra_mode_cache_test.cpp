/*
 * Checks HalcyteIvraModeCache, which holds seam, module and panel records per fixture and answers
 * lookups by id, grid place, edge and neighbour. Apart from the instance test, the tests store
 * fixtures with their items first and then call onProjectOpened, which fills the cache from what
 * is stored. Later edits of the items are committed first and then handed over through
 * onIvraItemsArrayChange. Expected ids are computed from the fixture id, because seams, modules
 * and panels each have their own id range.
 */
#include "ivra_item_database.h"

#include <widgets/ivra/halcyte_ivra_mode_cache.h>

#include <gtest/gtest.h>

#include <vector>

namespace IvraModeCacheTestCases {

using Edge = Halcyte::IvraEdges;
using Mode = Halcyte::IvraModes;

// The cache is a plain member, made afresh with the fixture object of each test, so no records
// carry over from one test to the next.
class HalcyteIvraModeCacheTest : public IvraItemDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(IvraItemDatabaseTest::SetUp());
        layer = addLayer();
        twoByOne = addGridTemplate(2, 1);
    }

    HalcyteIvraModeCache cache;
    unsigned int layer = 0;
    // Two modules across and one down: the smallest grid with a seam between modules, the vertical
    // one at x = 1, while the other six lie on the panel edge.
    unsigned int twoByOne = 0;
};

// The numbering of a fixture two modules across and one down, the
// neighbours, the item at a grid place and the fixture of an id, as one
// table over the same fixture.
TEST_F(HalcyteIvraModeCacheTest, NumbersAndNeighboursFollowTheModuleGrid)
{
    unsigned int const f = addItemFixture(twoByOne, layer);
    cache.onProjectOpened();
    // A fixture has 1024 seam ids from 0 and 256 module ids from 2252800; panels start at 2816000.
    // As 2200 * 1024 = 2252800 and 2252800 + 2200 * 256 = 2816000, the ranges of fixtures 0 to
    // 2199 meet without overlapping, so an id alone tells its kind. Fixture 3 has seams from 3072,
    // modules from 2253568 and panel 2816003.
    int const s = int(f) * 1024;
    int const m = 2252800 + int(f) * 256;

    std::vector<HalcyteIvraModeCache::Seam> const& seams = cache.getIvraSeams(f);
    // Fatal on a mismatch, because the loop below indexes expected by the size of seams.
    ASSERT_EQ(seams.size(), 7u);
    struct SeamCase {
        int id;
        bool vertical;
        int x;
        int y;
        int index;
        bool edge;
    };
    // The (2 + 1) * 1 vertical seams come first, then the 2 * (1 + 1) horizontal ones. Horizontal
    // ids run down each column while index runs along each row: the seam at (1, 0) has id 3 + 1 *
    // 2 + 0 = 5 but index 0 * 2 + 1 = 1.
    SeamCase const expected[] = {{s + 0, true, 0, 0, 0, true},  {s + 1, true, 1, 0, 1, false},
                                 {s + 2, true, 2, 0, 2, true},  {s + 3, false, 0, 0, 0, true},
                                 {s + 4, false, 0, 1, 2, true}, {s + 5, false, 1, 0, 1, true},
                                 {s + 6, false, 1, 1, 3, true}};
    for (std::size_t i = 0; i < seams.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seams[i].id, expected[i].id);
        EXPECT_EQ(seams[i].vertical, expected[i].vertical);
        EXPECT_EQ(seams[i].x, expected[i].x);
        EXPECT_EQ(seams[i].y, expected[i].y);
        EXPECT_EQ(seams[i].index, expected[i].index);
        EXPECT_EQ(seams[i].onPanelEdge, expected[i].edge);
        EXPECT_TRUE(seams[i].enabled);
    }
    ASSERT_EQ(cache.getIvraModules(f).size(), 2u);
    EXPECT_EQ(cache.getIvraModules(f)[1].id, m + 1);
    EXPECT_EQ(cache.getIvraModules(f)[1].index, 1);
    EXPECT_EQ(cache.getIvraPanel(f).id, 2816000 + int(f));
    EXPECT_EQ(cache.getIvraGeometry(f).modulesAcross, 2);
    EXPECT_EQ(cache.getIvraGeometry(f).modulesDown, 1);

    struct NextCase {
        char const* name;
        int dx;
        int dy;
        int from;
        Halcyte::IvraModeFlags mode;
        bool switchOrientation;
        int expected;
    };
    // The step is counted from the grid place of the start item, and the switch looks up the other
    // orientation at the resulting place: horizontal s + 3 at (0, 0) moved by (1, 0) gives the
    // vertical seam at (1, 0), s + 1. Leaving the grid gives -1. Panel mode answers 0 and not a
    // panel id.
    NextCase const next[] = {
        {"vertical right", 1, 0, s + 0, Mode::VerticalSeams, false, s + 1},
        {"vertical to horizontal", 0, 0, s + 1, Mode::AllSeams, true, s + 5},
        {"horizontal down", 0, 1, s + 3, Mode::HorizontalSeams, false, s + 4},
        {"horizontal to vertical", 1, 0, s + 3, Mode::AllSeams, true, s + 1},
        {"past the right edge", 1, 0, s + 2, Mode::VerticalSeams, false, -1},
        {"above the top", 0, -1, s + 0, Mode::VerticalSeams, false, -1},
        {"module right", 1, 0, m, Mode::Modules, false, m + 1},
        {"module past the edge", 2, 0, m, Mode::Modules, false, -1},
        {"module below", 0, 1, m, Mode::Modules, false, -1},
        {"panel", 1, 0, 2816000 + int(f), Mode::Panels, false, 0},
    };
    for (NextCase const& c : next) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cache.getNextItem(c.dx, c.dy, f, c.from, c.mode, c.switchOrientation), c.expected);
    }

    // The flag chooses between vertical and horizontal seams at the same kind of grid place;
    // horizontal (1, 1) is 3 + 1 * 2 + 1 = 6. In panel mode the answer is 1, again not an id from
    // the panel range.
    EXPECT_EQ(cache.convertIndexToItem(f, 1, 0, true, Mode::AllSeams), s + 1);
    EXPECT_EQ(cache.convertIndexToItem(f, 1, 1, false, Mode::AllSeams), s + 6);
    EXPECT_EQ(cache.convertIndexToItem(f, 1, 0, false, Mode::Modules), m + 1);
    EXPECT_EQ(cache.convertIndexToItem(f, 1, 0, true, Mode::Panels), 1);
    for (int id : {s + 6, m + 1, 2816000 + int(f)})
        EXPECT_EQ(HalcyteIvraModeCache::getFixtureId(id), int(f)) << id;
    // A given mode overrides the detection by range, so a seam id is decoded as if it were a
    // module id. For fixture 1 that is (1030 - 2252800) / 256 = -8795, so the mode must match the
    // kind of id.
    EXPECT_EQ(HalcyteIvraModeCache::getFixtureId(s + 6, Mode::Modules), (s + 6 - 2252800) / 256);
    EXPECT_EQ(cache.getSeam(s + 5).x, 1);
    EXPECT_EQ(cache.getModule(m + 1).x, 1);
}

// A fixture without cached geometry: default records, and no neighbour
// rather than a division by its zero rows.
TEST_F(HalcyteIvraModeCacheTest, UncachedFixturesAnswerDefaultsAndNoNeighbour)
{
    // This fixture has stored items like the other one, yet its root node class keeps it out of
    // the cache. The second fixture shows that opening did fill the cache.
    unsigned int const root = addItemFixture(addGridTemplate(2, 1, FixtureClass::RootNode, {0x0303, 1, 1}), layer);
    unsigned int const f = addItemFixture(twoByOne, layer);
    cache.onProjectOpened();
    EXPECT_TRUE(cache.contains(f));
    EXPECT_FALSE(cache.contains(root));
    EXPECT_TRUE(cache.getIvraSeams(root).empty());
    // An unknown seam yields a reference to a default record that is enabled and visible, so the
    // flags alone do not tell whether a seam exists.
    HalcyteIvraModeCache::Seam const& fallback = cache.getSeam(int(root) * 1024 + 1);
    EXPECT_EQ(fallback.id, 0);
    EXPECT_TRUE(fallback.enabled);
    EXPECT_TRUE(fallback.visible);
    EXPECT_FALSE(fallback.selected);
    EXPECT_EQ(cache.getModule(2252800 + int(root) * 256).id, 0);
    // The step is zero, so the -1 comes from the missing geometry and not from walking off the
    // grid.
    EXPECT_EQ(cache.getNextItem(0, 0, root, int(root) * 1024, Mode::AllSeams, false), -1);
    EXPECT_EQ(cache.getNextItem(0, 0, root, 2252800 + int(root) * 256, Mode::Modules, false), -1);
    EXPECT_EQ(cache.getNextItem(0, 0, root, 2816000 + int(root), Mode::Panels, false), -1);
}

TEST_F(HalcyteIvraModeCacheTest, EdgeSeamsAreListedInStoredOrder)
{
    unsigned int const f = addItemFixture(addGridTemplate(2, 2, FixtureClass::Fixture, {0x0404, 1, 1}), layer);
    cache.onProjectOpened();
    int const s = int(f) * 1024;
    // 2 x 2: vertical seams 0..5 (x = n / 2, y = n % 2), horizontal 6..11 (x = m / 3, y = m % 3).
    struct Case {
        Edge edge;
        std::vector<int> ids;
    };
    // The last row line is y = 2, reached at m = 2 and m = 5, which gives ids 6 + 2 = 8 and 6 + 5
    // = 11. Seams along a row line are therefore 3 ids apart, while those along a column line are
    // consecutive.
    Case const cases[] = {{Edge::FirstColumnLine, {s + 0, s + 1}},
                          {Edge::LastColumnLine, {s + 4, s + 5}},
                          {Edge::FirstRowLine, {s + 6, s + 9}},
                          {Edge::LastRowLine, {s + 8, s + 11}}};
    for (Case const& c : cases) {
        SCOPED_TRACE(int(c.edge));
        std::vector<int> ids;
        cache.convertEdgeToSeamIds(ids, f, c.edge);
        EXPECT_EQ(ids, c.ids);
    }
    HalcyteIvraModeCache::IvraGeometry const& geometry = cache.getIvraGeometry(f);
    // Vertical n = 2 is (1, 0), on the middle line; horizontal m = 5 is (1, 2), on the bottom
    // line.
    EXPECT_EQ(int(HalcyteIvraModeCache::convertSeamToEdge(geometry, cache.getSeam(s + 2))), int(Edge::Interior));
    EXPECT_EQ(int(HalcyteIvraModeCache::convertSeamToEdge(geometry, cache.getSeam(s + 11))), int(Edge::LastRowLine));
    std::vector<int> none;
    cache.convertEdgeToSeamIds(none, 2199, Edge::FirstRowLine);
    EXPECT_TRUE(none.empty());
}

// The seam continuing across to the panel on the right, none without a
// neighbour on that edge or without adjacency, and the last listed
// neighbour when only it has a matching seam.
TEST_F(HalcyteIvraModeCacheTest, AdjacentSeamContinuesAcrossThePanelEdge)
{
    unsigned int const left = addItemFixture(twoByOne, layer);
    unsigned int const right = addItemFixture(twoByOne, layer, QPointF(20, 0));
    unsigned int const far = addItemFixture(twoByOne, layer, QPointF(40, 0));
    cache.onProjectOpened();
    int const s = int(left) * 1024;
    EXPECT_EQ(cache.getAdjacentSeam(s + 2), std::make_pair(-1, -1));

    // Neighbour 2199 is listed before right on the same edge but has no seams to match, so the
    // search must go on past it. Records work in one direction: right needs its own record for the
    // way back, and far has none. They are stored after the cache was opened and the test passes
    // it no change, yet the next lookup follows them.
    setAdjacency({{left, 2199, int(Edge::LastColumnLine)}, {left, right, int(Edge::LastColumnLine)},
                  {right, left, int(Edge::FirstColumnLine)}, {right, far, int(Edge::LastColumnLine)}});
    EXPECT_EQ(cache.getAdjacentSeam(s + 2), std::make_pair(int(right), int(right) * 1024 + 0));
    EXPECT_EQ(cache.getAdjacentSeam(int(right) * 1024), std::make_pair(int(left), s + 2));
    // The first column line of left has no neighbour record, and s + 1 is not on a panel edge at
    // all.
    EXPECT_EQ(cache.getAdjacentSeam(s + 0), std::make_pair(-1, -1));
    EXPECT_EQ(cache.getAdjacentSeam(s + 1), std::make_pair(-1, -1));
    EXPECT_EQ(cache.getAdjacentSeam(int(far) * 1024 + 2), std::make_pair(-1, -1));
}

// Adding again keeps the geometry; a change copies the flags only (the
// enabled flags too, which adding had set); a new type rebuilds; removing
// forgets; closing empties.
TEST_F(HalcyteIvraModeCacheTest, FollowsTheItemsArray)
{
    unsigned int const f = addItemFixture(twoByOne, layer);
    // Stored as disabled before the cache opens, to show that adding the fixture does not take
    // this flag over.
    changeItems(f, [](IvraItems& items) { items.seams()[1].enabled = false; });
    cache.onProjectOpened();
    EXPECT_TRUE(cache.getIvraSeams(f)[1].enabled);
    cache.addFixture(f);
    EXPECT_EQ(cache.getIvraSeams(f).size(), 7u);

    // Seam 3 gets a false x along with its flag to prove that grid places stay as built. Seam 1 is
    // not touched by this edit, but its stored false now replaces the true set on adding.
    cache.onIvraItemsArrayChange(changeItems(f, [](IvraItems& items) {
        items.seams()[2].selected = true;
        items.seams()[3].visible = false;
        items.seams()[3].x = 40;
        items.modules()[1].highlighted = true;
        items.panel().selected = true;
    }));
    std::vector<HalcyteIvraModeCache::Seam> const& seams = cache.getIvraSeams(f);
    EXPECT_TRUE(seams[2].selected);
    EXPECT_FALSE(seams[3].visible);
    EXPECT_EQ(seams[3].x, 0);
    EXPECT_FALSE(seams[1].enabled);
    EXPECT_TRUE(cache.getIvraModules(f)[1].highlighted);
    EXPECT_TRUE(cache.getIvraPanel(f).selected);

    unsigned int const threeByOne = addGridTemplate(3, 1, FixtureClass::Fixture, {0x0505, 1, 1});
    // The template changes before the items are replaced, so both name the new grid when the cache
    // hears of it. Three across gives (3 + 1) * 1 + 3 * 2 = 10 seams, and the fresh items no
    // longer have the panel selected.
    changeFixtureTemplate(f, threeByOne);
    cache.onIvraItemsArrayChange(changeItems(f, [&](IvraItems& items) { items = IvraItems(f, threeByOne); }));
    EXPECT_EQ(cache.getIvraGeometry(f).modulesAcross, 3);
    EXPECT_EQ(cache.getIvraSeams(f).size(), 10u);
    EXPECT_FALSE(cache.getIvraPanel(f).selected);

    // The old side of the change has to be fetched before the removal. itemsChange reads the
    // current side itself, so it must run after the edit.
    Archive::PointerBase const before = Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, f, Archive::CurrentDatabase);
    edit([&] {
        Archive::removeObject(Halcyte::IVRA_ITEMS_ARRAY_ID,
                              Archive::ConstObjectPtr<Archive::ObjectBase>(Archive::getFromContext(
                                  Halcyte::IVRA_ITEMS_ARRAY_ID, f, Archive::CurrentDatabase)),
                              Archive::CurrentDatabase);
    });
    cache.onIvraItemsArrayChange(itemsChange(f, before));
    EXPECT_FALSE(cache.contains(f));

    unsigned int const other = addItemFixture(twoByOne, layer);
    // An empty old side makes this change an insertion.
    cache.onIvraItemsArrayChange(itemsChange(other, Archive::PointerBase()));
    EXPECT_TRUE(cache.contains(other));
    cache.onProjectClosed();
    EXPECT_FALSE(cache.contains(other));
}

TEST_F(HalcyteIvraModeCacheTest, InstanceIsInstalledAndCleanedUp)
{
    // The first call creates and installs the shared cache, and the second returns the same
    // object. Cleanup uninstalls it, so it does not stay behind for later tests.
    HalcyteIvraModeCache* const made = HalcyteIvraModeCache::instance();
    EXPECT_EQ(IvraModeCache::get(), made);
    EXPECT_EQ(HalcyteIvraModeCache::instance(), made);
    HalcyteIvraModeCache::cleanup();
    EXPECT_EQ(IvraModeCache::get(), nullptr);
}

} // namespace IvraModeCacheTestCases
