/*
 * Drives the canvas painter's array tools and root node ports through mouse input, posted events
 * and direct calls, then reads back the painter's state and the stored fixtures. The offline tests
 * drag out an array, commit it to the show and call settle() before they read titles or records.
 * The online tests put a tool straight into the painter and read what the association tool took
 * from the commit. The port tests store templates first, then add sub-fixtures to a root node and
 * watch which port is current. The property model and the HalcyteActions are shared, so a value
 * set on them before a step shapes that step.
 */
#include "canvas_array_tools_fixture.h"

#include <widgets/canvas/scene/canvas_layer.h>
#include <widgets/canvas/scene/grid_array_tool.h>
#include <widgets/canvas/scene/circle_array_tool.h>
#include <widgets/canvas/scene/radial_array_tool.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_state.h>

#include <QSignalSpy>

#include <cmath>

namespace CanvasPainterArraysTestCases {

using CanvasArrayToolsFixture::ArrayToolsTest;
using Model = HalcyteArrayToolPropertyModel;

// ---- Commits -----------------------------------------------------------------------

TEST_F(ArrayToolsTest, TheDragStartsTheArrayStateOfTheRotationMode)
{
    show();
    startAdding();
    // The shape last drawn is a circle.
    beginArray(QPointF(300, 300));
    ASSERT_TRUE(machine().gridArrayState->active());
    // The event alone moves the machine from the grid to the circle; no second press is needed
    // while the array is open.
    post({EnterDrawingCircleArrayEventType});
    ASSERT_TRUE(machine().circleArrayState->active());
    painter->discardArrayTool();
    settle();
    // beginArray leaves the button down, which is why other tests can drag straight after it.
    // Discarding the tool does not lift it, so the press is ended here before another array
    // begins.
    release(QPointF(300, 330));
    ASSERT_EQ(tool(), nullptr);

    struct Case {
        int mode;
        bool circle;
    };
    // Mode 2 gives a circle, modes 1 and 0 a grid. With the circle first, the grid cases also show
    // that the choice follows the current mode and does not stick to the shape drawn before.
    for (Case const c : {Case{2, true}, Case{1, false}, Case{0, false}}) {
        SCOPED_TRACE(c.mode);
        painter->setPanelRotationMode(c.mode);
        beginArray(QPointF(300, 300));
        EXPECT_EQ(machine().circleArrayState->active(), c.circle);
        EXPECT_EQ(machine().gridArrayState->active(), !c.circle);
        painter->discardArrayTool();
        settle();
        release(QPointF(300, 330));
    }
}

TEST_F(ArrayToolsTest, ARootNodeTemplateStartsNoArray)
{
    show();
    startAdding(keyA);
    // The key is swapped after adding has begun with an ordinary template, so the refusal is that
    // of startDrawingArray itself, told by its false return.
    painter->setFixtureTemplateKey(FixTemplateKey{0x0101, 2, 1});
    EXPECT_FALSE(painter->startDrawingArray());
}

TEST_F(ArrayToolsTest, AClickOutsideTheArrayCommitsIt)
{
    show();
    startAdding();
    QPointF const a = beginArray(QPointF(300, 300));
    // 25 across reaches a second column while 3 down stays within the first row, so the array is 2
    // by 1 and the commit must store two fixtures.
    drag(a + QPointF(25, 3));
    release(a + QPointF(25, 3));
    ASSERT_EQ(columns(), 2);
    ASSERT_EQ(rows(), 1);
    press(QPointF(800, 600));
    release(QPointF(800, 600));
    settle();
    // One title for two fixtures: the array goes in as a single command, not one command per
    // fixture.
    EXPECT_EQ(titles, QStringList{QStringLiteral("Create Fixtures")});
    EXPECT_EQ(snapshot().size(), 2u);
    EXPECT_EQ(tool(), nullptr);
    // The grid's counts come back to one.
    EXPECT_EQ(columns(), 1);
    EXPECT_EQ(rows(), 1);
}

TEST_F(ArrayToolsTest, ZeroColumnsCreatesNothingAndCloses)
{
    show();
    startAdding();
    QPointF const a = beginArray(QPointF(300, 300));
    release(a);
    // Set after the release, because a drag writes the counts from the pointer and would replace
    // the zero. The commit then has no fixture to create: it must leave no command behind, yet
    // still close the tool.
    model->setValue(Model::ColumnsProperty, 0);
    painter->commitArrayTool();
    settle();
    EXPECT_TRUE(titles.isEmpty());
    EXPECT_EQ(tool(), nullptr);
}

TEST_F(ArrayToolsTest, TheOfflineCommandTakesTheRecordAndThePreviousFixture)
{
    show();
    startAdding();
    // A single fixture is placed first to give the array something to join on to; it becomes entry
    // 0 of addedFixtures, and the array's three follow as entries 1 to 3.
    hover(QPointF(100, 100));
    press(QPointF(100, 100));
    release(QPointF(100, 100));
    ASSERT_EQ(painter->addedFixtures().size(), 1u);
    unsigned int const single = painter->addedFixtures().back().id;
    // Joining and spacing are both set before the array begins, so the tool opens with a link to
    // draw from the single fixture and the commit finds both values in place.
    HalcyteActions::joinFixtures->setChecked(true);
    model->setValue(Model::HorizontalSpacingProperty, 4.0);
    QPointF const a = beginArray(QPointF(300, 300));
    drag(a + QPointF(45, 3));
    release(a + QPointF(45, 3));
    ASSERT_EQ(columns(), 3);
    ASSERT_TRUE(tool()->ghostLinkVisible());
    // Read while the tool is still open, since the commit closes it; the first stored fixture is
    // compared with this place below.
    QPointF const origin = position();
    painter->commitArrayTool();
    settle();
    ASSERT_EQ(titles.back(), QStringLiteral("Create Fixtures"));
    ASSERT_EQ(painter->addedFixtures().size(), 4u);
    unsigned int const first = painter->addedFixtures()[1].id;
    unsigned int const second = painter->addedFixtures()[2].id;
    // The chain runs from the single fixture to the array's first and on to its second. Index 255
    // holds the link from one fixture to the next, as opposed to a root node's numbered ports.
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, single)->nextId(255), first);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, first)->nextId(255), second);
    // The spacing of the model's record.
    QPointF const p1 = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, first)->position();
    QPointF const p2 = stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, second)->position();
    // The step between neighbours is the fixture's width plus the spacing: 20 + 4 = 24.
    EXPECT_NEAR(p2.x() - p1.x(), 24, 1e-6);
    EXPECT_NEAR(p1.x(), origin.x(), 1.0);
}

