/*
 * Checks the two layers that draw colour targets on the chromaticity chart, each as a model paired
 * with a ColourSpaceTargetsLayerItem in a scene. Edits and live states reach the models through
 * the database watches, and the items follow the models by signals, so tests change the database
 * and then read markers and error bars. The other direction starts at the item: setMouseDown()
 * plays press and release, and moving a marker writes the point to the edit preset as an undo
 * step. Targets have one running index: four per input (red, green, blue, white) and three per
 * fixture type, which has no white.
 */
#include "colour_space_database.h"

#include <models/colour_space/colour_space_targets_layer_item.h>
#include <models/colour_space/input_colour_space_targets_layer_model.h>
#include <models/colour_space/output_colour_space_targets_layer_model.h>

#include <gorvik_widgets/chart/colour_target_item.h>

#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>

namespace ColourSpaceTargetsLayerTestCases {

QPointF const red709{0.64, 0.33};
QPointF const green709{0.30, 0.60};
QPointF const blue709{0.15, 0.06};
// Lies inside the Rec. 709 triangle and so gives no error bar. The next point has x = 0.70, beyond
// red's 0.64, which is the largest x of that triangle.
QPointF const d65{0.3127, 0.329};
// A white far outside the Rec. 709 triangle.
QPointF const outsideWhite{0.70, 0.25};

// Both layers in an offscreen scene, each drawn by its chart item, fed by the
// project's changes as the platform configuration would feed them.
class ColourSpaceTargetsLayerTest : public ColourSpaceDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourSpaceDatabaseTest::SetUp());
        // The scene takes ownership in addItem(); these pointers are valid until TearDown() clears
        // it.
        m_inputItem = new ColourSpaceTargetsLayerItem;
        m_outputItem = new ColourSpaceTargetsLayerItem;
        m_scene.addItem(m_inputItem);
        m_scene.addItem(m_outputItem);
        // The items get their models before the project opens, so all content reaches them by way
        // of the models' signals.
        m_inputItem->setModel(&m_input);
        m_outputItem->setModel(&m_output);
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const& s) {
            m_input.onEditPresetChange(s);
            m_output.onEditPresetChange(s);
        });
        watch(Halcyte::graviskStateTag, [this](Archive::ObjectChangeSignal const& s) {
            m_input.onGraviskStateChange(s);
            m_output.onGraviskStateChange(s);
        });
        watch(Halcyte::stackingPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            m_input.onStackingPropertiesChange(s);
            m_output.onStackingPropertiesChange(s);
        });
        watch(Halcyte::stackingMemberStateTag, [this](Archive::ObjectChangeSignal const& s) {
            m_input.onStackingMemberStateChange(s);
            m_output.onStackingMemberStateChange(s);
        });
        // The live arrays differ by layer: inputs follow the video input states, outputs the
        // colorimetry and the states of the fixture types.
        watchArray(Halcyte::VIDEO_INPUT_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_input.onVideoInputStateArrayChange(s); });
        watchArray(Halcyte::OUTPUT_COLORIMETRY_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_output.onOutputColorimetryArrayChange(s); });
        watchArray(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_output.onFixtureTemplateStateArrayChange(s); });
        m_input.onProjectOpened();
        m_output.onProjectOpened();
    }
    void TearDown() override
    {
        // Deletes the items while their models and the database still exist. The models are
        // declared after the scene and would otherwise be destroyed before the items that refer to
        // them.
        m_scene.clear();
        ColourSpaceDatabaseTest::TearDown();
    }

    void selectInputs(std::vector<unsigned int> const& on, std::vector<unsigned int> const& off = {})
    {
        auto const [deselected, selected] = selection(Halcyte::VIDEO_INPUT_ARRAY_ID, on, off);
        m_input.handleSelectionChange(deselected, selected);
    }
    void selectTypes(std::vector<unsigned int> const& on, std::vector<unsigned int> const& off = {})
    {
        auto const [deselected, selected] = selection(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, on, off);
        m_output.handleSelectionChange(deselected, selected);
    }

    // An input state whose own targets (and so its gamut) are these.
    void setStateTargets(unsigned int id, Gravisk::Targets const& targets)
    {
        // Writes to the live state, not to the edit preset. Error bars follow these targets, while
        // the markers follow the preset, so a test can set one without the other.
        edit([&] {
            Archive::ObjectPtr<VideoInputState> state(
                Archive::getMod(Halcyte::VIDEO_INPUT_ARRAY_ID, id, Archive::CurrentDatabase));
            Gravisk::InputProperties properties;
            properties.targets = targets;
            state->setGraviskProperties(properties);
        });
    }

    static std::vector<QPointF> markerPositions(ColourSpaceTargetsLayerItem const& item)
    {
        // Keeps the order of the item's markers, so an index here is the index the model uses.
        std::vector<QPointF> positions;
        for (ColourTargetItem const* marker : item.targets())
            positions.push_back(marker->pos());
        return positions;
    }

    QGraphicsScene m_scene;
    InputColourSpaceTargetsLayerModel m_input;
    OutputColourSpaceTargetsLayerModel m_output;
    ColourSpaceTargetsLayerItem* m_inputItem = nullptr;
    ColourSpaceTargetsLayerItem* m_outputItem = nullptr;
};

