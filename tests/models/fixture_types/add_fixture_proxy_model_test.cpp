/*
 * Checks which fixture types the add and change type lists offer out of a small library of two
 * manufacturers. The fixture loads five types into the global library, starts a state machine and
 * builds a proxy over both, and the tests compare the tree of visible rows as one string. A type
 * has to pass several filters at once: search words, frame rate, platform support, the painter's
 * keys, use in the project and the drawing state. The stub painter is a QObject declared in this
 * source, so the moc output has to be included at the end.
 */
#include "project/project_model_database.h"
#include "project/project_model_platform.h"

#include <appengine/fixture_types/add_fixture_proxy_model.h>
#include <appengine/fixture_types/change_fixture_type_proxy_model.h>

#include <appengine/parts/fixture_painter.h>
#include <appengine/halcyte_state.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>

#include <halcyte_objects/canvas/canvas_properties.h>

#include <library_test_packs.h>
#include <template_pack.h>
#include <test_fixture_library.h>

#include <fixture_library/models/fixture_library_model.h>

#include <gorvik_core/progress_handler.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QState>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace AddFixtureProxyModelTestCases {

// A painter that accepts the keys the test allows, and says when that changes.
class FilteringPainter : public QObject, public FixturePainter
{
    Q_OBJECT

public:
    void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const&) override {}
    void onProjectOpened() override {}
    void onProjectClosed() override {}
    void retranslate() override {}
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const&) override {}
    void onCanvasPropertiesChange(Archive::ObjectChangeSignal const&) override {}
    void setFixtureTemplateKey(FixTemplateKey const&) override {}
    bool filterAcceptsKey(FixTemplateKey const& key) const override { return refused.count(key) == 0; }

    // Empty means that each key is accepted. Changing the set does not tell the proxy, so a test
    // has to emit the signal below afterwards.
    std::set<FixTemplateKey> refused;

signals:
    void fixtureTemplateFilterChanged();
};

// One pack of two manufacturers whose types have the classes, names, short
// names and frame rates the filters read.
class TypesPack : public TemplatePack
{
public:
    // The manufacturer ids have to match the first number of the type keys, as types are listed
    // under their manufacturer's name. Name and class are copied into the pack's own entries from
    // each template.
    explicit TypesPack(std::map<FixTemplateKey, FixtureTemplate> const& templates)
        : TemplatePack(templates, 0x51, QStringLiteral("Types"))
    {
        manufacturers.insert(ManufacturerMap::value_type(0x0101, QStringLiteral("Zephyr Lights")));
        manufacturers.insert(ManufacturerMap::value_type(0x0202, QStringLiteral("Orbit Works")));
        for (auto const& entry : templates) {
            fixtures[entry.first].name = entry.second.name();
            fixtures[entry.first].fixtureClass = entry.second.fixtureClass();
        }
    }
};

// The first number selects the manufacturer: four types belong to 0x0101 and one to 0x0202.
FixTemplateKey const tile(0x0101, 1, 1);
FixTemplateKey const fast(0x0101, 1, 2);
FixTemplateKey const root(0x0101, 1, 3);
FixTemplateKey const sub(0x0101, 1, 4);
FixTemplateKey const unlimited(0x0202, 2, 1);

// A rate of 0 sets no limit, so such a type stays visible at whatever canvas rate the tests use.
FixtureTemplate libraryType(FixTemplateKey const& key, char const* name, char const* shortName, FixtureClass cls,
                            double rate)
{
    FixtureTemplate type = ProjectDatabaseTest::makeTemplate(key, cls);
    type.setName(QString::fromLatin1(name));
    type.setShortName(QString::fromLatin1(shortName));
    type.setMaxFrameRate(rate);
    return type;
}

