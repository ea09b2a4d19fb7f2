/*
 * Checks how a NetworkTile turns a platform's outputs, trunks and loops into named groups with
 * load bars, and when it repaints. The tile draws on two sources: the platform definition says
 * which groups and loops exist, and the property model supplies loads, link and loop states, bit
 * depth and frame rate. A test makes the tile on a definition, stores starting values, attaches
 * the model and then announces changes through it. Results are read from the computed layout, from
 * recorded texts and their pens, or from single pixels of a rendered image.
 */
#include "status_tile_fixture.h"

#include <appengine/halcyte_app_engine.h>
#include <widgets/pipeline/tiles/network_tile.h>
#include <models/output/output_property_model.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>
#include <platform_configurations/w6_platform_definition.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <QFontMetricsF>
#include <QSignalSpy>

#include <memory>

namespace NetworkTileTestCases {

// A one-trunk platform with a chosen number of outputs, with or without
// redundant loops (one per pair of outputs).
class ChosenOutputsDefinition : public W6PlatformDefinition
{
public:
    ChosenOutputsDefinition(unsigned int outputs, bool loops)
        : m_loops(loops)
    {
        setOutputCount(outputs);
    }
    // Without loops the count is 0 for any number of outputs, so a test can store an enabled loop
    // flag and see that the tile ignores it.
    unsigned int getRedundantLoopCount() const override
    {
        return m_loops ? W6PlatformDefinition::getRedundantLoopCount() : 0;
    }

private:
    bool m_loops;
};

// Long names, three lines tall at any size.
class TallNamesDefinition : public ChosenOutputsDefinition
{
public:
    TallNamesDefinition()
        : ChosenOutputsDefinition(4, false)
    {
    }
    // The line breaks make the name tall, so shrinking the font cannot bring it down to a single
    // line. Output 0 is named "1", "out" and "put" on three lines.
    QString getOutputName(unsigned int output) const override
    {
        return QStringLiteral("%1\nout\nput").arg(output + 1);
    }
};

// Built on the first call and kept until the program ends, so it outlives the configurations that
// the fixtures make with it. The tests share this one engine.
HalcyteAppEngine& networkTestEngine()
{
    static HalcyteAppEngine engine;
    return engine;
}

// A configuration that only hands the tile its definition.
class DefinitionConfiguration : public PlatformConfiguration
{
public:
    explicit DefinitionConfiguration(std::shared_ptr<PlatformDefinition> definition)
        : PlatformConfiguration(false, false, networkTestEngine(), std::move(definition), nullptr)
    {
    }
    // No groups are needed, as the fixture builds the tile itself.
    std::vector<PipelineTileGroup> getPipelineTileGroups() override { return {}; }
    PipelineTileGroup getPipelineSystemGroup() override { return {}; }
};

using Output = OutputPropertyModel;

class NetworkTileTest : public StatusTileTest
{
protected:
    // The old tile goes first, because it was built on the configuration that the next line
    // replaces. The new tile has no model until attach() is called, so a second make() in a test
    // needs a second attach().
    void make(std::shared_ptr<PlatformDefinition> definition)
    {
        tile.reset();
        configuration = std::make_unique<DefinitionConfiguration>(std::move(definition));
        tile = std::make_unique<NetworkTile>(list, *configuration);
    }
    void makeOutputs(unsigned int outputs, bool loops)
    {
        make(std::make_shared<ChosenOutputsDefinition>(outputs, loops));
    }
    // Call it after make(), as it needs a tile. Values stored earlier are kept and seen by the
    // tile from the start, except for the depth and the rate, which are set here to 10 and 59.94.
    void attach()
    {
        model.store(Output::NetworkBitDepthProperty, 10u);
        model.store(Output::OutputFrameRateProperty, 59.94);
        tile->setPropertyModel(&model);
    }
    // A load, announced as the model announces a load refresh.
    void load(unsigned int output, double value, bool overloaded = false)
    {
        // Value and flags are in place before the first announcement, so the tile finds both when
        // it reacts. The processor load is announced last: an output's load asks for no repaint by
        // itself, but the processor load does.
        model.store(Output::OutputLoadFamily + int(output), value);
        model.storeFlags(Output::OutputLoadFamily + int(output),
                         visibleWith(overloaded ? unsigned(Output::Overloaded) : 0u));
        model.put(Output::OutputLoadFamily + int(output), value);
        model.put(Output::OutputInUseFamily + int(output), true);
        model.put(Output::ProcessorLoadProperty, 0.5);
    }

