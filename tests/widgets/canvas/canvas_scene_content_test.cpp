/*
 * Runs a canvas scene over a project held in an archive and checks what it makes of fixtures,
 * layers, links, groups and panels. Objects stored before open() are loaded with the project.
 * Later changes are stored with edit() and then handed to the scene by the test itself, as a
 * signal that pairs ids with the objects stored earlier. The outcome is read through d(), the
 * scene's private part, which holds items, lines, orphaned fixtures, lock bits and the state. The
 * last tests send Qt mouse, wheel and key events straight to the scene, with no view in between.
 */
#include "canvas_scene_fixture.h"

#include <widgets/canvas/scene/canvas_group.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/device_parameters/parameter.h>

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>

namespace CanvasSceneContentTestCases {

using CanvasSceneFixture::CanvasSceneTest;

// Puts the device number above the low 16 bits and leaves those zero, so address(1) is 0x10000.
// The panel tests give a fixture and a panel the same address to pair them.
constexpr NodeAddress address(unsigned int device)
{
    return NodeAddress(device) << 16;
}

// The (source, port, target) of every line.
std::set<std::tuple<unsigned int, int, unsigned int>> linesOf(CanvasScenePrivate& d)
{
    // A set makes the comparison independent of the order in which the scene holds its lines. Two
    // lines with the same source, port and target would count once.
    std::set<std::tuple<unsigned int, int, unsigned int>> out;
    for (CanvasLines::Line const& line : d.links().lines())
        out.insert({line.source, line.port, line.target});
    return out;
}

// The line from f[0] to f[2] points to a fixture made later, the other two to fixtures made
// earlier. Whichever way the scene walks the fixtures while opening, it meets a link whose target
// has no item yet.
TEST_F(CanvasSceneTest, OpensLinesInAnyFixtureOrder)
{
    std::vector<unsigned int> f;
    for (int i = 0; i < 4; ++i)
        f.push_back(addFixture(panelTemplate, layer, QPointF(50 * i, 0)));
    // Links run against the id order as well as with it.
    link(f[3], 255, f[1]);
    link(f[1], 255, f[0]);
    link(f[0], 255, f[2]);
    open();
    EXPECT_EQ(linesOf(d()), (std::set<std::tuple<unsigned int, int, unsigned int>>{
                                {f[3], 255, f[1]}, {f[1], 255, f[0]}, {f[0], 255, f[2]}}));
    // The parent matters because an item whose layer is absent is kept outside the scene, as the
    // late layer test below shows.
    for (unsigned int id : f) {
        ASSERT_NE(item(id), nullptr);
        EXPECT_EQ(item(id)->parentItem(), d().layerItem(layer)) << "under its layer";
    }
    CanvasLines::Line const& line = *d().links().line(f[1], 255);
    // The link points are in the item's own coordinates while a line is kept in scene coordinates,
    // so both ends are mapped before they are compared.
    EXPECT_EQ(line.start, item(f[1])->mapToScene(item(f[1])->getLinkOutPoint(255)));
    EXPECT_EQ(line.end, item(f[0])->mapToScene(item(f[0])->getLinkInPoint()));
}

// A link in a change may name a fixture whose item the same change has yet to create. Nothing may
// be left waiting in pending() once the change has been taken in.
TEST_F(CanvasSceneTest, LinksWithinOneChangeAndRelinking)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    open();
    // Two new fixtures linked to each other and the old one relinked to the
    // second of them, all in one change.
    unsigned int b = 0, c = 0;
    // Taken before the edit, because the signal pairs each id with the object it replaces.
    Archive::PointerBase const oldA = storedObject(Halcyte::FIXTURE_ARRAY_ID, a);
    edit([&] {
        // Adds a fixture within the running edit. The id starts as 0xFFFFFFFF, the value that
        // elsewhere in these tests means no link, and has to hold the real id after addObject,
        // since the links below are made with what is returned.
        auto place = [&](QPointF const& at) {
            unsigned int id = 0xFFFFFFFF;
            auto* fixture = new Fixture(panelTemplate);
            fixture->setPosition(at);
            fixture->setLayerId(layer);
            Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, id, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                               Archive::CurrentDatabase);
            return id;
        };
        // c comes first, so the fixture that holds the link is added before the one it points at.
        c = place(QPointF(100, 0));
        b = place(QPointF(50, 0));
        modFixture(c)->setNextId(b, 255);
        // With c to b above, three links are asked for: a by port 2 to b, a by port 255 to c, and
        // c to b. As b takes one line in, two lines remain.
        modFixture(a)->setNextId(b, 2);
        modFixture(a)->setNextId(c, 255);
    });
    // The cache is told of the project once more after the edit and before the scene makes items
    // for b and c.
    GeometryCache::get()->onProjectOpened();
    // A null pointer beside an id says that nothing was stored there before, so b and c count as
    // added while a counts as changed.
    Archive::ArrayChange<Fixture> const change(arraySignal(
        Halcyte::FIXTURE_ARRAY_ID, {{a, oldA}, {b, Archive::PointerBase()}, {c, Archive::PointerBase()}}));
    scene->onFixtureArrayChange(change);
    // c->b and a:2->b both end at b; the one added last holds it.
    auto const lines = linesOf(d());
    // Only this line is checked by name. Of the two that compete for b the test does not say which
    // has won, so the rest is checked by number.
    EXPECT_TRUE(lines.count({a, 255, c}));
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_TRUE(d().links().pending().empty());

    // Relinking a's port to b replaces its line; the line into b from the
    // other port goes, since b takes one line in.
    Archive::PointerBase const before = storedObject(Halcyte::FIXTURE_ARRAY_ID, a);
    edit([&] {
        // 0xFFFFFFFF as the next id clears the link of that port. After this edit a's port 255 to
        // b is the only link of the three fixtures.
        modFixture(a)->setNextId(0xFFFFFFFF, 2);
        modFixture(a)->setNextId(b, 255);
        modFixture(c)->setNextId(0xFFFFFFFF, 255);
    });
    Archive::PointerBase const beforeC = storedObject(Halcyte::FIXTURE_ARRAY_ID, c);
    scene->onFixtureArrayChange(
        Archive::ArrayChange<Fixture>(arraySignal(Halcyte::FIXTURE_ARRAY_ID, {{a, before}, {c, beforeC}})));
    // The old line from a's port 255 to c has to be gone too, since a port carries one line.
    EXPECT_EQ(linesOf(d()), (std::set<std::tuple<unsigned int, int, unsigned int>>{{a, 255, b}}));
}