class AddFixtureProxyModelTest : public ProjectModelDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ProjectModelDatabaseTest::SetUp());
        library = new TestFixtureLibrary;
        FixtureLibrary::initialise(library);
        std::map<FixTemplateKey, FixtureTemplate> const types = {
            {tile, libraryType(tile, "Tile Ten", "TT", FixtureClass::Fixture, 59.95)},
            {fast, libraryType(fast, "Racer", "RX", FixtureClass::Fixture, 120.0)},
            {root, libraryType(root, "Hub", "HB", FixtureClass::RootNode, 0.0)},
            {sub, libraryType(sub, "Strip", "ST", FixtureClass::Subdevice, 0.0)},
            {unlimited, libraryType(unlimited, "Globe", "GL", FixtureClass::Fixture, 0.0)},
        };
        ProgressHandler handler;
        {
            // The guard covers the load and the sync together, and its block ends the change
            // before the library's model is asked for.
            FixtureLibrary::ChangeGuard guard(*library, handler, false);
            library->load(std::make_shared<TypesPack>(types), handler);
            library->syncFromKeptPacks(handler, nullptr);
        }
        ASSERT_TRUE(library->model());
        machine = std::make_unique<StateMachine>(undo, nullptr);
        // Lets the state machine enter its initial state, which Qt does from the event loop.
        // Events posted before that would find no active state.
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        // The machine goes first, while the library and the database are still up.
        machine.reset();
        FixtureLibrary::shutdown();
        ProjectModelDatabaseTest::TearDown();
    }

    // Bit 22 is the platform flag that admits root nodes and subdevices. It is on by default, so
    // tests that are not about the platform see the five types.
    template <class Proxy>
    std::unique_ptr<Proxy> makeProxy(quint64 flags = ProjectModelPlatform::bit(22))
    {
        // The proxy is given the fixture's topology, painter and machine, so a test has to drop it
        // before TearDown resets the machine.
        auto proxy = std::make_unique<Proxy>(topology, painter, *machine);
        proxy->setLibraryModel(library->model());
        ProjectModelPlatform const platform(flags);
        proxy->onProjectOpened(platform);
        return proxy;
    }

    // "Manufacturer[type,type]" per grouping row, in the library's order.
    static std::string tree(QAbstractItemModel const& model)
    {
        std::string out;
        for (int row = 0; row < model.rowCount(); ++row) {
            QModelIndex const parent = model.index(row, 0);
            if (!out.empty())
                out += ";";
            // A manufacturer without visible types must not appear at all. It would show up here
            // as empty brackets and fail the comparison.
            out += parent.data().toString().toStdString() + "[";
            for (int child = 0; child < model.rowCount(parent); ++child)
                out += (child ? "," : "") + model.index(child, 0, parent).data().toString().toStdString();
            out += "]";
        }
        return out;
    }

    void post(QEvent::Type type)
    {
        // The machine takes ownership of the event and handles it later. The rounds of event
        // processing below let the transition and what follows from it finish before the test
        // looks.
        machine->postEvent(new QEvent(type));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void setCanvasRate(double rate, bool fractional)
    {
        edit([&] {
            // Changes the database only. No proxy is told, so the rate has to be set before the
            // proxy under test opens the project.
            Archive::ObjectPtr<CanvasProperties> canvas(Archive::getMod(Halcyte::canvasPropertiesTag));
            canvas->capacity.frameRate = FrameRate{rate, fractional};
        });
    }

    TestFixtureLibrary* library = nullptr;
    PanelTopology topology;
    FilteringPainter painter;
    // Declared before the machine, which is built on it and so has to be destroyed earlier.
    UndoStack undo{10};
    std::unique_ptr<StateMachine> machine;
};