// ---- Online ------------------------------------------------------------------------

class OnlineArraysTest : public ArrayToolsTest
{
protected:
    // Brings the painter into the associate state (3) with a current layer, which a commit needs
    // as its target. The association tool offers the small template until install() names another.
    void SetUp() override
    {
        // An ASSERT that fails inside a called function returns from that function alone; this
        // wrapper stops the set-up here as well, before it uses a half-built scene.
        ASSERT_NO_FATAL_FAILURE(ArrayToolsTest::SetUp());
        show();
        wide = addTemplate(sizedTemplate(wideKey, 100, 50));
        associationTool->keys = {smallKey};
        painter->enteredAssociateFixtureState();
        ASSERT_EQ(painter->state(), 3);
        painter->setCurrentLayer(d().layerItem(layer));
    }

    // Puts a tool into the painter without a drag, so a test sets counts and sizes purely through
    // the model. The template is announced before the tool is made, and the tool is prepared
    // before the painter gets it. The array's position is then set to (0, 0), which lets tests
    // state expected places as plain offsets.
    template <typename Tool>
    void install(FixTemplateKey const& key)
    {
        associationTool->keys = {key};
        painter->associationTemplateChanged(key);
        smart_ptr<ArrayTool> made(new Tool(*model, &d()));
        made->prepare();
        painter->setArrayTool(made);
        ASSERT_NE(tool(), nullptr);
        EXPECT_TRUE(tool()->snakeDefault());
        model->setValue(Model::PositionXProperty, 0.0);
        model->setValue(Model::PositionYProperty, 0.0);
    }

    // Place and rotation copied from a scene item, in the order the association tool took the
    // items, so tests can compare by index where that order matters.
    struct Placed {
        QPointF position;
        double rotation;
    };
    std::vector<Placed> placed() const
    {
        std::vector<Placed> out;
        for (CanvasFixture* item : associationTool->taken)
            out.push_back({item->pos(), item->rotation()});
        return out;
    }

    static constexpr FixTemplateKey wideKey{0x0202, 1, 2};
    unsigned int wide = 0;
};