    // The order matters when the fixture is destroyed: the tile goes first, then the configuration
    // and the model it was using.
    StatusTileModel model;
    std::unique_ptr<DefinitionConfiguration> configuration;
    std::unique_ptr<NetworkTile> tile;
};

TEST_F(NetworkTileTest, HasItsFixedIdentity)
{
    makeOutputs(4, true);
    EXPECT_EQ(tile->getPropertyId(), PropertyId::NetworkEditor);
    EXPECT_EQ(tile->objectName(), QStringLiteral("networkTile"));
    EXPECT_EQ(tile->getTitle(), QStringLiteral("Network"));
    EXPECT_EQ(tile->getShape(), PipelineTile::Square);
    EXPECT_EQ(tile->controlAction(), nullptr);
}

TEST_F(NetworkTileTest, WithoutAModelShowsDefaultsAndNoGroups)
{
    // The definition has eight outputs, yet no groups are laid out, since that waits for a model.
    makeOutputs(8, false);
    EXPECT_EQ(tile->getBitDepthText(), QStringLiteral("0b"));
    EXPECT_EQ(tile->getFrameRateText(), QStringLiteral("0.00"));
    EXPECT_EQ(tile->getUnitText(), QStringLiteral("Hz"));
    EXPECT_EQ(tile->getGroupCount(), 0u);
    EXPECT_TRUE(tile->getGroupLayout().empty());
    EXPECT_EQ(tile->getLoadViewGridSize(), QSize(0, 0));

    TextRecorder recorder;
    record(*tile, recorder);
    EXPECT_EQ(texts(recorder), (std::vector<QString>{"Network", "0b", "0.00", "Hz"}));
}

// One grid to expect. Bit n of enabledLoops enables loop n, which joins the groups with indices 2n
// and 2n + 1; 0x2 is thus loop 1 with the groups named 3 and 4. The grid's width counts columns
// and its height counts rows.
struct GridCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    char const* name;
    unsigned int outputs;
    bool loops;
    unsigned int enabledLoops;
    QSize grid;
};

class NetworkTileGridTest : public NetworkTileTest, public ::testing::WithParamInterface<GridCase>
{
};

TEST_P(NetworkTileGridTest, LaysGroupsOutInColumnsWithoutSplittingALoop)
{
    GridCase const& c = GetParam();
    makeOutputs(c.outputs, c.loops);
    // Stores a flag for each of the 32 bits, even past the platform's last loop. The cast makes
    // the stored variant a bool and not a number.
    for (unsigned int loop = 0; loop < 32; ++loop)
        model.store(Output::LoopEnabledFamily + int(loop), bool((c.enabledLoops >> loop) & 1u));
    attach();
    EXPECT_EQ(tile->getLoadViewGridSize(), c.grid);
    auto const& layout = tile->getGroupLayout();
    ASSERT_EQ(layout.size(), std::size_t(c.outputs));
    // Without groups the row count may be 0, and the modulo below would divide by it.
    if (c.outputs == 0)
        return;
    // Column by column, top to bottom, each column as wide as the others.
    int const rows = c.grid.height();
    for (unsigned int group = 0; group < c.outputs; ++group) {
        SCOPED_TRACE(group);
        // The group in the same row of the first column. With four rows, group 5 is in row 5 % 4 =
        // 1, so its y must match that of group 1, and its cell must lie to the right of group 5 -
        // 4 = 1.
        QRectF const& first = layout[group % unsigned(rows)].cell;
        EXPECT_DOUBLE_EQ(layout[group].cell.y(), first.y());
        EXPECT_DOUBLE_EQ(layout[group].cell.width(), layout[0].cell.width());
        if (group >= unsigned(rows)) {
            EXPECT_GT(layout[group].cell.x(), layout[group - unsigned(rows)].cell.right());
        }
        EXPECT_EQ(layout[group].name.text(), QString::number(group + 1));
    }
    // The two groups of an enabled loop always share a column.
    for (unsigned int group = 0; group + 1 < c.outputs; group += 2) {
        if (c.loops && ((c.enabledLoops >> (group / 2)) & 1u)) {
            EXPECT_DOUBLE_EQ(layout[group].cell.x(), layout[group + 1].cell.x()) << "loop " << group / 2;
        }
    }
}