TEST_F(AddFixtureProxyModelTest, FiltersTypesByTheirWordsRatesAndClasses)
{
    struct Case {
        char const* name;
        QString search;
        bool onlySupported;
        double rate;
        bool fractional;
        quint64 flags;
        std::string expected;
    };
    quint64 const nodes = ProjectModelPlatform::bit(22);
    // One matching word is enough, so "racer  gl" finds Racer by name and Globe by its short name
    // GL, and the double space adds no word. Spaces alone hide everything, unlike an empty search.
    // At a fractional 60, about 59.94 Hz, Tile Ten with 59.95 still fits, but at a full 60 it does
    // not.
    std::vector<Case> const cases = {
        {"everything", QString(), false, 60, false, nodes, "Orbit Works[Globe];Zephyr Lights[Hub,Racer,Strip,Tile Ten]"},
        {"spaces only hide every type", QStringLiteral("   "), false, 60, false, nodes, ""},
        {"a manufacturer word", QStringLiteral("orbit"), false, 60, false, nodes, "Orbit Works[Globe]"},
        {"alternative words in name and short name", QStringLiteral("racer  gl"), false, 60, false, nodes,
         "Orbit Works[Globe];Zephyr Lights[Racer]"},
        {"59.94 Hz keeps a 59.95 Hz type", QString(), true, 60, true, nodes,
         "Orbit Works[Globe];Zephyr Lights[Hub,Racer,Strip,Tile Ten]"},
        {"60 Hz hides it; rate 0 is never hidden", QString(), true, 60, false, nodes,
         "Orbit Works[Globe];Zephyr Lights[Hub,Racer,Strip]"},
        {"nodes unsupported", QString(), false, 60, false, 0, "Orbit Works[Globe];Zephyr Lights[Racer,Tile Ten]"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setCanvasRate(c.rate, c.fractional);
        // Each case gets a new proxy, so no filter carries over from the case before.
        auto proxy = makeProxy<AddFixtureProxyModel>(c.flags);
        QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        proxy->setNameFilter(c.search);
        proxy->setOnlySupportedVisible(c.onlySupported);
        EXPECT_EQ(tree(*proxy), c.expected);
    }
}

TEST_F(AddFixtureProxyModelTest, ShowsOnlyTheChosenColumns)
{
    auto proxy = makeProxy<AddFixtureProxyModel>();
    QModelIndex const group = proxy->index(0, 0);
    int const sourceColumns = library->model()->columnCount();
    int expected = 0;
    // Columns 0, 5 and 6 are the chosen ones, and each counts only if the library's model has it.
    // The test thus holds for a model with fewer columns.
    for (int column : {0, 5, 6})
        expected += column < sourceColumns ? 1 : 0;
    EXPECT_EQ(proxy->columnCount(group), expected);
}

TEST_F(AddFixtureProxyModelTest, RootNodesHideWhileAnArrayIsDrawn)
{
    auto proxy = makeProxy<AddFixtureProxyModel>();
    QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    post(StartDrawingArrayEventType);
    // Makes sure the machine really is drawing, so that a missed transition is not taken for a
    // filter error.
    ASSERT_TRUE(machine->configuration().contains(machine->drawArrayState));
    EXPECT_TRUE(proxy->isDrawingArray());
    // Only the root node Hub goes. The subdevice Strip stays, although the same platform flag
    // governs both.
    EXPECT_EQ(tree(*proxy), "Orbit Works[Globe];Zephyr Lights[Racer,Strip,Tile Ten]");
    post(EndDrawingArrayEventType);
    EXPECT_FALSE(proxy->isDrawingArray());
    EXPECT_EQ(tree(*proxy), "Orbit Works[Globe];Zephyr Lights[Hub,Racer,Strip,Tile Ten]");
}

TEST_F(AddFixtureProxyModelTest, TheStateAddedToFollowDrawingGoesWithTheModel)
{
    // Each proxy adds one state of its own directly under the drawing state. Counting direct
    // children before and after shows whether it is cleaned up.
    int const before = machine->drawArrayState->findChildren<QState*>(QString(), Qt::FindDirectChildrenOnly).size();
    auto idle = makeProxy<AddFixtureProxyModel>();
    EXPECT_EQ(machine->drawArrayState->findChildren<QState*>(QString(), Qt::FindDirectChildrenOnly).size(),
              before + 1);
    // While the state is not active it can go at once, together with the proxy.
    idle.reset();
    EXPECT_EQ(machine->drawArrayState->findChildren<QState*>(QString(), Qt::FindDirectChildrenOnly).size(), before);

    // Gone while drawing: its state leaves once the machine has exited it.
    auto drawing = makeProxy<AddFixtureProxyModel>();
    post(StartDrawingArrayEventType);
    ASSERT_TRUE(drawing->isDrawingArray());
    // Here the state is still active, and deleting it under the running machine would pull it out
    // of the current configuration. It has to outlive the proxy until drawing ends.
    drawing.reset();
    post(EndDrawingArrayEventType);
    // Delivers deferred deletions by hand, since the test runs no event loop that would do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(machine->drawArrayState->findChildren<QState*>(QString(), Qt::FindDirectChildrenOnly).size(), before);
}

TEST_F(AddFixtureProxyModelTest, FollowsThePaintersFilterAndTheProjectsTypes)
{
    auto proxy = makeProxy<AddFixtureProxyModel>();
    // Refusing the four types of one manufacturer also removes that manufacturer's row.
    painter.refused = {tile, fast, root, sub};
    emit painter.fixtureTemplateFilterChanged();
    EXPECT_EQ(tree(*proxy), "Orbit Works[Globe]");
    painter.refused.clear();
    emit painter.fixtureTemplateFilterChanged();

    proxy->setOnlyUsedVisible(true);
    // The project has no types of its own yet, so nothing counts as used.
    EXPECT_EQ(tree(*proxy), "");
    addTemplate(libraryType(fast, "Racer", "RX", FixtureClass::Fixture, 120.0));
    // The signal is a default one that names no type, so the proxy has to look up the project's
    // types itself.
    proxy->onFixtureTemplateArrayChange(Archive::ArrayChangeSignal());
    EXPECT_EQ(tree(*proxy), "Zephyr Lights[Racer]");
}

TEST_F(AddFixtureProxyModelTest, ChangeTypeOffersOnlyTheChosenClass)
{
    auto proxy = makeProxy<ChangeFixtureTypeProxyModel>();
    QAbstractItemModelTester tester(proxy.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Without a chosen class the list is empty and not unfiltered, so no type is offered before
    // the class is known.
    EXPECT_EQ(tree(*proxy), "") << "class -1 offers nothing";
    proxy->setClassFilter(FixtureClass::Fixture);
    EXPECT_EQ(tree(*proxy), "Orbit Works[Globe];Zephyr Lights[Racer,Tile Ten]");
    proxy->setClassFilter(FixtureClass::RootNode);
    EXPECT_EQ(tree(*proxy), "Zephyr Lights[Hub]");
    // Going back to -1 empties the list again, so the class can be withdrawn as well as changed.
    proxy->setClassFilter(FixtureClass(-1));
    EXPECT_EQ(tree(*proxy), "");
}

} // namespace AddFixtureProxyModelTestCases

#include "add_fixture_proxy_model_test.moc"
