/*
 * Checks what the input and output colour space models offer as numbered properties: value, flags,
 * write access and undo text. Property 4 is the type of all targets; 5 to 13 hold type, x and y
 * for red, green and blue in turn; 14 to 17 are the white's type, x, y and temperature; 18 is the
 * HDMI override for inputs and the luma-only fraction for outputs. Database changes reach the
 * models through the watches made in SetUp(), selections by a direct call. Writes go the other
 * way: setValue() and action(0) change the edit preset and leave a step on m_stack.
 */
#include "colour_space_database.h"

#include <models/colour_space/input_colour_space_property_model.h>
#include <models/colour_space/output_colour_space_property_model.h>

#include <platform_configurations/kv70_platform_definition.h>
#include <platform_configurations/w6_platform_definition.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>

#include <optional>

namespace ColourSpacePropertyModelsTestCases {

using Flags = AbstractPropertyModel::Flags;

// CIE xy chromaticities. The cases on signalled standards need these exact points, since they
// expect them to be recognised as Rec. 709 and D65.
QPointF const red709{0.64, 0.33};
QPointF const green709{0.30, 0.60};
QPointF const blue709{0.15, 0.06};
QPointF const d65{0.3127, 0.329};

// The two models over a project, fed its changes as the platform
// configuration would feed them, on a platform with HDR.
class ColourSpacePropertyModelsTest : public ColourSpaceDatabaseTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ColourSpaceDatabaseTest::SetUp());
        // The watches are made after the base class has filled the database, so the models learn
        // the initial content from onProjectOpened() below. There is no watch on graviskStateTag:
        // a change of that object alone calls neither model here.
        watch(Halcyte::editPresetTag, [this](Archive::ObjectChangeSignal const&) {
            m_input.onEditPresetChange();
            m_output.onEditPresetChange();
        });
        watch(Halcyte::stackingPropertiesTag, [this](Archive::ObjectChangeSignal const& s) {
            m_input.onStackingPropertiesChange(s);
            m_output.onStackingPropertiesChange(s);
        });
        watch(Halcyte::stackingMemberStateTag, [this](Archive::ObjectChangeSignal const& s) {
            m_input.onStackingMemberStateChange(s);
            m_output.onStackingMemberStateChange(s);
        });
        watchArray(Halcyte::VIDEO_INPUT_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const& s) { m_input.onVideoInputStateArrayChange(s); });
        watchArray(Halcyte::FIXTURE_TEMPLATE_STATE_ARRAY_ID,
                   [this](Archive::ArrayChangeSignal const&) { m_output.onFixtureTemplateStateArrayChange(); });
        m_input.onProjectOpened();
        m_output.onProjectOpened();
    }

    void selectInputs(std::vector<unsigned int> const& on, std::vector<unsigned int> const& off = {})
    {
        // A selection change is a difference, not a full list: ids selected earlier stay selected
        // until they are passed in off.
        auto const [deselected, selected] = selection(Halcyte::VIDEO_INPUT_ARRAY_ID, on, off);
        m_input.handleSelectionChange(deselected, selected);
    }
    void selectTypes(std::vector<unsigned int> const& on, std::vector<unsigned int> const& off = {})
    {
        // Types are selected through the fixture template array, although the changes watched for
        // m_output come from the array of their states.
        auto const [deselected, selected] = selection(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, on, off);
        m_output.handleSelectionChange(deselected, selected);
    }

    static std::vector<int> flagsOf(AbstractPropertyModel const& model, int first, int last)
    {
        std::vector<int> all;
        for (int id = first; id <= last; ++id)
            all.push_back(int(model.flags(id)));
        return all;
    }

    // Must stay above m_input, which is constructed with it: members are initialised in the order
    // of their declaration.
    KV70PlatformDefinition m_definition;
    InputColourSpacePropertyModel m_input{m_definition, nullptr};
    OutputColourSpacePropertyModel m_output{nullptr};
};