TEST_F(ColourSpaceTargetsLayerTest, TwoInputsShowEightTargetsAndADragMovesTheRedOfBoth)
{
    // The inputs differ in red and green, which lets the drag below show that both take over the
    // same red.
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    setInput(sdi0, customTargets({0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}, d65));
    QSignalSpy counts(&m_input, &ColourTargetsLayerModel::targetCountChanged);
    selectInputs({dviId, sdiId});
    // Two inputs are added in one selection change, and the layer reports the new count once.
    EXPECT_EQ(counts.count(), 1);
    ASSERT_EQ(m_input.getTargetCount(), 8u);
    ASSERT_EQ(m_inputItem->targets().size(), 8u);
    std::vector<QPointF> const shown = markerPositions(*m_inputItem);
    // Indices 0 to 3 belong to DVI and 4 to 7 to SDI: index 5 is SDI's green and index 7 its
    // white.
    EXPECT_EQ(shown[0], red709);
    EXPECT_EQ(shown[3], d65);
    EXPECT_EQ(shown[4], QPointF(0.68, 0.32));
    EXPECT_EQ(m_inputItem->targets()[5]->brush().color(), QColor(128, 255, 128, 192));
    EXPECT_EQ(m_inputItem->targets()[7]->brush().color(), QColor(255, 255, 255, 192));
    EXPECT_TRUE(m_inputItem->targets()[4]->flags() & QGraphicsItem::ItemIsMovable);

    // The user drags the red marker of the second input.
    QPointF const dragged(0.66, 0.31);
    // Press, move, release: setPos() stands for the mouse movement and passes the new position on
    // to the model.
    m_inputItem->setMouseDown(4, true);
    m_inputItem->targets()[4]->setPos(dragged);
    m_inputItem->setMouseDown(4, false);
    // The drag writes to both inputs, yet it is a single undo step.
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Input Colour Space Red Target"));
    EXPECT_EQ(gravisk().getInputProperties(dvi0)->targets.redTarget, dragged);
    EXPECT_EQ(gravisk().getInputProperties(sdi0)->targets.redTarget, dragged);
    std::vector<QPointF> const moved = markerPositions(*m_inputItem);
    EXPECT_EQ(moved[0], dragged);
    EXPECT_EQ(moved[4], dragged);
    // Only red was written; green keeps the value of its own input.
    EXPECT_EQ(moved[1], green709);

    // Dragging the white stores it, but the marker only follows the stored
    // white through the edit preset's change.
    EXPECT_FALSE(m_input.setTargetPos(3, QPointF(0.31, 0.32)));
    EXPECT_EQ(m_stack.count(), 2);
    EXPECT_EQ(m_input.getTargetPos(7), QPointF(0.31, 0.32));
}