// Fixtures may be announced before the layer they lie on. Their items are made all the same, but
// wait in orphanFixtureItems() outside the scene until the layer's change arrives and the layer's
// item takes them as children.
TEST_F(CanvasSceneTest, ALateLayerAdoptsItsFixturesInOrder)
{
    open();
    unsigned int const late = addLayer();
    Archive::PointerBase const layerObject = storedObject(Halcyte::LAYER_ARRAY_ID, late);
    // Both fixtures go into the archive only. The scene hears of them, and of their layer, through
    // the calls below.
    unsigned int const first = addFixture(panelTemplate, late, QPointF(0, 0));
    unsigned int const second = addFixture(panelTemplate, late, QPointF(50, 0));
    // The fixtures' change reaches the scene before the layer's.
    scene->onFixtureArrayChange(Archive::ArrayChange<Fixture>(arraySignal(
        Halcyte::FIXTURE_ARRAY_ID, {{second, Archive::PointerBase()}, {first, Archive::PointerBase()}})));
    // The orphans are kept by layer id, so the two fixtures share one entry.
    ASSERT_EQ(d().orphanFixtureItems().count(late), 1u);
    EXPECT_EQ(item(first)->scene(), nullptr) << "not drawn before its layer";

    // Arrival order: the change lists ids in ascending order.
    scene->onLayerArrayChange(arraySignal(Halcyte::LAYER_ARRAY_ID, {{late, Archive::PointerBase()}}));
    static_cast<void>(layerObject);
    CanvasLayer* const layerItem = d().layerItem(late);
    ASSERT_NE(layerItem, nullptr);
    // Qt returns children in stacking order, and siblings of equal z value keep the order in which
    // they were added. The indexes therefore show who was adopted first: `first`, although the
    // signal named `second` before it.
    QList<QGraphicsItem*> const children = layerItem->childItems();
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0], item(first));
    EXPECT_EQ(children[1], item(second));
    EXPECT_TRUE(d().orphanFixtureItems().empty());
    EXPECT_EQ(item(first)->scene(), scene);
}

