/*
 * Checks IvraItems, which turns the module grid of a fixture template into numbered seams, modules
 * and one item for the whole fixture. The first tests fix the numbering, the limits on grid size
 * and the lookups by id. The database tests then build items from a template in the edit context
 * and follow one object through two edits. The others cover copies that share their lists until
 * one is written, and the stream format. Expected ids are written out as numbers, so a change to
 * the id ranges shows up in many places.
 */
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/ivra/ivra_ids.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <stream_test_helpers.h>

#include "../data_model/versioned_stream.h"
#include "../fixture/project_database_test.h"
#include "qt_printers.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The default object id 9 is what templateId() returns and the first number in kOneModule, so
// changing it breaks the stream tests.
FixtureTemplate grid(quint32 columns, quint32 rows, unsigned int objectId = 9)
{
    FixtureTemplate fixtureTemplate;
    fixtureTemplate.setLdmGeometry(columns, rows);
    fixtureTemplate.setObjectId(objectId);
    return fixtureTemplate;
}

// Collects the warnings logged while it lives.
class WarningCapture
{
public:
    // Qt accepts a plain function as handler, so the messages live in a static list that is
    // cleared here for each capture. Two captures must not overlap, since the second would wipe
    // what the first had collected.
    WarningCapture()
    {
        s_messages.clear();
        m_previous = qInstallMessageHandler(&WarningCapture::handle);
    }
    // Puts back the handler found at construction, so that later tests log as before.
    ~WarningCapture() { qInstallMessageHandler(m_previous); }
    QStringList const& messages() const { return s_messages; }

private:
    // Messages of other types are dropped and not passed on to the previous handler while a
    // capture lives.
    static void handle(QtMsgType type, QMessageLogContext const&, QString const& text)
    {
        if (type == QtWarningMsg)
            s_messages.append(text);
    }
    static inline QStringList s_messages;
    QtMessageHandler m_previous;
};

// Keeps order and repeats, so comparing the result also checks the order in which items come back.
template <typename Item>
std::vector<int> idsOf(std::vector<Item> const& items)
{
    std::vector<int> ids;
    for (Item const& item : items)
        ids.push_back(item.id);
    return ids;
}

std::vector<int> idRange(int first, int count)
{
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        ids.push_back(first + i);
    return ids;
}

TEST(IvraItems, RecordDefaults)
{
    std::unique_ptr<IvraSeam> const seam(static_cast<IvraSeam*>(createIvraSeam()));
    // Position and id are set by hand, while the flags keep the defaults of IvraSeam. That is why
    // the flags are checked on their own below.
    IvraSeam expectedSeam;
    expectedSeam.x = 0;
    expectedSeam.y = 0;
    expectedSeam.id = -1;
    EXPECT_EQ(*seam, expectedSeam);
    EXPECT_TRUE(seam->visible && seam->enabled);
    EXPECT_FALSE(seam->selected || seam->highlighted || seam->vertical || seam->edge);

    std::unique_ptr<IvraModule> const module(static_cast<IvraModule*>(createIvraModule()));
    EXPECT_EQ(*module, IvraModule(0, 0, -1));
    EXPECT_FALSE(module->selected || module->highlighted);

    std::unique_ptr<Archive::ObjectBase> const made(static_cast<Archive::ObjectBase*>(createIvraItems()));
    auto const* items = dynamic_cast<IvraItems*>(made.get());
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->templateId(), 0u);
    EXPECT_TRUE(items->seams().empty());
    EXPECT_TRUE(items->modules().empty());
    EXPECT_EQ(items->panel(), IvraModule(0, 0, -1));
}

TEST(IvraItems, OnlyFixturesAndDistributionUnitsHaveItems)
{
    EXPECT_TRUE(IvraItems::hasItems(FixtureClass::Fixture));
    EXPECT_FALSE(IvraItems::hasItems(FixtureClass::RootNode));
    EXPECT_FALSE(IvraItems::hasItems(FixtureClass::Subdevice));
    EXPECT_TRUE(IvraItems::hasItems(FixtureClass::DistributionUnit));
    EXPECT_FALSE(IvraItems::hasItems(FixtureClass(-1)));
}