TEST_F(ColourSpaceTargetsLayerTest, AnInputWithoutPropertiesHasItsTargetsAtTheOrigin)
{
    // Nothing was stored for DVI. The input still counts with four targets, so the indices of a
    // selection do not depend on which inputs have properties.
    selectInputs({dviId});
    ASSERT_EQ(m_input.getTargetCount(), 4u);
    for (unsigned int i = 0; i < 4; ++i)
        EXPECT_EQ(m_input.getTargetPos(i), QPointF()) << i;
    // Target numbers run from 0 to 3, so 9 names none, and the null point comes back instead of an
    // error.
    EXPECT_EQ(m_input.getTargetPos(dvi0, 9), QPointF());
    // Index 12 would be the red of a fourth input (12 / 4 = 3), but one is selected.
    EXPECT_EQ(m_input.getTargetPos(12), QPointF()) << "beyond the selected inputs";
}

TEST_F(ColourSpaceTargetsLayerTest, StackingActiveGreysEveryMarkerAndReportsThePress)
{
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    selectInputs({dviId});
    change<StackingProperties>(Halcyte::stackingPropertiesTag,
                               [](StackingProperties& p) { p.stackingMode = StackingMode::Member; });
    EXPECT_FALSE(m_input.stackingActive()) << "the stack group is not active yet";
    // Created after the switch to member mode, so the single signal counted below comes from the
    // group becoming active.
    QSignalSpy refreshed(&m_input, &ColourTargetsLayerModel::targetDataChanged);
    change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                [](StackingMemberState& s) { s.setStackingActive(StackGroup::Input, true); });
    EXPECT_TRUE(m_input.stackingActive());
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_FALSE(m_output.stackingActive()) << "the output layer follows the group Global Colour";
    for (ColourTargetItem const* marker : m_inputItem->targets()) {
        EXPECT_EQ(marker->pen().color(), QColor(Qt::darkGray));
        EXPECT_FALSE(marker->flags() & QGraphicsItem::ItemIsMovable);
    }

    // Sticky would leave a test pattern on the wall if the press were treated as a normal one,
    // which makes the check for no pattern meaningful.
    change<GraviskState>(Halcyte::graviskStateTag, [](GraviskState& s) { s.showTargetOnDrag = GraviskState::Sticky; });
    QSignalSpy clicked(&m_input, &ColourSpaceTargetsLayerModel::disabledTargetClicked);
    m_inputItem->setMouseDown(2, true);
    // The marker is moved by code, which the missing movable flag does not prevent. The layer has
    // to put it back to blue709 and store nothing.
    m_inputItem->targets()[2]->setPos(0.2, 0.2);
    m_inputItem->setMouseDown(2, false);
    ASSERT_EQ(clicked.count(), 1);
    // The signal carries the index of the pressed marker.
    EXPECT_EQ(clicked.at(0).at(0).value<std::size_t>(), 2u);
    EXPECT_EQ(m_inputItem->targets()[2]->pos(), blue709) << "a disabled marker stays";
    EXPECT_EQ(m_stack.count(), 0);
    EXPECT_FALSE(stored<VideoModeState>(Halcyte::videoModeStateTag)->testPatternEnabled) << "no test pattern";

    // Closing the project ends it.
    m_input.onProjectClosed();
    EXPECT_FALSE(m_input.stackingActive());
}