// Deleting a QGraphicsItem deletes its children with it, so the fixtures' items have to be taken
// out of the layer's item before it goes. They are orphans again until the fixtures' own change
// says what becomes of them.
TEST_F(CanvasSceneTest, ALayerRemovedBeforeItsFixturesLeavesNothingDangling)
{
    unsigned int const other = addLayer();
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelTemplate, layer, QPointF(50, 0));
    unsigned int const c = addFixture(panelTemplate, other, QPointF(100, 0));
    link(a, 255, b);
    open();
    Archive::PointerBase const layerObject = storedObject(Halcyte::LAYER_ARRAY_ID, layer);
    auto set = std::make_shared<Archive::ArrayObjectChangeSet>();
    // The layer itself stays in the archive and only the signal says that it is gone: a null new
    // object, followed by the old one.
    set->insert(Archive::ArrayObjectChange{layer, Archive::PointerBase(), layerObject});
    scene->onLayerArrayChange(Archive::ArrayChangeSignal(0, Halcyte::LAYER_ARRAY_ID, set));
    EXPECT_EQ(d().layerItem(layer), nullptr);
    ASSERT_NE(item(a), nullptr) << "the items outlive their layer's item";
    EXPECT_EQ(item(a)->scene(), nullptr);
    // a and b wait under the removed layer's id. c lies on the other layer and is not touched.
    EXPECT_EQ(d().orphanFixtureItems().at(layer).size(), 2u);

    // One moves to the other layer, the other goes; nothing keeps them.
    Archive::PointerBase const beforeA = storedObject(Halcyte::FIXTURE_ARRAY_ID, a);
    Archive::PointerBase const beforeB = storedObject(Halcyte::FIXTURE_ARRAY_ID, b);
    // a gets a new layer and loses its link, and b leaves the archive. Both entries under the lost
    // layer have to go, and the line from a to b with them.
    edit([&] {
        modFixture(a)->setLayerId(other);
        modFixture(a)->setNextId(0xFFFFFFFF, 255);
        Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, Archive::ConstObjectPtr<Fixture>(beforeB),
                              Archive::CurrentDatabase);
    });
    scene->onFixtureArrayChange(
        Archive::ArrayChange<Fixture>(arraySignal(Halcyte::FIXTURE_ARRAY_ID, {{a, beforeA}, {b, beforeB}})));
    EXPECT_EQ(item(b), nullptr);
    EXPECT_TRUE(d().orphanFixtureItems().empty());
    EXPECT_EQ(item(a)->parentItem(), d().layerItem(other));
    EXPECT_EQ(item(c)->parentItem(), d().layerItem(other));
    EXPECT_EQ(d().links().count(), 0u);
    // Closing has to drop a's item as well, after it has been orphaned and then adopted by another
    // layer.
    scene->onProjectClosed();
    EXPECT_EQ(item(a), nullptr);
}

// One change removes a fixture and adds another that links to it. A line made for that link would
// end at a deleted item, and a link kept in pending() would wait for a fixture that no longer
// exists, so neither may remain.
TEST_F(CanvasSceneTest, AFixtureRemovedInTheChangeThatLinksToItLeavesNoLine)
{
    unsigned int const old = addFixture(panelTemplate, layer, QPointF(0, 0));
    open();
    Archive::PointerBase const before = storedObject(Halcyte::FIXTURE_ARRAY_ID, old);
    unsigned int added = 0xFFFFFFFF;
    edit([&] {
        auto* fixture = new Fixture(panelTemplate);
        fixture->setLayerId(layer);
        // The link is stored while its target still exists; the target is removed later in the
        // same edit.
        fixture->setNextId(old, 255);
        Archive::addObject(Halcyte::FIXTURE_ARRAY_ID, added, Archive::ObjectPtr<Archive::ObjectBase>(fixture),
                           Archive::CurrentDatabase);
        Archive::removeObject(Halcyte::FIXTURE_ARRAY_ID, Archive::ConstObjectPtr<Fixture>(before),
                              Archive::CurrentDatabase);
    });
    GeometryCache::get()->onProjectOpened();
    // For `old` there is an earlier object and none now, for `added` the reverse, so the scene
    // reads one removal and one addition from the same signal.
    scene->onFixtureArrayChange(Archive::ArrayChange<Fixture>(
        arraySignal(Halcyte::FIXTURE_ARRAY_ID, {{old, before}, {added, Archive::PointerBase()}})));
    EXPECT_EQ(item(old), nullptr);
    ASSERT_NE(item(added), nullptr);
    EXPECT_EQ(d().links().count(), 0u);
    EXPECT_TRUE(d().links().pending().empty());
}

// The scene keeps items in tables of fixed size. An object with an id past their end has to be
// ignored, because an entry written for it would lie outside the table.
TEST_F(CanvasSceneTest, IdsBeyondTheTablesGetNoItem)
{
    open();
    // These objects never enter the archive. They are built here so that they can carry the ids
    // 2200 and 200, and the change is filled by hand because there is nothing stored to make a
    // signal from.
    auto fixture = new Fixture(panelTemplate);
    fixture->setLayerId(layer);
    fixture->setObjectId(2200);
    Archive::ConstObjectPtr<Fixture> const damaged{Archive::PointerBase(fixture)};
    auto group = new Group;
    group->setObjectId(200);
    Archive::ConstObjectPtr<Group> const damagedGroup{Archive::PointerBase(group)};
    Archive::ArrayChange<Fixture> change;
    change.added.push_back(damaged);
    scene->onFixtureArrayChange(change);
    d().addGroup(damagedGroup);
    // The lookup has to cope with an id out of range as well and answer null.
    EXPECT_EQ(item(2200), nullptr);
    EXPECT_TRUE(d().groupItems().empty());
}