TEST_F(ColourSpacePropertyModelsTest, FlagsFollowTheSelectionAndTheChoices)
{
    Gravisk::Targets matching;
    matching.setTargetsType(Gravisk::RgbMatchInput);
    Gravisk::Targets temperature = customTargets(red709, green709, blue709, d65);
    temperature.whiteTargetType = Gravisk::WhiteColourTemperature;
    // Differs from matching in the white type alone, to show that Match Input locks the white as
    // well: compared with the plain temperature case, property 17 goes from 3 to 2, and 15 and 16
    // from 1 to 0.
    Gravisk::Targets matchingWithTemperature = matching;
    matchingWithTemperature.whiteTargetType = Gravisk::WhiteColourTemperature;
    // The numbers are flag sets: 1 is the Editable bit and 2 marks a property as shown. So 3 is
    // shown and editable, 2 shown but locked, 1 editable but hidden, and 0 neither.
    struct Case {
        char const* name;
        std::optional<Gravisk::Targets> targets;
        int targetsType;      // property 4
        int primariesAndWhite; // 5 to 14
        int whiteXY;          // 15 and 16
        int temperatureFlags; // 17
    };
    Case const cases[] = {
        {"nothing selected", std::nullopt, 2, 2, 2, 0},
        {"Match Input", matching, 3, 2, 2, 0},
        {"Colour Temperature", temperature, 3, 3, 1, 3},
        {"Match Input with a temperature white", matchingWithTemperature, 3, 2, 0, 2},
        {"Custom", customTargets(red709, green709, blue709, d65), 3, 3, 3, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts from an empty selection; in the first round there is nothing to remove
        // yet. The properties are then stored before the input is selected, so the selection
        // itself has to pick them up.
        selectInputs({}, {dviId});
        if (c.targets) {
            setInput(dvi0, *c.targets);
            selectInputs({dviId});
        }
        EXPECT_EQ(int(m_input.flags(4)), c.targetsType);
        for (int id = 5; id <= 14; ++id)
            EXPECT_EQ(int(m_input.flags(id)), c.primariesAndWhite) << id;
        EXPECT_EQ(int(m_input.flags(15)), c.whiteXY);
        EXPECT_EQ(int(m_input.flags(16)), c.whiteXY);
        EXPECT_EQ(int(m_input.flags(17)), c.temperatureFlags);
        EXPECT_EQ(m_input.action(0)->isEnabled(), c.targets.has_value());
        EXPECT_EQ(m_input.value(4).isValid(), c.targets.has_value());
        if (c.targets) {
            EXPECT_EQ(m_input.value(4).value<Gravisk::RgbTargets>(), Gravisk::RgbTargets(c.targets->targetsType));
        }
        // These four depend on whether something is selected, not on the kind of targets.
        for (int id = 0; id <= 3; ++id)
            EXPECT_EQ(int(m_input.flags(id)), c.targets ? 3 : 2) << id;
    }
    // The last case leaves the DVI input selected with custom targets, so the values read here are
    // valid and carry their types.
    EXPECT_STREQ(m_input.value(4).typeName(), "Gravisk::RgbTargets");
    EXPECT_STREQ(m_input.value(14).typeName(), "Gravisk::WhiteTargets");
    // The type is pinned to quint16, which a plain comparison of numbers would not show.
    EXPECT_EQ(m_input.value(17).userType(), qMetaTypeId<quint16>());
    EXPECT_EQ(m_input.action(1), nullptr);
    EXPECT_EQ(m_input.action(0)->text(), QStringLiteral("Reset To Defaults"));
    EXPECT_EQ(m_input.name(), QStringLiteral("Video Input Colour Space"));
    EXPECT_EQ(m_output.name(), QStringLiteral("Panel Output Colour Space"));
}

TEST_F(ColourSpacePropertyModelsTest, DifferentRedXAreMixedWhileTheRestStaysCommon)
{
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    setInput(sdi0, customTargets({0.66, 0.33}, green709, blue709, d65));
    // Created after the two writes, so the count covers signals from the selection alone.
    QSignalSpy values(&m_input, &AbstractPropertyModel::valueChanged);
    selectInputs({dviId, sdiId});
    // An invalid QVariant stands for inputs that disagree: red x is 0.64 for DVI and 0.66 for SDI.
    // Their red y is 0.33 in both, so property 7 keeps a value.
    EXPECT_FALSE(m_input.value(6).isValid()) << "mixed";
    EXPECT_EQ(m_input.value(7), QVariant(0.33));
    EXPECT_EQ(m_input.value(9), QVariant(0.30));
    EXPECT_EQ(m_input.value(4).value<Gravisk::RgbTargets>(), Gravisk::RgbCustom);
    EXPECT_EQ(m_input.value(18), QVariant(false));
    EXPECT_GT(values.count(), 0);
}

TEST_F(ColourSpacePropertyModelsTest, AnActiveStackingMemberCannotReset)
{
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    selectInputs({dviId});
    ASSERT_TRUE(m_input.action(0)->isEnabled());
    // Member mode alone does not block the reset; the stack group of the inputs has to be active
    // too, which the next change brings.
    change<StackingProperties>(Halcyte::stackingPropertiesTag,
                               [](StackingProperties& p) { p.stackingMode = StackingMode::Member; });
    EXPECT_TRUE(m_input.action(0)->isEnabled());
    change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                [](StackingMemberState& s) { s.setStackingActive(StackGroup::Input, true); });
    EXPECT_FALSE(m_input.action(0)->isEnabled());
    // Adds SDI to the DVI input that is still selected. The reset further down therefore works on
    // two inputs.
    selectInputs({sdiId});
    EXPECT_FALSE(m_input.action(0)->isEnabled()) << "whatever is selected";
    change<StackingMemberState>(Halcyte::stackingMemberStateTag,
                                [](StackingMemberState& s) { s.setStackingActive(StackGroup::Input, false); });
    EXPECT_TRUE(m_input.action(0)->isEnabled());

    // The reset is one undo step over every selected input.
    m_input.action(0)->trigger();
    ASSERT_EQ(m_stack.count(), 1);
    EXPECT_EQ(m_stack.text(0), QStringLiteral("Reset Input Colour Space To Defaults"));
    // A valid common value also proves that both inputs were reset, because differing ones would
    // give an invalid QVariant.
    EXPECT_EQ(m_input.value(4).value<Gravisk::RgbTargets>(), Gravisk::RgbRec2020);
}