TEST_F(ColourSpaceTargetsLayerTest, HoldingAPrimaryShowsItOnTheWallAsTheDragOptionAsks)
{
    struct Case {
        char const* name;
        GraviskState::ShowTargetOnDrag mode;
        bool shownWhileHeld;
        bool keptAfterRelease;
    };
    Case const cases[] = {
        {"Momentary", GraviskState::Momentary, true, false},
        {"Sticky", GraviskState::Sticky, true, true},
        {"Off", GraviskState::Off, false, false},
    };
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    selectInputs({dviId});
    // The variant holds a test pattern type at index 0 or a frame number at index 1. Starting from
    // frame 7 makes it visible whether the former content comes back.
    TestPatternTypeOrFrame const before(std::in_place_index<1>, 7u);
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same state. Without this, the pattern that Sticky leaves
        // behind would still be there in the case for Off.
        change<VideoModeState>(Halcyte::videoModeStateTag, [&](VideoModeState& s) {
            s.testPatternOrFrame = before;
            s.testPatternEnabled = false;
        });
        change<GraviskState>(Halcyte::graviskStateTag, [&](GraviskState& s) { s.showTargetOnDrag = c.mode; });
        TestPatternTypeOrFrame const red(std::in_place_index<0>, TestPatternType(2));

        m_inputItem->setMouseDown(0, true);
        auto state = stored<VideoModeState>(Halcyte::videoModeStateTag);
        EXPECT_EQ(state->testPatternOrFrame == red, c.shownWhileHeld);
        EXPECT_EQ(state->testPatternEnabled, c.shownWhileHeld);

        // Momentary has to restore two things on release: the frame shown before and the
        // switched-off test pattern. Sticky restores neither, and with Off nothing has changed.
        m_inputItem->setMouseDown(0, false);
        state = stored<VideoModeState>(Halcyte::videoModeStateTag);
        EXPECT_EQ(state->testPatternOrFrame == red, c.keptAfterRelease);
        EXPECT_EQ(state->testPatternOrFrame == before, !c.keptAfterRelease);
        EXPECT_EQ(state->testPatternEnabled, c.keptAfterRelease);
        EXPECT_EQ(m_stack.count(), 0) << "a live edit, never an undo step";
    }

    // The white target shows no test pattern; the output's blue shows blue.
    change<GraviskState>(Halcyte::graviskStateTag, [](GraviskState& s) { s.showTargetOnDrag = GraviskState::Sticky; });
    // Clears the switch first, so that a pattern seen after pressing the white could only come
    // from that press.
    change<VideoModeState>(Halcyte::videoModeStateTag, [](VideoModeState& s) { s.testPatternEnabled = false; });
    m_inputItem->setMouseDown(3, true);
    EXPECT_FALSE(stored<VideoModeState>(Halcyte::videoModeStateTag)->testPatternEnabled);
    m_inputItem->setMouseDown(3, false);
    setOutput(typeA, customTargets(red709, green709, blue709, d65));
    selectTypes({typeAId});
    // Index 2 is the blue of the first type, and the expected pattern type is 4, where red had 2.
    m_outputItem->setMouseDown(2, true);
    EXPECT_TRUE(stored<VideoModeState>(Halcyte::videoModeStateTag)->testPatternOrFrame
                == TestPatternTypeOrFrame(std::in_place_index<0>, TestPatternType(4)));
}