// One scene serves three checks in turn: a panel's severity showing on its fixture, the flags that
// come and go with the configuration, and the locks of fixtures and groups.
TEST_F(CanvasSceneTest, PanelAndLockFlags)
{
    unsigned int const f = addFixture(panelTemplate, layer, QPointF(0, 0), address(1));
    unsigned int const g1 = addFixture(panelTemplate, layer, QPointF(50, 0));
    unsigned int const g2 = addFixture(panelTemplate, layer, QPointF(100, 0));
    unsigned int const panel = addPanel(address(1));
    unsigned int const group = addGroup({g1, g2});
    // Locked before open(), so this lock is loaded with the project and not reported by a change.
    edit([&] { modFixture(g1)->setLocked(true); });
    open();
    engine.panelTopology->onProjectOpened();

    std::map<unsigned int, SeverityLevel> severities{{panel, SeverityLevel::Warning}};
    // The map is read by reference, so a severity written later shows at the next query. An id
    // without an entry gets one with the enum's zero value.
    d().panelStates().setSeveritySource([&severities](unsigned int id) { return severities[id]; });
    struct Case {
        SeverityLevel severity;
        bool warning;
        bool error;
    };
    // Each case starts from the flags the one before it left. Error has to clear Warning and
    // Information has to clear Error, so code that merely sets flags would fail here.
    for (Case const& c : {Case{SeverityLevel::Warning, true, false}, Case{SeverityLevel::Error, false, true},
                          Case{SeverityLevel::Information, false, false}}) {
        SCOPED_TRACE(int(c.severity));
        severities[panel] = c.severity;
        // Called by hand, as writing to the map tells nobody that the severity has changed.
        d().panelStates().updateErrorState(*stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, f), item(f));
        EXPECT_EQ(item(f)->has(CanvasFixture::Warning), c.warning);
        EXPECT_EQ(item(f)->has(CanvasFixture::Error), c.error);
    }

    // Configured on the panel, then no longer.
    ConfiguredFixtures::FixtureData data;
    data.panelId = panel;
    ConfiguredFixtures::FixtureMap const none;
    ConfiguredFixtures::FixtureMap const one{{f, data}};
    // The loop ended on Information, so the item has no Error flag now. As updateErrorState is not
    // called here again, the flag found below has to come from the configuration change.
    severities[panel] = SeverityLevel::Error;
    // The pair holds the map before the change and the map after it: from none to one means that f
    // has just been configured.
    scene->onConfiguredFixturesChange({none, one}, {});
    EXPECT_TRUE(item(f)->has(CanvasFixture::Configured));
    EXPECT_TRUE(item(f)->has(CanvasFixture::Error)) << "the panel's state comes with the configuration";
    EXPECT_FALSE(item(f)->has(CanvasFixture::Beacon)) << "the panel holds no beacon value";
    // Set by hand, since this panel would not raise it, to show that losing the configuration
    // takes it away.
    item(f)->set(CanvasFixture::Beacon);
    scene->onConfiguredFixturesChange({one, none}, {});
    // The result is nonzero if even one of the four flags is left.
    EXPECT_FALSE(item(f)->flags() & (CanvasFixture::Configured | CanvasFixture::Beacon | CanvasFixture::Warning |
                                     CanvasFixture::Error));

    // Locks: the fixture's own and its group's.
    EXPECT_TRUE(d().lockedFixtures().test(g1));
    // The two kinds of lock are kept in separate tables. g1's own lock does not show among the
    // group locks, and the group's lock will mark both of its members there.
    EXPECT_FALSE(d().groupLockedFixtures().any());
    Archive::PointerBase const before = storedObject(Halcyte::GROUP_ARRAY_ID, group);
    edit([&] { Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))->setLocked(true); });
    scene->onGroupArrayChange(arraySignal(Halcyte::GROUP_ARRAY_ID, {{group, before}}));
    EXPECT_TRUE(d().groupLockedFixtures().test(g1));
    EXPECT_TRUE(d().groupLockedFixtures().test(g2));
    // g2 has no lock of its own, so a selection that counts as locked can owe it only to the
    // group.
    HalcyteSelectionManager::get()->selectFixture(g2, SelectionManager::Flags(5));
    // The lambda is called on the spot. It copies the manager's current fixture selection into a
    // change set, as the scene is told of the selection by hand here.
    scene->handleSelectionChange(IdChangeSet(), [&] {
        IdChangeSet selected;
        selected.modIds(Halcyte::FIXTURE_ARRAY_ID) = HalcyteSelectionManager::get()->getSelection(Halcyte::FIXTURE_ARRAY_ID);
        return selected;
    }());
    EXPECT_TRUE(d().isSelectionLocked());
    Archive::PointerBase const locked = storedObject(Halcyte::GROUP_ARRAY_ID, group);
    edit([&] { Archive::removeObject(Halcyte::GROUP_ARRAY_ID, Archive::ConstObjectPtr<Group>(locked), Archive::CurrentDatabase); });
    // Removing the group has to clear the bits of both members. The selection must then count as
    // unlocked, although no selection change is reported.
    scene->onGroupArrayChange(arraySignal(Halcyte::GROUP_ARRAY_ID, {{group, locked}}));
    EXPECT_FALSE(d().groupLockedFixtures().any());
    EXPECT_FALSE(d().isSelectionLocked());
}