// The six-output cases show the rule. Two columns of three would part groups 3 and 4, so enabling
// loop 1 (0x2) gives four rows, filled 4 + 2. Loop 0 (0x1) already fits in the first column and
// changes nothing, and neither does 0x2 on a platform without redundancy.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkTileGridTest,
    ::testing::Values(GridCase{"one", 1, false, 0, QSize(1, 1)}, GridCase{"four", 4, true, 0x3, QSize(1, 4)},
                      GridCase{"five", 5, false, 0, QSize(2, 4)}, GridCase{"sixEven", 6, true, 0, QSize(2, 3)},
                      GridCase{"sixFirstLoop", 6, true, 0x1, QSize(2, 3)},
                      GridCase{"sixMiddleLoopKeptWhole", 6, true, 0x2, QSize(2, 4)},
                      GridCase{"sixMiddleLoopWithoutRedundancy", 6, false, 0x2, QSize(2, 3)},
                      GridCase{"eight", 8, false, 0, QSize(2, 4)}, GridCase{"ten", 10, true, 0x1F, QSize(3, 4)},
                      GridCase{"twelve", 12, false, 0, QSize(3, 4)}),
    [](::testing::TestParamInfo<GridCase> const& info) { return std::string(info.param.name); });

TEST_F(NetworkTileTest, EnablingALoopLaysTheGroupsOutAgain)
{
    makeOutputs(6, true);
    attach();
    EXPECT_EQ(tile->getLoadViewGridSize(), QSize(2, 3));
    QSignalSpy repaints(tile.get(), &NetworkTile::repaintRequested);
    // The flag is stored first and the loop count announced after it, so the tile finds the new
    // flag when it lays out again. Loop 1 then moves the groups with indices 2 and 3 into one
    // column.
    model.store(Output::LoopEnabledFamily + 1, true);
    model.put(Output::RedundantLoopsProperty, 2u);
    EXPECT_EQ(tile->getLoadViewGridSize(), QSize(2, 4));
    EXPECT_DOUBLE_EQ(tile->getGroupLayout()[2].cell.x(), tile->getGroupLayout()[3].cell.x());
    EXPECT_GE(repaints.count(), 1);
}

TEST_F(NetworkTileTest, OneTrunkOutputsEachHaveOneFullWidthBarGrowingFromTheLeft)
{
    makeOutputs(8, false);
    attach();
    auto const& layout = tile->getGroupLayout();
    ASSERT_EQ(layout.size(), 8u);
    for (auto const& item : layout) {
        ASSERT_EQ(item.bars.size(), 1u);
        EXPECT_LE(item.bars[0].height(), 8.0);
        // The bar ends one unit short of the cell's right edge.
        EXPECT_DOUBLE_EQ(item.bars[0].right(), item.cell.right() - 1.0);
    }
    load(2, 0.5);
    QImage const image = render(*tile);
    QRectF const bar = layout[2].bars[0];
    double const middle = bar.center().y();
    // At half load the filled part ends in the middle of the bar, so the samples at 20 and 80
    // percent lie on either side of that end.
    EXPECT_EQ(at(image, {bar.x() + bar.width() * 0.2, middle}), NetworkTile::loadedColour);
    EXPECT_EQ(at(image, {bar.x() + bar.width() * 0.8, middle}), NetworkTile::loadBarColour);
    // An unloaded output's bar is empty.
    QRectF const other = layout[3].bars[0];
    EXPECT_EQ(at(image, {other.x() + other.width() * 0.2, other.center().y()}), NetworkTile::loadBarColour);
}