// A 4 × 3 module grid for fixture 7.
TEST(IvraItems, WorkedExampleIdsOrderAndEdges)
{
    // Each fixture has room for 1024 seam ids from 0, so fixture 7 starts at 7 * 1024 = 7168.
    // Module ids start at 2252800 with 256 per fixture: 2252800 + 7 * 256 = 2254592. The item for
    // the whole fixture is 2816000 + 7. Four columns and three rows give 5 * 3 vertical and 4 * 4
    // horizontal seams, 31 together.
    IvraItems const items(7, grid(4, 3));
    EXPECT_EQ(items.templateId(), 9u);
    ASSERT_EQ(items.seams().size(), 31u);
    EXPECT_EQ(items.getSeamIds(), idRange(7168, 31));
    ASSERT_EQ(items.modules().size(), 12u);
    EXPECT_EQ(items.getModuleIds(), idRange(2254592, 12));
    EXPECT_EQ(items.panel(), IvraModule(0, 0, 2816007));

    int verticals = 0;
    int edges = 0;
    for (IvraSeam const& seam : items.seams()) {
        verticals += seam.vertical;
        edges += seam.edge;
        EXPECT_TRUE(seam.visible && seam.enabled);
        EXPECT_FALSE(seam.selected || seam.highlighted);
    }
    EXPECT_EQ(verticals, 15);
    // Three rows on each vertical border, four columns on each horizontal one.
    EXPECT_EQ(edges, 2 * 3 + 2 * 4);

    struct Case {
        int index;
        int x;
        int y;
        bool vertical;
        bool edge;
    };
    // Vertical seams come first, column by column, at index x * 3 + y: column 3, row 2 is 11.
    // Horizontal ones follow from 15 at 15 + x * 4 + y, so column 3, row 2 is 29. An edge is a
    // vertical seam with x of 0 or 4, or a horizontal one with y of 0 or 3.
    Case const seams[] = {
        {0, 0, 0, true, true},     {2, 0, 2, true, true},    {3, 1, 0, true, false},
        {11, 3, 2, true, false},   {12, 4, 0, true, true},   {14, 4, 2, true, true},
        {15, 0, 0, false, true},   {16, 0, 1, false, false}, {18, 0, 3, false, true},
        {19, 1, 0, false, true},   {29, 3, 2, false, false}, {30, 3, 3, false, true},
    };
    for (Case const& c : seams) {
        SCOPED_TRACE(c.index);
        IvraSeam const& seam = items.seams()[std::size_t(c.index)];
        EXPECT_EQ(seam.id, 7168 + c.index);
        EXPECT_EQ(seam.x, c.x);
        EXPECT_EQ(seam.y, c.y);
        EXPECT_EQ(seam.vertical, c.vertical);
        EXPECT_EQ(seam.edge, c.edge);
    }
    // Column by column.
    EXPECT_EQ(items.modules()[0], IvraModule(0, 0, 2254592));
    EXPECT_EQ(items.modules()[2], IvraModule(0, 2, 2254594));
    EXPECT_EQ(items.modules()[3], IvraModule(1, 0, 2254595));
    // Modules use x * 3 + y as well, so the last one is 3 * 3 + 2 = 11.
    EXPECT_EQ(items.modules()[11], IvraModule(3, 2, 2254603));
}