// A group's lock and highlight are kept per fixture, as a bit and a flag. When members change they
// have to be taken from those that left and given to those that joined, even if the group's own
// lock and selection are as before.
TEST_F(CanvasSceneTest, GroupLockAndHighlightFollowTheMembersThatComeAndGo)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelTemplate, layer, QPointF(50, 0));
    unsigned int const c = addFixture(panelTemplate, layer, QPointF(100, 0));
    unsigned int const group = addGroup({a, b});
    unsigned int const other = addGroup({});
    open();
    // Snapshot, edit and report come in this order. The signal carries the group as it was, and
    // without that nothing in it would tell which members have left.
    auto changeGroup = [&](std::function<void(Group&)> const& change) {
        Archive::PointerBase const before = storedObject(Halcyte::GROUP_ARRAY_ID, group);
        edit([&] { change(*Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))); });
        scene->onGroupArrayChange(arraySignal(Halcyte::GROUP_ARRAY_ID, {{group, before}}));
    };
    changeGroup([](Group& g) { g.setLocked(true); });
    HalcyteSelectionManager::get()->selectGroup(group, SelectionManager::Flags(5));
    IdChangeSet selected;
    selected.modIds(Halcyte::GROUP_ARRAY_ID) = HalcyteSelectionManager::get()->getSelection(Halcyte::GROUP_ARRAY_ID);
    scene->handleSelectionChange(IdChangeSet(), selected);
    // b has to carry the highlight now, or its absence after the change would prove nothing.
    ASSERT_TRUE(item(b)->has(CanvasFixture::GroupSelected));

    // b leaves the locked, selected group and c joins it, the lock unchanged.
    changeGroup([&](Group& g) {
        g.removeFixture(b);
        g.addFixture(c);
    });
    // a has stayed and keeps its bit, while the same change takes it from b and gives it to c.
    EXPECT_TRUE(d().groupLockedFixtures().test(a));
    EXPECT_FALSE(d().groupLockedFixtures().test(b));
    EXPECT_TRUE(d().groupLockedFixtures().test(c));
    EXPECT_FALSE(item(b)->has(CanvasFixture::GroupSelected));
    EXPECT_TRUE(item(c)->has(CanvasFixture::GroupSelected));

    // The fixture's own group id: an unselected or missing group takes the
    // highlight away.
    for (unsigned int target : {other, 150u}) {
        SCOPED_TRACE(target);
        // Set again in each round, since the round before has already cleared it.
        item(c)->set(CanvasFixture::GroupSelected);
        // `other` is a stored group that is not selected, and 150 is an id without a group. Both
        // have to be treated alike.
        item(c)->setGroupId(target);
        EXPECT_FALSE(item(c)->has(CanvasFixture::GroupSelected));
        // Without the highlight the item has to lie at its own preferred height again.
        EXPECT_EQ(item(c)->zValue(), item(c)->preferredZValue());
    }
    // setGroupId alone brings the highlight back when the group is selected; no change is reported
    // for it.
    item(c)->setGroupId(group);
    EXPECT_TRUE(item(c)->has(CanvasFixture::GroupSelected));

    // A group item replaced by a group object without c leaves c unlocked.
    edit([&] { Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase))->removeFixture(c); });
    // The edit above was not reported, so the present group item still counts c as a member.
    // Replacing that item has to clear c's bit as well as set a's.
    d().addGroup(Archive::ConstObjectPtr<Group>(storedObject(Halcyte::GROUP_ARRAY_ID, group)));
    EXPECT_TRUE(d().groupLockedFixtures().test(a));
    EXPECT_FALSE(d().groupLockedFixtures().test(c));
}

// Adding a link on a port that already has a line replaces the line. The area to repaint has to
// cover both, or the old one would stay on the screen.
TEST_F(CanvasSceneTest, AReplacedLineIsRepaintedWhereItWas)
{
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelTemplate, layer, QPointF(500, 300));
    // c lies two fifths of the way from a to b, at 200 of 500 and 120 of 300. The new line is
    // therefore shorter along the same path, and its area alone would not cover the old one.
    unsigned int const c = addFixture(panelTemplate, layer, QPointF(200, 120));
    link(a, 255, b);
    open();
    // Copied before addLink, which replaces the line this pointer leads to.
    QRectF const old = d().links().line(a, 255)->extent();
    // Empties the area left over from opening, so that what is found below comes from addLink.
    d().links().invalidate();
    ASSERT_TRUE(d().links().dirtyRect().isNull());
    d().links().addLink(item(a), 255, item(c));
    EXPECT_TRUE(d().links().dirtyRect().contains(old)) << "the line to b vanished";
    EXPECT_TRUE(d().links().dirtyRect().contains(d().links().line(a, 255)->extent()));
}