TEST_F(OnlineArraysTest, GridFixturesStartHalfAPixelIn)
{
    // The canvas properties are refreshed before the tool is made, so the tool is prepared with
    // this pitch.
    CanvasProperties properties;
    properties.pixelPitch = 2;
    properties.interpolated = true;
    painter->refreshCanvasProperties(properties);
    install<GridArrayTool>(wideKey);
    model->setValue(Model::ColumnsProperty, 2);
    model->setValue(Model::RowsProperty, 1);
    model->setValue(Model::HorizontalSpacingProperty, 10.0);
    painter->commitArrayTool();
    std::vector<Placed> const items = placed();
    ASSERT_EQ(items.size(), 2u);
    // Half of the pitch of 2 is 1, so the first fixture starts at (1, 1). The second lies one
    // width and one spacing further: 1 + 100 + 10 = 111.
    EXPECT_EQ(items[0].position, QPointF(1, 1));
    EXPECT_EQ(items[1].position, QPointF(111, 1));
    EXPECT_EQ(associationTool->lastLayer, d().layerItem(layer)->layerId());
}

TEST_F(OnlineArraysTest, CircleFixturesFaceAwayFromTheCentre)
{
    install<CircleArrayTool>(smallKey);
    model->setValue(Model::ColumnsProperty, 4);
    model->setValue(Model::RadiusProperty, 100.0);
    painter->commitArrayTool();
    std::vector<Placed> const items = placed();
    ASSERT_EQ(items.size(), 4u);
    // Four fixtures stand 90 degrees apart, the first straight above the centre. Positions are
    // those of the fixture's corner, which for a 20 by 10 fixture lies (-10, -5) from its middle:
    // (0, -100) becomes (-10, -105). The second has its middle at (100, 0), and the offset turned
    // by 90 degrees is (5, -10), giving (105, -10).
    EXPECT_NEAR(items[0].position.x(), -10, 1e-4);
    EXPECT_NEAR(items[0].position.y(), -105, 1e-4);
    EXPECT_NEAR(items[0].rotation, 0, 1e-9);
    EXPECT_NEAR(items[1].position.x(), 105, 1e-4);
    EXPECT_NEAR(items[1].position.y(), -10, 1e-4);
    EXPECT_NEAR(items[1].rotation, 90, 1e-9);
}

TEST_F(OnlineArraysTest, RadialRingsLieOutwardsFromTheRadius)
{
    install<RadialArrayTool>(smallKey);
    model->setValue(Model::ColumnsProperty, 3);
    model->setValue(Model::RowsProperty, 2);
    model->setValue(Model::RadiusProperty, 50.0);
    tool()->setTopology(InwardRadialTopology);
    painter->commitArrayTool();
    std::vector<Placed> const items = placed();
    ASSERT_EQ(items.size(), 6u);
    // Three columns stand 360 / 3 = 120 degrees apart, so this is the angle of the second one. The
    // factor is pi at single precision; its error is far below the tolerance of 1e-4 used here.
    double const radians = 120 * 3.1415927410125732 / 180;
    // Gives the corner of a fixture whose middle lies at this distance along the 120 degree spoke.
    // Zero degrees points up, hence sine for x and negative cosine for y: at distance 50 the
    // middle is about (43.3, 25). The corner offset has to be turned with the fixture.
    auto const expect = [&](double distance) {
        QPointF const centre(distance * std::sin(radians), -distance * std::cos(radians));
        return centre + QTransform().rotate(120).map(QPointF(-10, -5));
    };
    bool outer = false;
    bool inner = false;
    // The rings are searched for by place, not by index, so the check does not depend on the order
    // the topology gives the fixtures. The inner ring lies at the radius, 50, and the outer one a
    // fixture's height of 10 further out, at 60.
    for (Placed const& item : items) {
        if (std::abs(item.rotation - 120) > 1e-9)
            continue;
        outer = outer || QLineF(item.position, expect(60)).length() < 1e-4;
        inner = inner || QLineF(item.position, expect(50)).length() < 1e-4;
    }
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner);
}

TEST_F(OnlineArraysTest, WithoutCapacityTheUserIsToldAndTheToolStaysOpen)
{
    install<GridArrayTool>(smallKey);
    model->setValue(Model::ColumnsProperty, 2);
    // So much is already held that two more fixtures do not fit. The answer must be arranged
    // before the commit, as the message box opens during that call.
    associationTool->held = 2000;
    answerNextBox(QMessageBox::Ok);
    painter->commitArrayTool();
    EXPECT_EQ(boxTitles, QStringList{QStringLiteral("Associate Fixtures")});
    EXPECT_TRUE(associationTool->taken.empty());
    EXPECT_NE(tool(), nullptr);
}