// Grids whose ids would run into the next fixture's get no seams or modules;
// the whole fixture keeps its own item.
TEST(IvraItems, GridSizesAgainstTheIdRoom)
{
    struct Case {
        quint32 columns;
        quint32 rows;
        bool fits;
        std::size_t seams;
        std::size_t modules;
    };
    // A grid fits with at most 256 modules and 1024 seams, both limits included. The size 16 x 17
    // fails on 272 modules; 0 x 1025 has no modules but fails on 1025 seams. For 65535 x 65535 the
    // true counts exceed what a signed 32-bit number holds and would turn negative there, slipping
    // under both limits.
    Case const cases[] = {
        {0, 0, true, 0, 0},       {1, 1, true, 4, 1},        {16, 16, true, 544, 256},
        {256, 1, true, 769, 256}, {16, 17, false, 0, 0},     {0, 1024, true, 1024, 0},
        {0, 1025, false, 0, 0},   {1025, 0, false, 0, 0},    {65535, 65535, false, 0, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
        EXPECT_EQ(IvraItems::fitsItemIds(c.columns, c.rows), c.fits);
        // Must exist before the items are built, because the warning comes from the constructor.
        WarningCapture const warnings;
        IvraItems const items(2199, grid(c.columns, c.rows));
        // A grid that cannot be numbered is reported.
        ASSERT_EQ(warnings.messages().size(), c.fits ? 0 : 1);
        if (!c.fits) {
            EXPECT_TRUE(warnings.messages().front().contains(QStringLiteral("cannot be adjusted")));
        }
        EXPECT_EQ(items.seams().size(), c.seams);
        EXPECT_EQ(items.modules().size(), c.modules);
        // The item for the whole fixture does not depend on the grid, so it keeps its id even
        // where the grid is refused.
        EXPECT_EQ(items.panel().id, 2816000 + 2199);
        // The last fixture's ids stay inside its own ranges.
        for (IvraSeam const& seam : items.seams())
            EXPECT_EQ(Halcyte::ivraFixtureOfItem(seam.id), 2199);
        // Fixture 2199 has module ids 2815744 to 2815999. One more would be 2816000, the
        // whole-fixture item of fixture 0.
        for (IvraModule const& module : items.modules())
            EXPECT_EQ(Halcyte::ivraFixtureOfItem(module.id), 2199);
    }

    WarningCapture const warnings;
    // Fixture 2200 is the first without ids of its own: its seams would start at 2200 * 1024 =
    // 2252800, where the modules of fixture 0 begin. So even the whole-fixture item keeps the id
    // -1.
    IvraItems const outside(2200, grid(1, 1));
    EXPECT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(outside.seams().empty());
    EXPECT_TRUE(outside.modules().empty());
    EXPECT_EQ(outside.panel().id, -1);
}

TEST(IvraItems, LookupsByIds)
{
    IvraItems items(7, grid(4, 3));
    // Index 16 has the id 7168 + 16 = 7184, which is looked up again at the end of the test.
    items.seams()[16].selected = true;
    items.seams()[16].highlighted = true;

    struct Case {
        char const* name;
        std::vector<int> ids;
        std::vector<int> seams;
        std::vector<int> modules;
        std::vector<int> any;
    };
    // getSeams and getModules pick their own kind from a mixed request and skip ids the object
    // does not have, such as 7199, one past the last seam. getItems lets the first id decide the
    // kind and ignores ids of the other kinds, so {7184, 2254592} yields only the seam, while the
    // reverse kind of mix yields only modules.
    Case const cases[] = {
        {"empty", {}, {}, {}, {}},
        {"seams in request order", {7170, 7168, 7198}, {7170, 7168, 7198}, {}, {7170, 7168, 7198}},
        {"seams outside the list", {7167, 7199, -5, 7169}, {7169}, {}, {7169}},
        {"modules", {2254603, 2254604, 2254592}, {}, {2254603, 2254592}, {2254603, 2254592}},
        {"module first ignores seams", {2254593, 7168, 2254592}, {7168}, {2254593, 2254592}, {2254593, 2254592}},
        {"seam first ignores modules", {7184, 2254592}, {7184}, {2254592}, {7184}},
        {"whole fixture", {2816007, 2816008, 7168}, {7168}, {}, {2816007}},
        {"negative first counts as seams", {-1, 7168}, {7168}, {}, {7168}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(items.getSeams(c.ids)), c.seams);
        EXPECT_EQ(idsOf(items.getModules(c.ids)), c.modules);
        EXPECT_EQ(idsOf(items.getItems(c.ids)), c.any);
    }

    // A seam comes back in module shape with its position and flags.
    std::vector<IvraModule> const seam = items.getItems({7184});
    ASSERT_EQ(seam.size(), 1u);
    // Seam 16 is horizontal at column 0, row 1. The module shape has no field for the direction,
    // so only position, id and the two flags are compared.
    IvraModule expected(0, 1, 7184);
    expected.selected = true;
    expected.highlighted = true;
    EXPECT_EQ(seam.front(), expected);

    // These are the first ids of fixture 0 in the three ranges. A default object belongs to no
    // fixture and must not claim them.
    IvraItems const none;
    EXPECT_TRUE(none.getSeams({0, 1}).empty());
    EXPECT_TRUE(none.getModules({2252800}).empty());
    EXPECT_TRUE(none.getItems({2816000}).empty());
}

class IvraItemsDatabase : public ProjectDatabaseTest
{
};

TEST_F(IvraItemsDatabase, BuildsFromTheTemplateInTheEditContext)
{
    FixtureTemplate* committed = new FixtureTemplate;
    committed->setLdmGeometry(2, 2);
    addCommitted(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, 4, committed);

    // The edit context has to be open before getMod is called below.
    m_db->createContext();
    IvraItems const fromCommitted(3, 4);
    EXPECT_EQ(fromCommitted.templateId(), 4u);
    // Here the constructor gets a template id instead of a template and looks the grid up itself.
    // A 2 x 2 grid gives 4 modules and 3 * 2 + 2 * 3 = 12 seams.
    EXPECT_EQ(fromCommitted.modules().size(), 4u);
    EXPECT_EQ(fromCommitted.seams().size(), 12u);
    EXPECT_EQ(fromCommitted.seams().front().id, 3 * 1024);

    // The edited copy, not the committed one, is what the context sees.
    Archive::ObjectPtr<FixtureTemplate> const edited = Archive::getMod(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, 4, 0);
    ASSERT_TRUE(edited);
    edited->setLdmGeometry(3, 1);
    // The change is not committed yet, so 3 modules instead of 4 show that the constructor reads
    // through the open context.
    IvraItems const fromEdit(3, 4);
    EXPECT_EQ(fromEdit.modules().size(), 3u);

    WarningCapture const warnings;
    IvraItems const missing(3, 77);
    EXPECT_EQ(warnings.messages().size(), 1);
    // A template that is not found is reported once, but its id is kept and the whole-fixture item
    // still gets its number; only the lists stay empty.
    EXPECT_EQ(missing.templateId(), 77u);
    EXPECT_TRUE(missing.seams().empty());
    EXPECT_TRUE(missing.modules().empty());
    EXPECT_EQ(missing.panel().id, 2816003);
}

// Fixture 0 with one module: 4 seams, 1 module and the whole fixture.
char const* const kOneModule = "00000009"
                               "0006 00000004"
                               "0092 00000000 00000000 00000000 00 00 01 01 01 01"
                               "0092 00000001 00000000 00000001 00 00 01 01 01 01"
                               "0092 00000000 00000000 00000002 00 00 00 01 01 01"
                               "0092 00000000 00000001 00000003 00 00 00 01 01 01"
                               "0006 00000001 0093 00000000 00000000 00226000 00 00"
                               "0093 00000000 00000000 002af800 00 00";

// Gives the saved form as one value, so that two states can be compared across the fields the
// stream holds.
QByteArray savedBytes(IvraItems const& items)
{
    return bytesWritten(502, [&](OutStream& out) { items.save(out); });
}

// A copy shares the item lists until one side writes: the written side gets
// its own list, the other keeps what it had, and a copy reads, compares and
// saves as a deep copy would.
TEST(IvraItems, CopiesShareTheListsUntilWritten)
{
    IvraItems original(7, grid(4, 3));
    original.seams()[2].highlighted = true;
    QByteArray const originalBytes = savedBytes(original);
    // Built separately with the same content, this shares nothing with the original and serves as
    // the model of a deep copy.
    IvraItems deep(7, grid(4, 3));
    deep.seams()[2].highlighted = true;

    std::unique_ptr<IvraItems> const copy(original.clone());
    // Reading goes through const references on purpose: the non-const accessors hand out a
    // writable list and may separate it from the shared one, which would spoil the address checks.
    IvraItems const& copyRead = *copy;
    IvraItems const& originalRead = original;
    EXPECT_EQ(&copyRead.seams(), &originalRead.seams());
    EXPECT_EQ(&copyRead.modules(), &originalRead.modules());

    copy->seams()[5].selected = true;
    copy->panel().selected = true;
    EXPECT_FALSE(originalRead.seams()[5].selected);
    EXPECT_FALSE(originalRead.panel().selected);
    EXPECT_EQ(savedBytes(original), originalBytes);
    // Writing the seams must separate only that list; the modules stay shared by both objects.
    EXPECT_EQ(&copyRead.modules(), &originalRead.modules());

    // Now the original writes while the copy still shares the modules, so separation has to work
    // from either side.
    original.modules()[1].selected = true;
    EXPECT_FALSE(copyRead.modules()[1].selected);

    deep.seams()[5].selected = true;
    deep.panel().selected = true;
    EXPECT_EQ(copyRead.seams(), deep.seams());
    EXPECT_EQ(copyRead.modules(), deep.modules());
    // Seam 7173 is index 5, the one just written, so the lookup must see the copy's own list as
    // well.
    EXPECT_EQ(copyRead.getSeams({7173}), deep.getSeams({7173}));
    EXPECT_EQ(savedBytes(*copy), savedBytes(deep));

    // Loading into a copy replaces its lists and leaves the original's.
    IvraItems loaded(original);
    EXPECT_EQ(readFrom(hexBytes(kOneModule), 502, [&](InStream& in) { loaded.load(in); }), 0);
    EXPECT_EQ(loaded.seams().size(), 4u);
    EXPECT_EQ(originalRead.seams().size(), 31u);
    // Only the length is compared, since selecting module 1 above has changed a flag in the
    // original after originalBytes was taken.
    EXPECT_EQ(savedBytes(original).size(), originalBytes.size());
}

// An edit through the database writes a clone; the version read before the
// edit (what undo keeps) stays as it was, the list the edit did not write is
// the very list both versions hold, and a later edit leaves both earlier
// versions alone.
TEST_F(IvraItemsDatabase, AnEditLeavesTheVersionBeforeIt)
{
    addCommitted(Halcyte::IVRA_ITEMS_ARRAY_ID, 3, new IvraItems(3, grid(2, 2)));
    // Holding this pointer keeps the first version at hand, so it can be compared after both
    // commits.
    Archive::ConstObjectPtr<IvraItems> const before(Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, 3, 0));
    ASSERT_TRUE(before);
    QByteArray const beforeBytes = savedBytes(*before);

    m_db->createContext();
    Archive::ObjectPtr<IvraItems> const edited(Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, 3, 0));
    ASSERT_TRUE(edited);
    // This write separates the seams of the edited object from those in before; the modules are
    // not touched.
    edited->seams()[1].selected = true;
    m_db->commitContext();

    Archive::ConstObjectPtr<IvraItems> const after(Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, 3, 0));
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->seams()[1].selected);
    EXPECT_FALSE(before->seams()[1].selected);
    EXPECT_EQ(savedBytes(*before), beforeBytes);
    // Comparing addresses tells sharing from mere equality: the seams must be a new list, the
    // modules the very same one.
    EXPECT_NE(&after->seams(), &before->seams());
    EXPECT_EQ(&after->modules(), &before->modules());

    m_db->createContext();
    // The second edit touches the other list and starts from the committed first edit, so the last
    // version has to show both changes.
    Archive::ObjectPtr<IvraItems>(Archive::getMod(Halcyte::IVRA_ITEMS_ARRAY_ID, 3, 0))->modules()[0].highlighted = true;
    m_db->commitContext();
    Archive::ConstObjectPtr<IvraItems> const last(Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, 3, 0));
    EXPECT_TRUE(last->modules()[0].highlighted);
    EXPECT_TRUE(last->seams()[1].selected);
    EXPECT_FALSE(after->modules()[0].highlighted);
    EXPECT_FALSE(before->modules()[0].highlighted);
    EXPECT_EQ(savedBytes(*before), beforeBytes);

    // Repeats both edits on an object built from scratch, to show that the sharing leaves no trace
    // in the saved bytes.
    IvraItems deep(3, grid(2, 2));
    deep.seams()[1].selected = true;
    deep.modules()[0].highlighted = true;
    EXPECT_EQ(savedBytes(*last), savedBytes(deep));
}