// Links and groups show while their fixtures lie on shown layers: an edit
// of one fixture looks again at its own links and group only and keeps
// them right, a move to another group walks them all, and a group made or
// changed later, or a group of root nodes when those are hidden, follows
// its members at once.
TEST_F(CanvasSceneTest, LinksAndGroupsFollowTheShownLayers)
{
    unsigned int const hidden = addLayer();
    // Hidden before open(), so the first checks look at the scene as loaded.
    edit([&] {
        Archive::ObjectPtr<Layer>(Archive::getMod(Halcyte::LAYER_ARRAY_ID, hidden, Archive::CurrentDatabase))
            ->setVisible(false);
    });
    unsigned int const a = addFixture(panelTemplate, layer, QPointF(0, 0));
    unsigned int const b = addFixture(panelTemplate, hidden, QPointF(50, 0));
    unsigned int const c = addFixture(panelTemplate, layer, QPointF(100, 0));
    unsigned int const last = addFixture(panelTemplate, layer, QPointF(150, 0));
    unsigned int const e = addFixture(panelTemplate, hidden, QPointF(200, 0));
    unsigned int const root = addFixture(rootTemplate, layer, QPointF(0, 100));
    // a's link runs from the shown layer to the hidden one, while both ends of c's link lie on the
    // shown layer.
    link(a, 255, b);
    link(c, 255, last);
    // One group has only shown members, one has only a hidden one, and one consists of a root
    // node, which has a switch of its own.
    unsigned int const shownGroup = addGroup({a, c});
    unsigned int const hiddenGroup = addGroup({b});
    unsigned int const rootGroup = addGroup({root});
    open();
    auto groupShown = [&](unsigned int group) { return d().groupItems().at(group)->isVisible(); };
    auto lineShown = [&](unsigned int source) {
        // A missing line counts as not shown. Where the difference matters the test asks for the
        // line itself.
        CanvasLines::Line const* const line = d().links().line(source, 255);
        return line && line->visible;
    };
    // Snapshots all the ids first and reports them in one change. A fixture that is edited but not
    // listed would go unnoticed by the scene.
    auto editFixtures = [&](std::vector<unsigned int> const& ids, std::function<void()> const& change) {
        std::vector<std::pair<unsigned int, Archive::PointerBase>> before;
        for (unsigned int id : ids)
            before.emplace_back(id, storedObject(Halcyte::FIXTURE_ARRAY_ID, id));
        edit(change);
        scene->onFixtureArrayChange(Archive::ArrayChange<Fixture>(arraySignal(Halcyte::FIXTURE_ARRAY_ID, before)));
    };
    auto editGroup = [&](unsigned int group, std::function<void(Group&)> const& change) {
        Archive::PointerBase const before = storedObject(Halcyte::GROUP_ARRAY_ID, group);
        edit([&] {
            change(*Archive::ObjectPtr<Group>(Archive::getMod(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase)));
        });
        scene->onGroupArrayChange(arraySignal(Halcyte::GROUP_ARRAY_ID, {{group, before}}));
    };
    EXPECT_TRUE(groupShown(shownGroup));
    EXPECT_FALSE(groupShown(hiddenGroup));
    EXPECT_FALSE(lineShown(a)) << "its target is on a hidden layer";
    EXPECT_TRUE(lineShown(c));

    // A move of a and b and a relink of c to e, in one edit.
    editFixtures({a, b, c}, [&] {
        // A move by 1 is enough to make the ends of the line out of date. c stays in place and
        // only changes its target from `last` to e.
        modFixture(a)->setPosition(QPointF(1, 0));
        modFixture(b)->setPosition(QPointF(51, 0));
        modFixture(c)->setNextId(e, 255);
    });
    ASSERT_NE(d().links().line(a, 255), nullptr);
    // The line is hidden, yet its start has to follow the move, so that it is right when it shows
    // again.
    EXPECT_EQ(d().links().line(a, 255)->start, item(a)->mapToScene(item(a)->getLinkOutPoint(255)));
    EXPECT_TRUE(groupShown(shownGroup));
    EXPECT_FALSE(groupShown(hiddenGroup));
    EXPECT_FALSE(lineShown(a));
    EXPECT_FALSE(lineShown(c)) << "relinked to a fixture on a hidden layer";
    editFixtures({c}, [&] { modFixture(c)->setNextId(last, 255); });
    EXPECT_TRUE(lineShown(c));

    // The shown group loses a and c, which move to the hidden group.
    editGroup(shownGroup, [&](Group& group) {
        group.removeFixture(a);
        group.removeFixture(c);
    });
    EXPECT_FALSE(groupShown(shownGroup)) << "no member left";
    // The fixtures' own group ids are still the old ones here, so the group's list of members
    // decides. One shown member is enough: b is still hidden.
    editGroup(hiddenGroup, [&](Group& group) {
        group.addFixture(a);
        group.addFixture(c);
    });
    EXPECT_TRUE(groupShown(hiddenGroup));
    // The fixtures' group ids catch up with the lists, which must not change either answer.
    editFixtures({a, c}, [&] {
        modFixture(a)->setGroupId(hiddenGroup);
        modFixture(c)->setGroupId(hiddenGroup);
    });
    EXPECT_TRUE(groupShown(hiddenGroup));
    EXPECT_FALSE(groupShown(shownGroup));

    // A new group of b alone.
    unsigned int const late = addGroup({b});
    // b lies on the hidden layer, so the new group has to be hidden as soon as it is made and not
    // only after some later edit.
    scene->onGroupArrayChange(arraySignal(Halcyte::GROUP_ARRAY_ID, {{late, Archive::PointerBase()}}));
    EXPECT_FALSE(groupShown(late));

    EXPECT_TRUE(groupShown(rootGroup));
    // The root node's layer stays shown throughout, so the group follows the switch for root nodes
    // alone.
    d().setRootNodesVisible(false);
    EXPECT_FALSE(groupShown(rootGroup));
    d().setRootNodesVisible(true);
    EXPECT_TRUE(groupShown(rootGroup));
}