TEST_F(ColourSpacePropertyModelsTest, SignalledStandardsBecomeTargetTypes)
{
    struct Case {
        char const* name;
        GraviskGamut gamut;
        int targetsType;
        int whiteType;
    };
    // Primaries count as a standard's only together with the white of that standard. Rec. 709
    // primaries give type 2 with D65 but 0, custom, with the ACES white. The white is judged by
    // itself and still gives 4 in that last case.
    Case const cases[] = {
        {"D65 with Rec. 709", gamutOf(red709, green709, blue709, d65), 2, 1},
        {"D65 with unknown primaries", gamutOf({0.66, 0.32}, green709, blue709, d65), 0, 1},
        {"another white", gamutOf(red709, green709, blue709, {0.30, 0.31}), 0, 0},
        {"ACES white with ACEScg", gamutOf({0.713, 0.293}, {0.165, 0.830}, {0.128, 0.044}, {0.32168, 0.33767}), 6, 4},
        {"ACES white with Rec. 709", gamutOf(red709, green709, blue709, {0.32168, 0.33767}), 0, 4},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // A static function of the gamut alone, so this part needs neither a selection nor a
        // database change.
        Gravisk::Targets const targets = InputColourSpacePropertyModel::hdmiTargetsOf(c.gamut);
        EXPECT_EQ(int(targets.targetsType), c.targetsType);
        EXPECT_EQ(int(targets.redTargetType), c.targetsType);
        EXPECT_EQ(int(targets.blueTargetType), c.targetsType);
        EXPECT_EQ(int(targets.whiteTargetType), c.whiteType);
        // The point is carried over whether or not the type was recognised.
        EXPECT_EQ(targets.redTarget, c.gamut.redTarget());
    }

    // Through the model: the selected HDMI input with the override shows
    // what its signal carries, and the targets are not editable.
    setInput(hdmi0, customTargets(red709, green709, blue709, d65), true);
    selectInputs({hdmiId});
    // The signal arrives after the selection, so the new values have to come through the array
    // watch. The stored red x is 0.64; seeing 0.66 shows that the signal wins.
    setSignalGamut(hdmiId, gamutOf({0.66, 0.32}, green709, blue709, d65));
    EXPECT_EQ(m_input.value(4).value<Gravisk::RgbTargets>(), Gravisk::RgbCustom);
    EXPECT_EQ(m_input.value(6), QVariant(0.66));
    EXPECT_EQ(m_input.value(14).value<Gravisk::WhiteTargets>(), Gravisk::WhiteD65);
    EXPECT_EQ(m_input.value(18), QVariant(true));
    for (int id = 4; id <= 14; ++id)
        EXPECT_FALSE(m_input.flags(id) & AbstractPropertyModel::Editable) << id;
    // The override itself stays editable while it locks the targets, or it could not be switched
    // off again.
    EXPECT_EQ(int(m_input.flags(18)), 3);

    // Inputs that disagree about the override keep the targets locked.
    setInput(hdmi1, customTargets(red709, green709, blue709, d65), false);
    // HDMI 0 is still selected, so one input has the override and the other does not. One override
    // is enough to lock the targets of both, until HDMI 0 leaves the selection.
    selectInputs({hdmi1Id});
    EXPECT_FALSE(m_input.value(18).isValid());
    EXPECT_FALSE(m_input.flags(5) & AbstractPropertyModel::Editable);
    selectInputs({}, {hdmiId});
    EXPECT_TRUE(m_input.flags(5) & AbstractPropertyModel::Editable);
}