TEST(IvraItems, StreamLayoutByteForByte)
{
    IvraItems const items(0, grid(1, 1));
    // Template id 9 is followed by a list of four 0092 records and a list of one 0093 record; the
    // whole fixture ends the stream as a single record without a list. In a seam record the third
    // flag byte tells vertical from horizontal. The id 00226000 is 2252800 and 002af800 is
    // 2816000, the first module and whole-fixture ids of fixture 0.
    QByteArray const current = hexBytes(kOneModule);
    EXPECT_EQ(bytesWritten(502, [&](OutStream& out) { items.save(out); }), current);

    struct Case {
        quint16 version;
        QByteArray bytes;
    };
    // As in the newer streams the content is the same; version 403 only puts two more bytes in
    // front.
    Case const cases[] = {{502, current}, {404, current}, {403, hexBytes("0034") + current}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.version);
        // Lists are emptied before they are read.
        IvraItems read(5, grid(3, 3));
        // The target starts as a 3 x 3 grid of fixture 5 with 24 seams and 9 modules, so leftovers
        // would show up in the comparisons below.
        EXPECT_EQ(readFrom(c.bytes, c.version, [&](InStream& in) { read.load(in); }), 0);
        EXPECT_EQ(read.templateId(), 9u);
        EXPECT_EQ(read.seams(), items.seams());
        EXPECT_EQ(read.modules(), items.modules());
        EXPECT_EQ(read.panel(), items.panel());
    }

    std::unique_ptr<IvraItems> const copy(items.clone());
    EXPECT_EQ(copy->seams(), items.seams());
    EXPECT_EQ(copy->modules(), items.modules());
    EXPECT_EQ(copy->panel(), items.panel());
    EXPECT_EQ(copy->getInstanceTag(), 144u);
}