TEST_F(OnlineArraysTest, RemovingTheCurrentLayerLeavesNothingToCommitOnto)
{
    install<GridArrayTool>(smallKey);
    model->setValue(Model::ColumnsProperty, 2);
    ASSERT_EQ(painter->currentLayer(), d().layerItem(layer));
    auto set = std::make_shared<Archive::ArrayObjectChangeSet>();
    Archive::PointerBase const layerObject = storedObject(Halcyte::LAYER_ARRAY_ID, layer);
    // The change pairs an empty pointer with the layer's stored object, which the scene takes as a
    // removal. It is handed straight to the scene, so no command has to run.
    set->insert(Archive::ArrayObjectChange{layer, Archive::PointerBase(), layerObject});
    scene->onLayerArrayChange(Archive::ArrayChangeSignal(0, Halcyte::LAYER_ARRAY_ID, set));
    ASSERT_EQ(d().layerItem(layer), nullptr);
    // The painter must drop its current layer together with the scene's item; otherwise the commit
    // below would reach for a layer item that is gone.
    EXPECT_EQ(painter->currentLayer(), nullptr);
    painter->commitArrayTool();
    EXPECT_TRUE(associationTool->taken.empty());
    EXPECT_EQ(associationTool->lastLayer, 0xFFFFFFFFu) << "nothing handed over";
}

TEST_F(OnlineArraysTest, LeavingTheAssociateStateClosesTheTool)
{
    post({StartDrawingGridArrayEventType});
    ASSERT_TRUE(machine().gridArrayState->active());
    ASSERT_NE(tool(), nullptr);
    // Leaving the outer state must end the array state inside it too, and clean up the association
    // tool exactly once.
    painter->exitedAssociateFixtureState();
    settle();
    EXPECT_FALSE(machine().gridArrayState->active());
    EXPECT_EQ(tool(), nullptr);
    EXPECT_EQ(associationTool->cleanups, 1);
}

// ---- Root nodes and ports ----------------------------------------------------------

class PortsTest : public ArrayToolsTest
{
protected:
    static constexpr FixTemplateKey rootKey{0x0303, 1, 1};
    // The names of the first three give their pixel counts: 40 x 25 = 1000, 70 x 50 = 3500 and 387
    // x 8 = 3096. The port tests add these up against a port's limit.
    static constexpr FixTemplateKey sub1000{0x0303, 2, 1};
    static constexpr FixTemplateKey sub3500{0x0303, 2, 2};
    static constexpr FixTemplateKey sub3096{0x0303, 2, 3};
    static constexpr FixTemplateKey subOther{0x0303, 2, 4};

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ArrayToolsTest::SetUp());
        sub1000Id = addSub(sub1000, 40, 25);
        sub3500Id = addSub(sub3500, 70, 50);
        sub3096Id = addSub(sub3096, 387, 8);
        subOtherId = addSub(subOther, 10, 10);
        library = {sub1000, sub3500, sub3096, subOther};
    }

    unsigned int addSub(FixTemplateKey const& key, quint32 columns, quint32 rowCount)
    {
        FixtureTemplate sub = makeTemplate(key, FixtureClass::Subdevice);
        // Both pairs of dimensions get the same numbers, so the pixel count is simply columns
        // times rows.
        sub.setDimensions(columns, rowCount, columns, rowCount);
        return addTemplate(sub);
    }

    // Adds a root node template with limits per port on devices and pixels. Tests pass very large
    // values for a limit that is not to take effect.
    unsigned int addRoot(quint16 ports, quint16 devices, quint32 pixels, FixTemplateKey const& key = rootKey)
    {
        FixtureTemplate root = makeTemplate(key, FixtureClass::RootNode, 10.0, ports);
        root.setMaximumDevicesPerPort(devices);
        root.setMaximumPixelsPerPort(pixels);
        // The second argument is the port group. The first three sub-fixtures share group 3 and
        // may sit on one port; subOther is in group 5 and may not join them there.
        root.addSupportedSubDevice(sub1000, 3);
        root.addSupportedSubDevice(sub3500, 3);
        root.addSupportedSubDevice(sub3096, 3);
        root.addSupportedSubDevice(subOther, 5);
        return addTemplate(root);
    }

    // Called once the root template and any starting fixtures and links are stored, as the tests
    // below do.
    void showAdding()
    {
        show();
        painter->setFixtureTemplateKey(rootKey);
    }

    unsigned int sub1000Id = 0;
    unsigned int sub3500Id = 0;
    unsigned int sub3096Id = 0;
    unsigned int subOtherId = 0;
};