TEST_F(ColourSpacePropertyModelsTest, ANewlyListedHdmiStateBringsItsTargetsAtOnce)
{
    // Neither of the two HDMI states from SetUp() has been given properties, so this is the result
    // without any.
    ASSERT_EQ(int(m_input.computedHdmiTargets().targetsType), int(Gravisk::RgbRec2020));
    edit([] {
        auto* state = new VideoInputState;
        state->key = VideoInputKey{VideoInputType::Hdmi, 2};
        Gravisk::InputProperties properties;
        properties.targets.setTargetsType(Gravisk::RgbRec709);
        state->setGraviskProperties(properties);
        // Id 6 is not among the ids used by SetUp(), so this adds an entry. Nothing is selected
        // and no model is called: the array watch alone has to carry the news.
        putAt(Halcyte::VIDEO_INPUT_ARRAY_ID, 6, state);
    });
    EXPECT_EQ(int(m_input.computedHdmiTargets().targetsType), int(Gravisk::RgbRec709));
}

TEST_F(ColourSpacePropertyModelsTest, TheOverrideIsOfferedOnlyForHdmiInputsOnPlatformsWithHdr)
{
    EXPECT_EQ(int(m_input.flags(18)), 2) << "nothing selected";
    selectInputs({sdiId});
    EXPECT_EQ(int(m_input.flags(18)), 2) << "shown, but an SDI input has no InfoFrames";
    selectInputs({hdmiId, hdmi1Id}, {sdiId});
    EXPECT_EQ(int(m_input.flags(18)), 3);
    // The HDMI inputs remain selected. A single SDI input among them is enough to lock the
    // override for the whole selection.
    selectInputs({sdiId});
    EXPECT_EQ(int(m_input.flags(18)), 2);

    W6PlatformDefinition const w6;
    // This model is not connected to the watches, so the test calls it directly. The definition is
    // declared first and outlives it.
    InputColourSpacePropertyModel withoutHdr(w6, nullptr);
    QSignalSpy flags(&withoutHdr, &AbstractPropertyModel::flagsChanged);
    withoutHdr.onProjectOpened();
    EXPECT_EQ(flags.count(), 0) << "the switch stays off";
    auto const [deselected, selected] = selection(Halcyte::VIDEO_INPUT_ARRAY_ID, {hdmiId});
    withoutHdr.handleSelectionChange(deselected, selected);
    // With an HDMI input selected the property is editable, but without HDR it is not shown: 1
    // instead of the 3 seen above.
    EXPECT_EQ(int(withoutHdr.flags(18)), 1);
}