TEST(IvraItems, TruncatedAndMalformedStreamsThrow)
{
    QByteArray const bytes = hexBytes(kOneModule);
    // A stream cut at a record border must fail as well, because the counts read earlier promise
    // more data.
    for (int length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        IvraItems items;
        EXPECT_THROW(readFrom(bytes.left(length), 502, [&](InStream& in) { items.load(in); }), std::runtime_error);
    }
    QByteArray moduleInSeams = bytes;
    // Only the first seam's tag is changed. A module record is shorter than a seam record, so
    // reading it as one would shift what follows.
    moduleInSeams.replace(moduleInSeams.indexOf(hexBytes("0092")), 2, hexBytes("0093"));
    struct Case {
        char const* name;
        QByteArray bytes;
        quint16 version;
    };
    // The version 403 case passes a current stream, so its first bytes are taken for the older
    // lead-in. In the last case six bytes follow a count of 0xffffffff, and the load must end in a
    // runtime_error rather than a failed allocation.
    Case const cases[] = {
        {"module tag among the seams", moduleInSeams, 502},
        {"missing legacy block", bytes, 403},
        {"oversized seam count", hexBytes("00000009 0006 ffffffff 0092 00000000"), 502},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        IvraItems items;
        EXPECT_THROW(readFrom(c.bytes, c.version, [&](InStream& in) { items.load(in); }), std::runtime_error);
    }
}

} // namespace