TEST_F(ColourSpaceTargetsLayerTest, ErrorBarItemsFollowTheModelFromThreeToOneAndBack)
{
    Gravisk::Targets const offWhite = customTargets(red709, green709, blue709, outsideWhite);
    // Only the live states are written. The edit preset has no properties for these inputs, so the
    // bars cannot come from there.
    for (unsigned int id : {dviId, sdiId, hdmiId})
        setStateTargets(id, offWhite);
    setStateTargets(hdmi1Id, customTargets(red709, green709, blue709, d65));
    QSignalSpy bars(&m_input, &ColourSpaceTargetsLayerModel::errorBarsChanged);
    selectInputs({dviId, sdiId, hdmiId, hdmi1Id});
    EXPECT_EQ(bars.count(), 1);
    ASSERT_EQ(m_input.errorBars().size(), 3u) << "the input whose white is inside has none";
    ASSERT_EQ(m_inputItem->errorBarItems().size(), 3u);
    // Each bar is drawn by two items, a line from the white to the bar's end point and a circle at
    // that end.
    auto const [line, circle] = m_inputItem->errorBarItems()[0];
    EXPECT_EQ(line->line().p1(), outsideWhite);
    EXPECT_EQ(circle->pos(), m_input.errorBars()[0].p2());
    EXPECT_EQ(circle->rect(), QRectF(-4, -4, 8, 8));
    // The circle's 8 by 8 rectangle is centred on its position and ignores the view's
    // transformation. It thus keeps its size in pixels, while the chart's own units run from 0 to
    // below 1.
    EXPECT_TRUE(circle->flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(circle->brush().style(), Qt::NoBrush);
    EXPECT_EQ(line->pen().color(), QColor(Qt::white));
    EXPECT_EQ(line->parentItem(), m_inputItem);

    // DVI and HDMI 1 stay selected. That leaves 2 x 4 markers and one bar of two items, 10
    // children in all.
    selectInputs({}, {sdiId, hdmiId});
    EXPECT_EQ(bars.count(), 2);
    EXPECT_EQ(m_inputItem->errorBarItems().size(), 1u);
    EXPECT_EQ(m_inputItem->childItems().size(), 4u + 4u + 2u) << "two markers per input and one bar left";

    selectInputs({sdiId, hdmiId});
    EXPECT_EQ(m_inputItem->errorBarItems().size(), 3u);
    // Four inputs with four markers each, and three bars of two items each: 22 children, so
    // nothing from the earlier selections is left behind.
    EXPECT_EQ(m_inputItem->childItems().size(), 16u + 6u);

    // A change that leaves the bars as they were reports nothing.
    m_input.refreshErrorBars();
    setStateTargets(hdmi1Id, customTargets(red709, green709, blue709, d65));
    EXPECT_EQ(bars.count(), 3);

    // Without its model the item drops its bars.
    m_inputItem->setModel(nullptr);
    m_inputItem->refreshErrorBarItems();
    EXPECT_TRUE(m_inputItem->errorBarItems().empty());
}

TEST_F(ColourSpaceTargetsLayerTest, SettingTheSameModelTwiceDoesNothing)
{
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    selectInputs({dviId});
    // The pointers are kept, not the positions: rebuilt markers could stand at the same points but
    // would be other objects.
    std::vector<ColourTargetItem*> const markers = m_inputItem->targets();
    m_inputItem->setModel(&m_input);
    EXPECT_EQ(m_inputItem->targets(), markers) << "no markers were rebuilt";
    QSignalSpy bars(&m_input, &ColourSpaceTargetsLayerModel::errorBarsChanged);
    // Moves the white in the live state out of the triangle, so the first bar appears through the
    // array watch.
    setStateTargets(dviId, customTargets(red709, green709, blue709, outsideWhite));
    EXPECT_EQ(bars.count(), 1);
    EXPECT_EQ(m_inputItem->errorBarItems().size(), 1u) << "connected once, refreshed once";
}

TEST_F(ColourSpaceTargetsLayerTest, AnHdmiOverrideDrawsTheSignalledTargetsAndGreysTheLayer)
{
    // Differs from the stored Rec. 709 targets in red and green, so the markers show which source
    // was used.
    GraviskGamut const signal = gamutOf({0.68, 0.32}, {0.265, 0.69}, {0.15, 0.06}, d65);
    setSignalGamut(hdmiId, signal);
    setInput(hdmi0, customTargets(red709, green709, blue709, d65), true);
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    selectInputs({dviId, hdmiId});
    // The override of one selected input disables dragging for the whole layer, including the DVI
    // input that has none.
    EXPECT_TRUE(m_input.draggingDisabled());
    // DVI first in key order, then HDMI.
    EXPECT_EQ(m_input.getTargetPos(0u), red709);
    EXPECT_EQ(m_input.getTargetPos(4u), QPointF(0.68, 0.32));
    EXPECT_EQ(m_input.getTargetPos(5u), QPointF(0.265, 0.69));
    for (ColourTargetItem const* marker : m_inputItem->targets())
        EXPECT_EQ(marker->pen().color(), QColor(Qt::darkGray));
    QSignalSpy clicked(&m_input, &ColourSpaceTargetsLayerModel::disabledTargetClicked);
    // Index 1 is the green of the DVI input, yet the press is reported as one on a disabled
    // target.
    m_inputItem->setMouseDown(1, true);
    EXPECT_EQ(clicked.count(), 1);

    // The signal changes: the markers follow.
    QSignalSpy refreshed(&m_input, &ColourTargetsLayerModel::targetDataChanged);
    // The edit preset is not touched here; the update comes from the video input array alone.
    setSignalGamut(hdmiId, gamutOf({0.70, 0.29}, {0.17, 0.79}, {0.13, 0.05}, d65));
    EXPECT_GE(refreshed.count(), 1);
    EXPECT_EQ(m_inputItem->targets()[4]->pos(), QPointF(0.70, 0.29));

    // Switching the override off makes the layer draggable again.
    setInput(hdmi0, customTargets(red709, green709, blue709, d65), false);
    EXPECT_FALSE(m_input.draggingDisabled());
    EXPECT_EQ(m_inputItem->targets()[4]->pos(), red709);
    EXPECT_EQ(m_inputItem->targets()[4]->pen().color(), QColor(Qt::white));
}

TEST_F(ColourSpaceTargetsLayerTest, MatchInputTypesShowNoTargetsAndAnotherChoiceShowsThree)
{
    Gravisk::Targets matching;
    matching.setTargetsType(Gravisk::RgbMatchInput);
    setOutput(typeA, matching);
    selectTypes({typeAId});
    // A type that matches the input has no points of its own, so it adds no markers even though it
    // is selected.
    EXPECT_EQ(m_output.getTargetCount(), 0u);
    EXPECT_TRUE(m_outputItem->targets().empty());

    QSignalSpy counts(&m_output, &ColourTargetsLayerModel::targetCountChanged);
    Gravisk::Targets chosen;
    chosen.setTargetsType(Gravisk::RgbRec709);
    setOutput(typeA, chosen);
    EXPECT_EQ(counts.count(), 1);
    // Three and not four, because an output has no white target.
    ASSERT_EQ(m_output.getTargetCount(), 3u);
    ASSERT_EQ(m_output.entries().size(), 1u);
    EXPECT_EQ(m_output.entries()[0].stateId, typeAId);
    EXPECT_EQ(m_outputItem->targets()[0]->pos(), red709);
    EXPECT_EQ(m_outputItem->targets()[2]->brush().color(), QColor(128, 128, 255, 192));

    // Dragging a primary edits every type shown.
    setOutput(typeB, chosen);
    // typeA remains selected, so two types with three targets each give 6.
    selectTypes({typeBId});
    EXPECT_EQ(m_output.getTargetCount(), 6u);
    // Index 4 is the green of the second type (3 + 1). The write covers both types, so index 1,
    // the green of the first, moves with it.
    m_outputItem->targets()[4]->setPos(0.31, 0.58);
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Set Output Colour Space Green Target"));
    EXPECT_EQ(gravisk().getOutputProperties(typeA)->targets.greenTarget, QPointF(0.31, 0.58));
    EXPECT_EQ(m_outputItem->targets()[1]->pos(), QPointF(0.31, 0.58));
}

TEST_F(ColourSpaceTargetsLayerTest, AchievableTargetsFollowTheGraviskState)
{
    Gravisk::Targets achievable;
    achievable.setTargetsType(Gravisk::RgbAchievable);
    setOutput(typeA, achievable);
    selectTypes({typeAId});
    ASSERT_EQ(m_output.getTargetCount(), 3u);
    EXPECT_EQ(m_outputItem->targets()[0]->pos(), QPointF(0.708, 0.292)) << "Rec. 2020 until the state holds one";

    change<GraviskState>(Halcyte::graviskStateTag, [](GraviskState& s) {
        s.achievableGamut = gamutOf({0.69, 0.30}, {0.18, 0.75}, {0.14, 0.05}, d65);
    });
    // The processor reports the types' states again.
    setTypeGamuts(typeAId, {gamutOf(red709, green709, blue709, d65)});
    EXPECT_EQ(m_output.getTargetPos(0u), QPointF(0.69, 0.30));
    EXPECT_EQ(m_outputItem->targets()[1]->pos(), QPointF(0.18, 0.75));
}

TEST_F(ColourSpaceTargetsLayerTest, FixtureSelectionsLeaveTheOutputLayerAlone)
{
    Gravisk::Targets chosen;
    chosen.setTargetsType(Gravisk::RgbRec709);
    setOutput(typeA, chosen);
    QSignalSpy counts(&m_output, &ColourTargetsLayerModel::targetCountChanged);
    // The ids 3 and 5 are also those of the two types, so a layer that ignored the array id would
    // show targets here.
    auto const [deselected, selected] = selection(Halcyte::FIXTURE_ARRAY_ID, {typeAId, typeBId});
    m_output.handleSelectionChange(deselected, selected);
    EXPECT_EQ(m_output.getTargetCount(), 0u);
    EXPECT_EQ(counts.count(), 0);
    // One signal for the real selection, which shows that the fixture selection before it left
    // nothing behind.
    selectTypes({typeAId});
    EXPECT_EQ(counts.count(), 1);
    // The same types again change nothing.
    selectTypes({typeAId});
    EXPECT_EQ(counts.count(), 1);
}

TEST_F(ColourSpaceTargetsLayerTest, AnOutputWhiteOutsideItsTriangleGetsABarAfterTheColorimetryChanges)
{
    Gravisk::Targets chosen;
    chosen.setTargetsType(Gravisk::RgbRec709);
    setOutput(typeA, chosen);
    selectTypes({typeAId});
    EXPECT_TRUE(m_output.errorBars().empty());
    QSignalSpy bars(&m_output, &ColourSpaceTargetsLayerModel::errorBarsChanged);
    // All three corners have x of at least 0.50, so D65 with x = 0.3127 is outside. The chosen
    // Rec. 709 targets contain D65, so the bar must come from the colorimetry.
    setColorimetryGamut(typeAId, gamutOf({0.60, 0.35}, {0.50, 0.45}, {0.55, 0.30}, d65));
    EXPECT_EQ(bars.count(), 1);
    ASSERT_EQ(m_output.errorBars().size(), 1u);
    EXPECT_EQ(m_output.errorBars()[0].p1(), d65);
    ASSERT_EQ(m_outputItem->errorBarItems().size(), 1u);

    // Closing drops targets and bars although no deselection was sent.
    m_output.onProjectClosed();
    EXPECT_EQ(m_output.getTargetCount(), 0u);
    EXPECT_TRUE(m_output.errorBars().empty());
}

// Renders the chart layers as a user sees them; the picture is written to
// the folder named by QV_CHART_PICTURE_DIR when it is set.
TEST_F(ColourSpaceTargetsLayerTest, TheLayersDrawMarkersAndErrorBars)
{
    // Markers come from the preset and the error bar from the live state, so both are needed to
    // have everything in the picture.
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    setStateTargets(dviId, customTargets(red709, green709, blue709, outsideWhite));
    Gravisk::Targets chosen;
    chosen.setTargetsType(Gravisk::RgbDciP3);
    setOutput(typeA, chosen);
    selectInputs({dviId});
    selectTypes({typeAId});
    m_scene.setBackgroundBrush(QColor(40, 40, 40));
    // The scene is measured in chromaticity units. An area of 0.8 by 0.9 on 640 by 720 pixels
    // gives 800 pixels per unit in both directions.
    m_scene.setSceneRect(0, 0, 0.8, 0.9);
    QImage picture(640, 720, QImage::Format_ARGB32);
    picture.fill(Qt::black);
    {
        // The painter has its own block because it must have finished before the image is read.
        QPainter painter(&picture);
        // y up, as the chart shows it.
        m_scene.render(&painter, QRectF(0, 0, 640, 720), QRectF(0, 0, 0.8, 0.9));
    }
    // An unset variable gives an empty array, so by default no file is written. The mirroring
    // affects the saved copy alone; the pixel test below reads the unmirrored image, in which y
    // grows with the row.
    QByteArray const folder = qgetenv("QV_CHART_PICTURE_DIR");
    if (!folder.isEmpty())
        picture.mirrored(false, true).save(QString::fromLocal8Bit(folder) + QStringLiteral("/colour_space_layers.png"));
    // The red input marker at (0.64, 0.33) is drawn in its brush.
    QColor const atRed = picture.pixelColor(int(0.64 * 800), int(0.33 * 800));
    // The sampled pixel is near column 512, row 264. The bounds are loose because the markers'
    // brushes are partly transparent and the dark background shows through.
    EXPECT_GT(atRed.red(), 180);
    EXPECT_LT(atRed.green(), 150);
}

} // namespace ColourSpaceTargetsLayerTestCases