// The flag is read from the panel: a beacon value of 1 raises it on the fixture configured there
// and 0 takes it away.
TEST_F(CanvasSceneTest, BeaconFollowsThePanel)
{
    PID const beaconPid(7, 0);
    FixtureTemplate beaconType = makeTemplate(keyB);
    beaconType.addParameter(Parameter(beaconPid, 1, Parameter::ReadWrite, Parameter::UnsignedInt,
                                      Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All),
                            false);
    unsigned int const fixture = addFixture(addTemplate(beaconType), layer, QPointF(), address(2));
    unsigned int const panel = addPanel(address(2), keyB);
    // Edits the stored panel and returns the change without reporting it, so the caller decides
    // whether the scene hears of it.
    auto setBeacon = [&](char value) {
        Archive::PointerBase const before = storedObject(Halcyte::PANEL_ARRAY_ID, panel);
        edit([&] {
            Archive::ObjectPtr<Panel> mod(Archive::getMod(Halcyte::PANEL_ARRAY_ID, panel, Archive::CurrentDatabase));
            // Added on each call, also when an earlier call has added it already, and before its
            // data is set. The data is a single byte with the value.
            mod->addParameter(Parameter(beaconPid, 1, Parameter::ReadWrite, Parameter::UnsignedInt,
                                        Parameter::Dimensionless, Parameter::Cacheable, ScopeType::All));
            mod->setRawParameterData(beaconPid, QByteArray(1, value));
        });
        return Archive::ArrayChange<Panel>(arraySignal(Halcyte::PANEL_ARRAY_ID, {{panel, before}}));
    };
    // The returned change is dropped: the scene is not open yet and will load the panel with this
    // value.
    setBeacon(1);
    ConfiguredFixtures::FixtureData data;
    data.panelId = panel;
    edit([&] {
        auto* configured = new ConfiguredFixtures;
        configured->addFixture(fixture, data);
        put(Halcyte::configuredFixturesTag, configured);
    });
    open();
    EXPECT_TRUE(item(fixture)->has(CanvasFixture::Configured));
    scene->onConfiguredFixturesChange({ConfiguredFixtures::FixtureMap(), {{fixture, data}}}, {});
    EXPECT_TRUE(item(fixture)->has(CanvasFixture::Beacon));
    // The argument is worked out first, so the archive already holds the new value when the scene
    // is called.
    scene->onPanelArrayChange(setBeacon(0));
    EXPECT_FALSE(item(fixture)->has(CanvasFixture::Beacon));
    scene->onPanelArrayChange(setBeacon(1));
    EXPECT_TRUE(item(fixture)->has(CanvasFixture::Beacon));
}

// While a preset is being recorded all fixtures carry GroupMask, also those in no group, and the
// members of the groups in the mask carry GroupMasked too. Leaving the state has to clear both.
TEST_F(CanvasSceneTest, GroupMaskMarksEveryFixtureAndTheMaskedGroups)
{
    unsigned int const a = addFixture(panelTemplate, layer);
    unsigned int const b = addFixture(panelTemplate, layer);
    unsigned int const loose = addFixture(panelTemplate, layer);
    unsigned int const masked = addGroup({a});
    addGroup({b});
    open();
    // Filled in before the event that enters the state, as nothing tells the scene of the mask
    // afterwards.
    presetEditor->mask = {masked};
    post({EnterRecordPresetEventType});
    EXPECT_EQ(d().state(), CanvasScenePrivate::RecordPreset);
    for (unsigned int id : {a, b, loose})
        EXPECT_TRUE(item(id)->has(CanvasFixture::GroupMask)) << id;
    EXPECT_TRUE(item(a)->has(CanvasFixture::GroupMasked));
    EXPECT_FALSE(item(b)->has(CanvasFixture::GroupMasked));
    EXPECT_FALSE(item(loose)->has(CanvasFixture::GroupMasked));
    post({ExitRecordPresetEventType});
    for (unsigned int id : {a, b, loose})
        EXPECT_FALSE(item(id)->flags() & (CanvasFixture::GroupMask | CanvasFixture::GroupMasked)) << id;
}

// ---- Events ---------------------------------------------------------------

void sendMouse(QGraphicsScene* scene, QEvent::Type type, Qt::MouseButton button, QPointF const& at = QPointF())
{
    // Only the scene position is filled in. The last position and the button-down position keep
    // their defaults.
    QGraphicsSceneMouseEvent event(type);
    event.setButton(button);
    // buttons() names the buttons held after the event, so a release reports none. A move sent
    // with Qt::NoButton reports none either.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    event.setScenePos(at);
    QCoreApplication::sendEvent(scene, &event);
}