TEST_F(PortsTest, APortIsFullWhenTheNextSubFixtureWouldPassItsPixels)
{
    // The limit is 4096 pixels and two devices per port, and the next sub-fixture is sub1000. On
    // the first root node 3500 + 1000 = 4500 passes the limit, so port 0 is full with one device.
    // On the second 3096 + 1000 = 4096 meets it exactly, and the port still has room.
    unsigned int const rootId = addRoot(4, 2, 4096);
    unsigned int const full = addFixture(rootId, layer, QPointF(0, 0));
    link(full, 0, addFixture(sub3500Id, layer, QPointF(0, 100)));
    unsigned int const roomy = addFixture(rootId, layer, QPointF(200, 0));
    link(roomy, 0, addFixture(sub3096Id, layer, QPointF(200, 100)));
    showAdding();

    painter->addSubFixturesToRootNode(full);
    settle();
    ASSERT_EQ(painter->state(), 2);
    ASSERT_EQ(painter->subDeviceTemplateKey(), sub1000);
    EXPECT_TRUE(painter->isPortFull(full, 0));
    // The first port with room is current.
    EXPECT_EQ(painter->currentPort(), 1);
    // Back to idle first, so that the second root node is entered afresh and not from the first
    // one's adding state.
    post({EnterIdleModeEventType});
    ASSERT_EQ(painter->state(), 0);

    painter->addSubFixturesToRootNode(roomy);
    settle();
    ASSERT_EQ(painter->subDeviceTemplateKey(), sub1000);
    EXPECT_FALSE(painter->isPortFull(roomy, 0));
    EXPECT_EQ(painter->currentPort(), 0);
}

TEST_F(PortsTest, TwoHundredAndFiftyFiveSubFixturesFillEveryPort)
{
    unsigned int const rootId = addRoot(4, 0xFFFF, 0xFFFFFFFF);
    unsigned int const root = addFixture(rootId, layer, QPointF(0, 0));
    unsigned int previous = root;
    quint8 port = 0;
    for (int i = 0; i < 255; ++i) {
        unsigned int const sub = addFixture(subOtherId, layer, QPointF(i * 10, 100));
        link(previous, port, sub);
        previous = sub;
        // Just the first sub-fixture hangs on port 0 of the root node; the others continue the
        // chain from one to the next. Ports 1 to 3 stay empty and must still count as full, so 255
        // is a limit on the whole root node.
        port = 255;
    }
    showAdding();
    std::vector<bool> fullPorts;
    // Queued before the call, this runs in the event loop of the message box, while the painter is
    // still at work on this root node. Asking after the call would be too late, as the adding has
    // ended by then.
    QTimer::singleShot(0, [&] {
        for (quint8 p = 0; p < 4; ++p)
            fullPorts.push_back(painter->isPortFull(root, p));
    });
    answerNextBox(QMessageBox::Ok);
    painter->addSubFixturesToRootNode(root);
    EXPECT_EQ(fullPorts, std::vector<bool>(4, true));
    EXPECT_EQ(boxTitles, QStringList{QStringLiteral("No space for sub-fixtures")});
    EXPECT_TRUE(painter->addedFixtures().empty());
}

TEST_F(PortsTest, NextPortEndsInNoPortOrWrapsAndAFullRootEndsTheAdding)
{
    addRoot(2, 1, 0xFFFFFFFF);
    showAdding();
    startAdding(rootKey);
    hover(QPointF(300, 300));
    press(QPointF(300, 300));
    release(QPointF(300, 300));
    ASSERT_EQ(painter->addedFixtures().size(), 1u);
    unsigned int const root = painter->addedFixtures().back().id;
    ASSERT_EQ(painter->currentRootNode(), root);
    ASSERT_TRUE(HalcyteActions::selectNextRootNodePort->isVisible());
    // State 1: port 0, port 1, then no port.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &tab);
    EXPECT_EQ(painter->currentPort(), 0);
    EXPECT_TRUE(painter->selectNextPort());
    EXPECT_EQ(painter->currentPort(), 1);
    EXPECT_TRUE(painter->selectNextPort());
    // 255 stands for no port: the next fixture is then joined like an ordinary one, so the join
    // action shows again.
    EXPECT_EQ(painter->currentPort(), 255);
    EXPECT_TRUE(HalcyteActions::joinFixtures->isVisible());
    post({EnterIdleModeEventType});

    // State 2: after the last port comes port 0.
    painter->addSubFixturesToRootNode(root);
    settle();
    ASSERT_EQ(painter->state(), 2);
    ASSERT_EQ(painter->currentPort(), 0);
    EXPECT_TRUE(painter->selectNextPort());
    EXPECT_EQ(painter->currentPort(), 1);
    EXPECT_TRUE(painter->selectNextPort());
    EXPECT_EQ(painter->currentPort(), 0);

    // One sub-fixture fills a port; the second fills the root node and the
    // adding ends.
    hover(QPointF(300, 400));
    press(QPointF(300, 400));
    release(QPointF(300, 400));
    // With one device per port, port 0 is full after the first sub-fixture and the painter moves
    // on by itself.
    EXPECT_EQ(painter->currentPort(), 1);
    hover(QPointF(350, 400));
    press(QPointF(350, 400));
    release(QPointF(350, 400));
    settle();
    EXPECT_EQ(painter->state(), 0);
    // 0xFFFFFFFF marks a port with nothing linked, so both ports must hold some other id by now.
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, root)->nextId(0) != 0xFFFFFFFFu, true);
    EXPECT_EQ(stored<Fixture>(Halcyte::FIXTURE_ARRAY_ID, root)->nextId(1) != 0xFFFFFFFFu, true);
}