TEST_F(ColourSpacePropertyModelsTest, TheSameKeysAgainRefreshNothing)
{
    setInput(dvi0, customTargets(red709, green709, blue709, d65));
    selectInputs({dviId});
    setOutput(typeA, customTargets(red709, green709, blue709, d65));
    selectTypes({typeAId});
    // The spies are created once everything is selected, so any signal they count comes from the
    // repeated calls below.
    QSignalSpy inputValues(&m_input, &AbstractPropertyModel::valueChanged);
    QSignalSpy inputFlags(&m_input, &AbstractPropertyModel::flagsChanged);
    QSignalSpy outputValues(&m_output, &AbstractPropertyModel::valueChanged);
    selectInputs({dviId});
    // A fixture selection is no fixture-type selection.
    auto const [deselected, selected] = selection(Halcyte::FIXTURE_ARRAY_ID, {typeBId});
    // The fixture array is used with an id that is also valid for a type. A model that looked at
    // the bits without checking the array would add typeB to its keys.
    m_output.handleSelectionChange(deselected, selected);
    m_input.handleSelectionChange(deselected, selected);
    EXPECT_EQ(inputValues.count(), 0);
    EXPECT_EQ(inputFlags.count(), 0);
    EXPECT_EQ(outputValues.count(), 0);
    EXPECT_EQ(m_output.selectedKeys(), (std::set<FixTemplateKey>{typeA}));
}