TEST_F(NetworkTileTest, TrunksHaveABarPerOutputGrowingFromTheBottomAndADirectConnectTrunkOne)
{
    // This platform groups its outputs by trunk: four groups, named by letters, with ten bars
    // each.
    make(createPlatformDefinition(Platform::KV70));
    attach();
    auto const& layout = tile->getGroupLayout();
    ASSERT_EQ(layout.size(), 4u);
    EXPECT_EQ(tile->getLoadViewGridSize(), QSize(1, 4));
    QStringList names;
    for (auto const& item : layout) {
        names << item.name.text();
        EXPECT_EQ(item.bars.size(), 10u);
    }
    EXPECT_EQ(names, (QStringList{"A", "B", "C", "D"}));

    // Asks the definition which outputs belong to the first trunk, so the test does not assume how
    // outputs are numbered across trunks.
    auto const outputs = configuration->platformDefinition()->getInterfaceIndices(
        PlatformDefinition::InterfaceType::TrunkOutput, 0);
    ASSERT_TRUE(outputs);
    load((*outputs)[0], 0.5);
    QImage const image = render(*tile);
    QRectF const bar = layout[0].bars[0];
    // An upright bar at half load is filled at its foot and empty at its top.
    EXPECT_EQ(at(image, {bar.center().x(), bar.bottom() - 1}), NetworkTile::loadedColour);
    EXPECT_EQ(at(image, {bar.center().x(), bar.top() + 0.5}), NetworkTile::loadBarColour);
    // One loaded output is enough to make its whole group count as loaded.
    EXPECT_TRUE(tile->isGroupLoaded(0));
    EXPECT_FALSE(tile->isGroupLoaded(1));

    // Switching the second trunk's mode replaces its ten bars with a single one and changes its
    // interface type, while the first trunk stays as it was. The layout is fetched again because
    // the switch rebuilds it.
    model.put(Output::TrunkVqModeFamily + 1, true);
    ASSERT_EQ(tile->getGroupLayout()[1].bars.size(), 1u);
    EXPECT_EQ(tile->getInterfaceType(1), PlatformDefinition::InterfaceType::VQInterface);
    EXPECT_EQ(tile->getInterfaceType(0), PlatformDefinition::InterfaceType::TrunkOutput);
}

TEST_F(NetworkTileTest, AnyLoadFillsAtLeastOneUnitAndNeverMoreThanTheBar)
{
    // On this bar, 0.25 of 40 is 10 wide. With the last argument true the fill rises from the
    // bottom: 0.5 of 8 is 4 high, so it starts at 28 - 4 = 24. A load of 0.001 would fill 0.04 and
    // is raised to 1, while 1.7 is cut to the whole bar.
    QRectF const bar(10, 20, 40, 8);
    EXPECT_EQ(NetworkTile::getLoadedBarRect(bar, 0.001, false), QRectF(10, 20, 1, 8));
    EXPECT_EQ(NetworkTile::getLoadedBarRect(bar, 0.25, false), QRectF(10, 20, 10, 8));
    EXPECT_EQ(NetworkTile::getLoadedBarRect(bar, 0.5, true), QRectF(10, 24, 40, 4));
    EXPECT_EQ(NetworkTile::getLoadedBarRect(bar, 0.001, true), QRectF(10, 27, 40, 1));
    EXPECT_EQ(NetworkTile::getLoadedBarRect(bar, 1.7, false), bar);

    makeOutputs(8, false);
    attach();
    load(0, 0.001);
    QImage const image = render(*tile);
    // One unit at the bar's left edge, smoothed over the pixels it touches.
    QRectF const loaded = tile->getGroupLayout()[0].bars[0];
    // Smoothing blends this pixel with its surroundings, so its colour is tested for a clear lead
    // of green over red and not for an exact value. The sample at 3.5 is well past the one filled
    // unit.
    QColor const edge = at(image, {loaded.x() + 0.5, loaded.center().y()});
    EXPECT_NE(edge, NetworkTile::loadBarColour);
    EXPECT_GT(edge.green(), edge.red() + 40);
    EXPECT_EQ(at(image, {loaded.x() + 3.5, loaded.center().y()}), NetworkTile::loadBarColour);
}