TEST_F(PortsTest, APortsGroupFiltersTheList)
{
    unsigned int const rootId = addRoot(2, 4, 0xFFFFFFFF);
    unsigned int const root = addFixture(rootId, layer, QPointF(0, 0));
    link(root, 0, addFixture(sub1000Id, layer, QPointF(0, 100)));
    showAdding();
    painter->addSubFixturesToRootNode(root);
    settle();
    ASSERT_EQ(painter->currentPort(), 0);
    // Port 0 already carries sub1000 of group 3. sub3500 shares that group and passes; subOther,
    // of group 5, does not, although the port has room for more devices.
    EXPECT_TRUE(painter->filterAcceptsKey(sub1000));
    EXPECT_TRUE(painter->filterAcceptsKey(sub3500));
    EXPECT_FALSE(painter->filterAcceptsKey(subOther));
    // Port 1 carries nothing yet: every type fits.
    EXPECT_TRUE(painter->selectNextPort());
    EXPECT_EQ(painter->currentPort(), 1);
    EXPECT_TRUE(painter->filterAcceptsKey(subOther));
}

TEST_F(PortsTest, WithoutSubFixturesInTheLibraryTheUserIsAskedToImport)
{
    unsigned int const rootId = addRoot(2, 4, 0xFFFFFFFF);
    unsigned int const root = addFixture(rootId, layer, QPointF(0, 0));
    showAdding();
    library.clear();
    QAction* const saved = HalcyteActions::showFixtureLibrary;
    QAction showLibrary;
    // The global action is swapped for a local one so that its triggers can be counted. It must be
    // put back before the local one is destroyed, or the global pointer would dangle in later
    // tests.
    HalcyteActions::showFixtureLibrary = &showLibrary;
    QSignalSpy shown(&showLibrary, &QAction::triggered);
    for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        answerNextBox(answer);
        painter->addSubFixturesToRootNode(root);
    }
    HalcyteActions::showFixtureLibrary = saved;
    EXPECT_EQ(boxTitles, (QStringList{QStringLiteral("No Valid Sub-Fixtures"), QStringLiteral("No Valid Sub-Fixtures")}));
    // Both answers bring up the question, but only Ok opens the library, hence two titles and one
    // trigger.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(painter->addedFixtures().empty());
}

TEST_F(PortsTest, ACyclicLinkMapIsFollowedOnce)
{
    unsigned int const rootId = addRoot(2, 8, 0xFFFFFFFF);
    unsigned int const root = addFixture(rootId, layer, QPointF(0, 0));
    unsigned int const first = addFixture(sub1000Id, layer, QPointF(0, 100));
    unsigned int const second = addFixture(sub1000Id, layer, QPointF(50, 100));
    link(root, 0, first);
    link(first, 255, second);
    // Closes the loop: the second points back to the first. Following the links must stop at a
    // fixture already met, which leaves three entries: the root node, the first and the second.
    link(second, 255, first);
    showAdding();
    painter->addSubFixturesToRootNode(root);
    settle();
    ASSERT_EQ(painter->addedFixtures().size(), 3u);
    EXPECT_EQ(painter->addedFixtures()[1].id, first);
    EXPECT_EQ(painter->addedFixtures()[2].id, second);
    EXPECT_EQ(painter->state(), 2);
}

} // namespace CanvasPainterArraysTestCases