TEST_F(ColourSpacePropertyModelsTest, EachInputWriteIsOneUndoStep)
{
    setInput(hdmi0, customTargets(red709, green709, blue709, d65));
    selectInputs({hdmiId});
    struct Case {
        int id;
        QVariant value;
        char const* text;
    };
    // The cases run in order on the same input. Each writes another property than the one before,
    // so no two can merge and the stack grows by one every time. A target is made custom before
    // its coordinates are written.
    Case const cases[] = {
        {4, QVariant::fromValue(Gravisk::RgbDciP3), "Set Input Colour Space Targets Type"},
        {5, QVariant::fromValue(Gravisk::RgbCustom), "Set Input Colour Space Red Target Type"},
        {6, 0.67, "Set Input Colour Space Red Target X"},
        {7, 0.31, "Set Input Colour Space Red Target Y"},
        {8, QVariant::fromValue(Gravisk::RgbCustom), "Set Input Colour Space Green Target Type"},
        {9, 0.29, "Set Input Colour Space Green Target X"},
        {10, 0.61, "Set Input Colour Space Green Target Y"},
        {11, QVariant::fromValue(Gravisk::RgbCustom), "Set Input Colour Space Blue Target Type"},
        {12, 0.16, "Set Input Colour Space Blue Target X"},
        {13, 0.07, "Set Input Colour Space Blue Target Y"},
        {14, QVariant::fromValue(Gravisk::WhiteCustom), "Set Input Colour Space White Target Type"},
        {15, 0.31, "Set Input Colour Space White Target X"},
        {16, 0.33, "Set Input Colour Space White Target Y"},
        {17, 5600u, "Set Input Colour Space White Temperature"},
        {18, true, "Set HDMI InfoFrames Override Colour Space"},
    };
    int steps = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(m_input.setValue(c.id, c.value));
        ASSERT_EQ(m_stack.count(), ++steps);
        EXPECT_EQ(m_stack.text(steps - 1), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(m_input.value(18), QVariant(true));
    EXPECT_DOUBLE_EQ(gravisk().getInputProperties(hdmi0)->targets.blueTarget.y(), 0.07);
    EXPECT_EQ(gravisk().getInputProperties(hdmi0)->targets.whiteTemperature, 5600);
    // A further edit of the same kind over the same inputs merges.
    EXPECT_TRUE(m_input.setValue(16, 0.34));
    // The first write to property 16 follows one to property 18 and opens a new step; the second
    // joins it. Fifteen cases plus this pair make 16 steps, not 17.
    EXPECT_TRUE(m_input.setValue(16, 0.335));
    EXPECT_EQ(m_stack.count(), steps + 1);
    EXPECT_FALSE(m_input.setValue(2, true)) << "sharing is set only on a stack leader";
    // Property 18 is the last one, so 19 is refused.
    EXPECT_FALSE(m_input.setValue(19, 1));
}

TEST_F(ColourSpacePropertyModelsTest, OutputTargetsShowAchievablePointsAndHideTheWhite)
{
    // Without stored properties a type matches the input.
    selectTypes({typeAId});
    // No setOutput() has run yet, so this is the model's answer for a type unknown to the edit
    // preset.
    EXPECT_EQ(m_output.value(4).value<Gravisk::RgbTargets>(), Gravisk::RgbMatchInput);
    EXPECT_FALSE(m_output.value(6).isValid()) << "a Match Input primary has no coordinates";
    EXPECT_EQ(m_output.value(18), QVariant(0));
    // The luma-only fraction is shown but locked while the type matches the input; with achievable
    // targets it becomes editable below.
    EXPECT_EQ(int(m_output.flags(18)), 2);
    for (int id = 14; id <= 17; ++id)
        EXPECT_EQ(int(m_output.flags(id)), 0) << id;
    EXPECT_FALSE(m_output.value(15).isValid());

    // The state is changed before setOutput(), whose change of the edit preset is what notifies
    // the model in this fixture.
    change<GraviskState>(Halcyte::graviskStateTag, [](GraviskState& s) {
        s.achievableGamut = gamutOf({0.69, 0.30}, {0.18, 0.75}, {0.14, 0.05}, d65);
    });
    Gravisk::Targets achievable;
    achievable.setTargetsType(Gravisk::RgbAchievable);
    setOutput(typeA, achievable, 40);
    EXPECT_EQ(m_output.value(6), QVariant(0.69));
    // Property 10 is green y, taken from the achievable gamut's (0.18, 0.75).
    EXPECT_EQ(m_output.value(10), QVariant(0.75));
    EXPECT_EQ(m_output.value(18), QVariant(40));
    EXPECT_EQ(int(m_output.flags(18)), 3);

    struct Case {
        int id;
        QVariant value;
        char const* text;
    };
    // The stored targets are achievable at the start, so the first write already changes the type.
    // The counting relies on setOutput() having left no undo step.
    Case const cases[] = {
        {4, QVariant::fromValue(Gravisk::RgbRec709), "Set Output Colour Space Targets Type"},
        {5, QVariant::fromValue(Gravisk::RgbCustom), "Set Output Colour Space Red Target Type"},
        {6, 0.67, "Set Output Colour Space Red Target X"},
        {13, 0.07, "Set Output Colour Space Blue Target Y"},
        {18, 25, "Set Gravisk Luma Only Fraction"},
    };
    int steps = 0;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(m_output.setValue(c.id, c.value));
        ASSERT_EQ(m_stack.count(), ++steps);
        EXPECT_EQ(m_stack.text(steps - 1), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(m_output.value(6), QVariant(0.67));
    EXPECT_EQ(m_output.value(18), QVariant(25));
    EXPECT_FALSE(m_output.setValue(15, 0.3)) << "no white targets for panels";

    // The reset is one further step, the sixth, and returns the type to Match Input.
    m_output.action(0)->trigger();
    EXPECT_EQ(m_stack.count(), steps + 1);
    EXPECT_EQ(m_output.value(4).value<Gravisk::RgbTargets>(), Gravisk::RgbMatchInput);
}

} // namespace ColourSpacePropertyModelsTestCases