TEST_F(NetworkTileTest, AnOverloadedOutputIsRedOnlyWhileItCarriesLoad)
{
    makeOutputs(8, false);
    attach();
    load(1, 0.4, true);
    // Carries the overload flag but no load, so its bar must stay empty.
    load(2, 0.0, true);
    QImage const image = render(*tile);
    // Both ends are sampled because an overloaded bar is red over its full width and not just over
    // the 40 percent it carries.
    QRectF const red = tile->getGroupLayout()[1].bars[0];
    EXPECT_EQ(at(image, {red.x() + 1.5, red.center().y()}), NetworkTile::errorColour);
    EXPECT_EQ(at(image, {red.right() - 1.5, red.center().y()}), NetworkTile::errorColour);
    QRectF const empty = tile->getGroupLayout()[2].bars[0];
    EXPECT_EQ(at(image, {empty.x() + 1.5, empty.center().y()}), NetworkTile::loadBarColour);
}

TEST_F(NetworkTileTest, GroupNamesAreColouredByLinkLoadAndOverload)
{
    makeOutputs(4, false);
    attach();
    // Sets up three kinds of group: output 0 without a link, output 1 in use but idle, and output
    // 2 in use with a load. Their names are the index plus one.
    model.put(Output::OutputInUseFamily + 1, true);
    load(2, 0.3);
    TextRecorder normal;
    record(*tile, normal);
    EXPECT_EQ(penOf(normal, "1"), NetworkTile::inactiveColour);
    EXPECT_EQ(penOf(normal, "2"), NetworkTile::activeColour);
    EXPECT_EQ(penOf(normal, "3"), NetworkTile::loadedColour);

    // An overload of the processor as a whole reddens the name of the group that carries load; the
    // idle group keeps its colour.
    model.setFlags(Output::ProcessorLoadProperty, visibleWith(Output::Overloaded));
    TextRecorder overloaded;
    record(*tile, overloaded);
    EXPECT_EQ(penOf(overloaded, "3"), NetworkTile::errorColour);
    EXPECT_EQ(penOf(overloaded, "2"), NetworkTile::activeColour);
}

struct LoopLineCase {
    char const* name;
    // A variant, so that a case can leave it empty, as when no state is known.
    QVariant state;
    QColor colour;
};

class NetworkTileLoopTest : public NetworkTileTest, public ::testing::WithParamInterface<LoopLineCase>
{
};