// A double click that comes 50 ms or less after a press is taken for a bounce of the button and
// dropped. pressScenePos shows whether the scene took an event, since it keeps the position of the
// last press that counted.
TEST_F(CanvasSceneTest, BouncedDoubleClicksAndForeignReleases)
{
    open();
    qint64 now = 1000;
    // A clock moved by the test makes the limit exact: the double click at 1050 is dropped and the
    // one at 1051 counts.
    d().setClock([&now] { return now; });
    sendMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, QPointF(1, 1));
    now += 50;
    sendMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, QPointF(2, 2));
    EXPECT_EQ(d().pressScenePos, QPointF(1, 1)) << "dropped within 50 ms";
    // The dropped event must not restart the time. Measured from the press at 1000 this one comes
    // after 51 ms; measured from 1050 it would come after 1 ms and be dropped too.
    now += 1;
    sendMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, QPointF(3, 3));
    EXPECT_EQ(d().pressScenePos, QPointF(3, 3));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton);

    // A middle-button zoom box ends only with the middle button.
    sendMouse(scene, QEvent::GraphicsSceneMousePress, Qt::MiddleButton, QPointF(0, 0));
    // The state is set by hand, but the press before it is needed: it gives the corner of the box,
    // (0, 0), and the button that has to end it.
    d().setState(CanvasScenePrivate::RubberBandZoom);
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, QPointF(10, 5));
    EXPECT_EQ(d().rubberBandRect, QRectF(0, 0, 10, 5));
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton);
    EXPECT_EQ(d().state(), CanvasScenePrivate::RubberBandZoom);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::MiddleButton);
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);

    // Escape leaves a rubber band.
    d().setState(CanvasScenePrivate::RubberBandSelect);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &escape);
    EXPECT_EQ(d().state(), CanvasScenePrivate::Idle);
    EXPECT_TRUE(escape.isAccepted());
}

// Counts the wheel events that reach it and accepts them, so a delivered event would show both in
// the count and in the event itself.
class WheelProbe : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    int wheels = 0;

protected:
    void wheelEvent(QGraphicsSceneWheelEvent* event) override
    {
        ++wheels;
        event->accept();
    }
};

// The scene keeps wheel events from its items and leaves them unaccepted, free for whoever sent
// them.
TEST_F(CanvasSceneTest, ItemsGetNoWheel)
{
    auto* const probe = new WheelProbe(0, 0, 100, 100);
    scene->addItem(probe);
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    // Well inside the probe, which covers 0 to 100 both ways, so a count of zero cannot come from
    // missing it.
    wheel.setScenePos(QPointF(50, 50));
    wheel.setDelta(120);
    QCoreApplication::sendEvent(scene, &wheel);
    EXPECT_EQ(probe->wheels, 0);
    // A Qt event starts out accepted, so this shows that it was ignored on the way.
    EXPECT_FALSE(wheel.isAccepted());
    // Deleting an item also takes it out of its scene.
    delete probe;
}

// Tab selects the fixture that the selected one links to, and Shift+Tab the one that links to it.
// Links from a root node's port are not followed, so the walk back ends at the first fixture of
// the string.
TEST_F(CanvasSceneTest, TabWalksAlongTheOwnOutput)
{
    unsigned int const root = addFixture(rootTemplate, layer, QPointF(0, 0));
    unsigned int const first = addFixture(panelTemplate, layer, QPointF(50, 0));
    unsigned int const second = addFixture(panelTemplate, layer, QPointF(100, 0));
    link(root, 1, first);
    link(first, 255, second);
    open();
    HalcyteSelectionManager& selection = *HalcyteSelectionManager::get();
    auto selectedFixtures = [&selection] { return bits(selection.getSelection(Halcyte::FIXTURE_ARRAY_ID)); };
    auto press = [this](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(scene, &event);
        // An ignored Tab could still move the keyboard focus elsewhere, so the scene has to keep
        // the key even when the selection stays.
        return event.isAccepted();
    };
    selection.selectFixture(first, SelectionManager::Flags(5));
    EXPECT_TRUE(press(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_EQ(selectedFixtures(), std::vector<unsigned int>{second});
    // Qt commonly reports Shift+Tab as Key_Backtab. Here it comes as Key_Tab with Shift and has to
    // walk back as well.
    EXPECT_TRUE(press(Qt::Key_Tab, Qt::ShiftModifier));
    EXPECT_EQ(selectedFixtures(), std::vector<unsigned int>{first});
    // Into `first` the link comes from a root node's port: Shift+Tab stays.
    EXPECT_TRUE(press(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(selectedFixtures(), std::vector<unsigned int>{first});
    // The end of the string: nothing to go to, the key is still taken.
    selection.selectFixture(second, SelectionManager::Flags(5));
    EXPECT_TRUE(press(Qt::Key_Tab, Qt::NoModifier));
    EXPECT_EQ(selectedFixtures(), std::vector<unsigned int>{second});
}

} // namespace CanvasSceneContentTestCases