TEST_P(NetworkTileLoopTest, JoinsAnEnabledPairByALineColouredByTheCableState)
{
    LoopLineCase const& c = GetParam();
    makeOutputs(4, true);
    // Loop 0 joins the first two groups; loop 1 stays off, which leaves the third group as the
    // counterexample at the end.
    model.store(Output::LoopEnabledFamily + 0, true);
    model.store(Output::LoopStateFamily + 0, c.state);
    attach();
    model.put(Output::OutputInUseFamily + 0, true);
    QImage const image = render(*tile);
    auto const& layout = tile->getGroupLayout();
    QRectF const first = layout[0].cell;
    QRectF const second = layout[1].cell;
    // The line runs down the left edge from the first name's middle to the
    // second name's middle, through the joint of the two cells.
    for (double y : {first.center().y() + 1, first.bottom() - 0.5, second.top() + 1.5, second.center().y() - 1}) {
        SCOPED_TRACE(y);
        int found = 0;
        // The thin line may fall on either side of the cell's edge, so three neighbouring columns
        // are tried and one match is enough.
        for (int x = int(first.x()) - 1; x <= int(first.x()) + 1; ++x)
            found += at(image, {x + 0.0, y}) == c.colour;
        EXPECT_GE(found, 1);
    }
    // The second group of the pair draws no bars; the first draws its bar
    // half a row lower, between the two names.
    ASSERT_EQ(layout[0].bars.size(), 1u);
    // Half a row below the first name's middle is the joint between the two cells.
    EXPECT_DOUBLE_EQ(layout[0].bars[0].center().y() - first.center().y(), first.height() / 2);
    // The layout still holds a bar for the second group, so its place can be sampled to show that
    // nothing was painted there.
    QRectF const secondBar = layout[1].bars[0];
    EXPECT_NE(at(image, secondBar.center()), NetworkTile::loadBarColour);
    // A group outside an enabled loop has no line.
    QRectF const third = layout[2].cell;
    EXPECT_NE(at(image, {third.x(), third.center().y() + 1}), c.colour);
}

// Of these states just the intact loop gets the loaded colour. A default state and an empty
// variant both count as errors, so a loop without a clear report is not shown as intact.
INSTANTIATE_TEST_SUITE_P(
    States, NetworkTileLoopTest,
    ::testing::Values(
        LoopLineCase{"intact", QVariant::fromValue(LoopCableRedundancyState(CableRedundancyState::Loop)),
                     NetworkTile::loadedColour},
        LoopLineCase{"noLoop", QVariant::fromValue(LoopCableRedundancyState(CableRedundancyState::NoLoop)),
                     NetworkTile::errorColour},
        LoopLineCase{"incorrect", QVariant::fromValue(LoopCableRedundancyState(CableRedundancyState::IncorrectLoop)),
                     NetworkTile::errorColour},
        LoopLineCase{"disagreeing", QVariant::fromValue(LoopCableRedundancyState()), NetworkTile::errorColour},
        LoopLineCase{"unknown", QVariant(), NetworkTile::errorColour}),
    [](::testing::TestParamInfo<LoopLineCase> const& info) { return std::string(info.param.name); });

// The argument is a group and not a loop: groups 2 and 3 both read loop 1. Before a model is
// attached the answer is NoLoop. Afterwards the stored value may be a single cable state or its
// number, where 2 is IncorrectLoop; a text cannot be converted and gives the default state.
TEST_F(NetworkTileTest, ReadsTheLoopStateInEveryForm)
{
    makeOutputs(4, true);
    EXPECT_EQ(tile->getLoopRedundancyState(0), LoopCableRedundancyState(CableRedundancyState::NoLoop));
    attach();
    model.store(Output::LoopStateFamily + 1, QVariant::fromValue(CableRedundancyState::Loop));
    EXPECT_EQ(tile->getLoopRedundancyState(3), LoopCableRedundancyState(CableRedundancyState::Loop));
    model.store(Output::LoopStateFamily + 1, 2u);
    EXPECT_EQ(tile->getLoopRedundancyState(2), LoopCableRedundancyState(CableRedundancyState::IncorrectLoop));
    model.store(Output::LoopStateFamily + 1, QStringLiteral("loop"));
    EXPECT_EQ(tile->getLoopRedundancyState(2), LoopCableRedundancyState());
}

TEST_F(NetworkTileTest, StatusLineShowsDepthAndRateAndTurnsOnlyTheRateRedOutOfRange)
{
    makeOutputs(4, false);
    attach();
    // Wide enough for the unit: in the tile itself the tile font leaves no
    // room for it beside a four-digit rate.
    QRectF const body(3, 20, 90, 50);
    // Paints the body alone into a rectangle of the test's choosing. The painter ends when the
    // lambda returns, before the recorder is read.
    auto drawBody = [this, &body](TextRecorder& recorder) {
        QPainter painter(&recorder);
        tile->renderBody(painter, body);
    };
    TextRecorder inRange;
    drawBody(inRange);
    EXPECT_EQ(penOf(inRange, "10b"), NetworkTile::activeColour);
    EXPECT_EQ(penOf(inRange, "59.94"), NetworkTile::activeColour);
    EXPECT_EQ(penOf(inRange, "Hz"), NetworkTile::activeColour);

    QSignalSpy repaints(tile.get(), &NetworkTile::repaintRequested);
    // Changes the flags and leaves the value alone, so the text stays 59.94 and just its colour
    // and that of the unit change, with one repaint.
    model.setFlags(Output::OutputFrameRateProperty, visibleWith(Output::OutOfRange));
    EXPECT_EQ(repaints.count(), 1);
    TextRecorder outOfRange;
    drawBody(outOfRange);
    EXPECT_EQ(penOf(outOfRange, "10b"), NetworkTile::activeColour);
    EXPECT_EQ(penOf(outOfRange, "59.94"), NetworkTile::errorColour);
    EXPECT_EQ(penOf(outOfRange, "Hz"), NetworkTile::errorColour);
}

TEST_F(NetworkTileTest, ANarrowBodyDropsTheUnitAndRightAlignsTheRate)
{
    makeOutputs(4, false);
    attach();
    QFontMetricsF const metrics(PipelineTile::font());
    double const bitPart = metrics.horizontalAdvance("10b") + 3;
    double const rateWidth = metrics.horizontalAdvance("59.94");
    // One unit wider than the depth, a gap of 3 and the rate, so no room remains for the unit
    // text.
    QRectF const body(3, 20, bitPart + rateWidth + 1, 50);
    TextRecorder recorder;
    {
        QPainter painter(&recorder);
        tile->renderBody(painter, body);
    }
    EXPECT_FALSE(hasText(recorder, "Hz"));
    for (TextRecorder::Item const& item : recorder.items()) {
        if (item.text == "59.94") {
            // The baseline gives the text's left end, so adding the measured width gives the right
            // end, which should sit 0.25 inside the body.
            EXPECT_NEAR(item.baseline.x() + rateWidth, body.right() - 0.25, 1.0);
        }
        if (item.text == "10b") {
            EXPECT_NEAR(item.baseline.x(), body.x() + 0.25, 1.0);
        }
    }
    // The same values in a body 90 wide do get the unit, so it was the width that dropped it.
    TextRecorder wide;
    {
        QPainter painter(&wide);
        tile->renderBody(painter, QRectF(3, 20, 90, 50));
    }
    EXPECT_TRUE(hasText(wide, "Hz"));
}

// A rate the processor does not know (-1) shows as a dash without its unit.
TEST_F(NetworkTileTest, AnUnknownRateShowsADashWithoutItsUnit)
{
    makeOutputs(4, false);
    attach();
    // Zero is treated as a known rate and keeps its unit, unlike -1.
    struct Case {
        double rate;
        QString text;
        bool unit;
    } const cases[] = {
        {-1.0, QStringLiteral("\u2013"), false},
        {59.94, QStringLiteral("59.94"), true},
        {0.0, QStringLiteral("0.00"), true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.rate);
        // The cases share one tile, so the second one also shows that the unit returns after a
        // dash.
        model.put(Output::OutputFrameRateProperty, c.rate);
        EXPECT_EQ(tile->getFrameRateText(), c.text);
        TextRecorder recorder;
        {
            QPainter painter(&recorder);
            tile->renderBody(painter, QRectF(3, 20, 90, 50));
        }
        EXPECT_TRUE(hasText(recorder, c.text));
        EXPECT_EQ(hasText(recorder, "Hz"), c.unit);
    }
}

TEST_F(NetworkTileTest, OfflineShowsOnlyOffline)
{
    makeOutputs(4, false);
    // Stored before attaching, so the tile starts offline. The depth and rate that attach() stores
    // are present but must not be drawn.
    model.store(Output::OfflineProperty, 1u);
    attach();
    TextRecorder recorder;
    record(*tile, recorder);
    EXPECT_EQ(texts(recorder), (std::vector<QString>{"Network", "Offline"}));
}

TEST_F(NetworkTileTest, RepaintsForWhatItShowsAndNotWhileOffline)
{
    makeOutputs(4, false);
    attach();
    QSignalSpy repaints(tile.get(), &NetworkTile::repaintRequested);
    // Four announcements of things the tile shows, with one repaint for each.
    model.put(Output::OutputInUseFamily + 1, true);
    model.put(Output::LoopStatesChangedProperty, QVariant());
    model.put(Output::ProcessorLoadProperty, 0.2);
    model.put(Output::NetworkBitDepthProperty, 12u);
    EXPECT_EQ(repaints.count(), 4);
    EXPECT_EQ(tile->getBitDepthText(), QStringLiteral("12b"));
    // Neither a single output's load nor an id the tile does not use asks for a repaint; the load
    // waits for the processor load announcement.
    model.put(Output::OutputLoadFamily + 1, 0.2);
    model.put(99, 1);
    EXPECT_EQ(repaints.count(), 4);

    model.store(Output::OfflineProperty, 1u);
    model.put(Output::OfflineProperty, 1u);
    // Going offline is itself drawn, hence one more repaint; the three changes after it add none.
    EXPECT_EQ(repaints.count(), 5);
    model.put(Output::OutputInUseFamily + 1, false);
    model.put(Output::ProcessorLoadProperty, 0.3);
    model.put(Output::OutputFrameRateProperty, 50.0);
    EXPECT_EQ(repaints.count(), 5);
    // The new rate was still taken in while offline, although no repaint was asked for.
    EXPECT_EQ(tile->getFrameRateText(), QStringLiteral("50.00"));
}

TEST_F(NetworkTileTest, GroupNamesShrinkInHalfPointsUntilTheyFitARow)
{
    makeOutputs(8, false);
    attach();
    QRectF const view = tile->getLoadViewRect();
    // Eight groups stand in two columns of four, so a row is a quarter of the view's height.
    double const row = view.height() / 4;
    QFont const font = tile->getGroupFont();
    EXPECT_LE(font.pointSizeF(), PipelineTile::font().pointSizeF());
    // Above the lower limit of 6, so the size found here was set by the row height and not by the
    // limit.
    EXPECT_GE(font.pointSizeF(), 6.5);
    EXPECT_LE(QFontMetricsF(font).size(0, "8").height(), row);
    // If the font was shrunk at all, half a point more must be too tall, which shows that the
    // shrinking stopped at the first size that fits.
    if (font.pointSizeF() < PipelineTile::font().pointSizeF()) {
        QFont larger = font;
        larger.setPointSizeF(font.pointSizeF() + 0.5);
        EXPECT_GT(QFontMetricsF(larger).size(0, "8").height(), row);
    }
    EXPECT_EQ(tile->getGroupLayout()[0].name.text(), QStringLiteral("1"));

    // Three-line names do not fit a row even at the smallest size, so the shrinking must end at 6
    // points instead of going on.
    make(std::make_shared<TallNamesDefinition>());
    attach();
    EXPECT_DOUBLE_EQ(tile->getGroupFont().pointSizeF(), 6.0);
}

} // namespace NetworkTileTestCases
