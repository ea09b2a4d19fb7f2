/*
 * Runs the preset editor over a test database and checks what its edits leave on the undo stack,
 * in the stored presets and among the notifications. Many setters only hold their value behind the
 * editor's gate; it becomes an undo command through commitNow(), or when a new selection, a reset,
 * a recording or the closing of the project has to have it in place first. A table checks the
 * command text and step count field by field, and the tests after it cover overrides, resets, the
 * kind mask, recording and closing.
 */
#include "preset_editor_database.h"

#include "../../shared/components/halcyte_objects/platform/test_platforms.h"
#include <halcyte_objects/preset/preset_directory.h>

#include <QSignalSpy>

#include <functional>

namespace {

using E = HalcytePresetEditor;

// One field's commit: two edits of it, committed one after the other, give
// `steps` undo steps with the text.
struct CommitCase {
    char const* name;
    // Takes the editor as an argument, because the rows are built before any fixture, and so any
    // editor, exists.
    std::function<void(E&)> first;
    std::function<void(E&)> second;
    char const* text;
    // The stack's count after both commits. Red gain 5 and then 6 ends as one step, while an
    // aspect lock of 16:9 and then 4:3 stays as two that can be undone separately.
    int steps;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CommitCase. Without it a failing row would be printed as raw bytes, not by name.
void PrintTo(CommitCase const& c, std::ostream* out)
{
    *out << c.name;
}

// Adds only the parameter interface, as the database fixture already brings in ::testing::Test;
// TestWithParam would bring in that base a second time.
class PresetEditorCommitTableTest : public PresetEditorDatabaseTest, public ::testing::WithParamInterface<CommitCase>
{
};

// At namespace scope because the table's lambdas capture nothing and cannot reach the fixture's
// members.
constexpr VideoInputKey kDviKey{VideoInputType::Dvi, 0};

// Commits by hand after each edit, so the result does not hang on when the gate's time runs out.
TEST_P(PresetEditorCommitTableTest, BuildsTheFieldsCommand)
{
    CommitCase const& c = GetParam();
    // A gated edit is committed as its gate would; an edit committed at once is not committed again.
    c.first(editor);
    if (editor.gate()->isActive())
        editor.commitNow();
    c.second(editor);
    if (editor.gate()->isActive())
        editor.commitNow();
    EXPECT_EQ(stack.count(), c.steps);
    EXPECT_EQ(topText(), c.text);
}

// Texts are not unique: the input and zoom rows share one, as do the two correction rows, so a row
// is told apart by its name. In the gain rows the trailing false sends the edit to the global
// value; true would send it to the selected fixtures or groups.
INSTANTIATE_TEST_SUITE_P(
    Commands, PresetEditorCommitTableTest,
    ::testing::Values(
        CommitCase{"input", [](E& e) { e.setBrightness(kDviKey, 5); }, [](E& e) { e.setBrightness(kDviKey, 6); },
                   "Set Input Properties", 1},
        CommitCase{"zoom", [](E& e) { e.setZoomMode(ZoomMode::Fit); }, [](E& e) { e.setZoomMode(ZoomMode::Fill); },
                   "Set Input Properties", 1},
        CommitCase{"active area", [](E& e) { e.setActiveArea(QRect(0, 0, 1000, 1080), Gorvik::RightEdge); },
                   [](E& e) { e.setActiveArea(QRect(0, 0, 900, 1080), Gorvik::RightEdge); }, "Set Active Area", 1},
        CommitCase{"aspect lock", [](E& e) { e.setActiveAreaAspectRatioLock(AspectRatio16x9); },
                   [](E& e) { e.setActiveAreaAspectRatioLock(AspectRatio4x3); }, "Set Active Area Aspect Ratio", 2},
        CommitCase{"scaler", [](E& e) { e.setScalingMode(ScalingInterpolationMode::NearestNeighbour); },
                   [](E& e) { e.setScalingMode(ScalingInterpolationMode::Lanczos); }, "Set Scaler Mode", 2},
        CommitCase{"temperature", [](E& e) { e.setTemperature(5000, false); },
                   [](E& e) { e.setTemperature(5100, false); }, "Set Colour Temperature", 1},
        CommitCase{"gamma", [](E& e) { e.setGamma(9000, false); }, [](E& e) { e.setGamma(9100, false); }, "Set Gamma",
                   1},
        CommitCase{"low-end boost", [](E& e) { e.setLowEndBoost(3, false); }, [](E& e) { e.setLowEndBoost(4, false); },
                   "Set Vid Ovo Verod", 1},
        CommitCase{"nightveil", [](E& e) { e.setNightveilEnabled(false, false); },
                   [](E& e) { e.setNightveilEnabled(true, false); }, "Set Nightveil Enabled", 1},
        CommitCase{"extended depth", [](E& e) { e.setExtendedBitDepthEnabled(false, false); },
                   [](E& e) { e.setExtendedBitDepthEnabled(true, false); }, "Set Extended Bit Depth Enabled", 1},
        CommitCase{"red gain", [](E& e) { e.setRedGain(5, false); }, [](E& e) { e.setRedGain(6, false); },
                   "Set Red Gain", 1},
        CommitCase{"green gain", [](E& e) { e.setGreenGain(5, false); }, [](E& e) { e.setGreenGain(6, false); },
                   "Set Green Gain", 1},
        CommitCase{"blue gain", [](E& e) { e.setBlueGain(5, false); }, [](E& e) { e.setBlueGain(6, false); },
                   "Set Blue Gain", 1},
        CommitCase{"intensity gain", [](E& e) { e.setIntensityGain(5, false); },
                   [](E& e) { e.setIntensityGain(6, false); }, "Set Intensity Gain", 1},
        CommitCase{"replace tolerance", [](E& e) { e.setColourReplaceColourTolerance(5); },
                   [](E& e) { e.setColourReplaceColourTolerance(6); }, "Set Colour Replace Colour Tolerance", 1},
        CommitCase{"replace brightness", [](E& e) { e.setColourReplaceBrightnessTolerance(5); },
                   [](E& e) { e.setColourReplaceBrightnessTolerance(6); }, "Set Colour Replace Brightness Tolerance",
                   1},
        CommitCase{"replace softness", [](E& e) { e.setColourReplaceSoftness(5); },
                   [](E& e) { e.setColourReplaceSoftness(6); }, "Set Colour Replace Softness", 1},
        CommitCase{"replace strength", [](E& e) { e.setColourReplaceStrength(5); },
                   [](E& e) { e.setColourReplaceStrength(6); }, "Set Colour Replace Strength", 1},
        CommitCase{"replace source", [](E& e) { e.setColourReplaceSource(Qt::red); },
                   [](E& e) { e.setColourReplaceSource(Qt::blue); }, "Set Colour Replace Source Colour", 1},
        CommitCase{"replace target", [](E& e) { e.setColourReplaceTarget(Qt::red); },
                   [](E& e) { e.setColourReplaceTarget(Qt::blue); }, "Set Colour Replace Target Colour", 1},
        CommitCase{"replace hue", [](E& e) { e.setColourReplaceChangeHue(false); },
                   [](E& e) { e.setColourReplaceChangeHue(true); }, "Set Colour Replace Hue Enabled", 2},
        CommitCase{"replace saturation", [](E& e) { e.setColourReplaceChangeSaturation(true); },
                   [](E& e) { e.setColourReplaceChangeSaturation(false); }, "Set Colour Replace Saturation Enabled", 2},
        CommitCase{"replace brightness on", [](E& e) { e.setColourReplaceChangeBrightness(true); },
                   [](E& e) { e.setColourReplaceChangeBrightness(false); }, "Set Colour Replace Brightness Enabled",
                   2},
        CommitCase{"replace matte", [](E& e) { e.setColourReplaceViewMatte(true); },
                   [](E& e) { e.setColourReplaceViewMatte(false); }, "Set Colour Replace View Matte", 2},
        CommitCase{"replace mode", [](E& e) { e.setColourReplaceMode(ColourReplace::Mode(1)); },
                   [](E& e) { e.setColourReplaceMode(ColourReplace::Mode(0)); }, "Set Colour Replace Mode", 2},
        CommitCase{"correction spectrum", [](E& e) { e.setColourCorrectionHue(ColourCorrection::Red, 5); },
                   [](E& e) { e.setColourCorrectionHue(ColourCorrection::Red, 6); }, "Set Colour Correction", 1},
        CommitCase{"correction offsets", [](E& e) { e.setColourCorrectionRed(ColourCorrection::White, 5); },
                   [](E& e) { e.setColourCorrectionRed(ColourCorrection::White, 6); }, "Set Colour Correction", 1},
        CommitCase{"lut strength", [](E& e) { e.setColourLutStrength(500); },
                   [](E& e) { e.setColourLutStrength(600); }, "Set 3D LUT Strength", 1}));

class PresetEditorCommitTest : public PresetEditorDatabaseTest
{
};

// Edits to two input fields and three colour fields wait together and go in with one commitNow().
// The luminance and spectral boost that follow get no such call, yet have to be in the stored
// preset as well.
TEST_F(PresetEditorCommitTest, TheBufferedValuesReachTheEditPreset)
{
    editor.setHdmiColourFormat(hdmi, HdmiColourFormat::YCbCr);
    editor.setHdrPqGain(hdmi, 2.5);
    editor.setColourCorrectionSaturation(ColourCorrection::Crimson, -40);
    editor.setColourCorrectionBlue(ColourCorrection::Black, 12);
    editor.setColourReplaceSource(QColor(10, 20, 30));
    editor.commitNow();
    editor.setLuminance(700, false);
    editor.setSpectralBoost(1.25, false);

    VideoInputProperties const input = storedInput(hdmi);
    EXPECT_EQ(input.colourFormat, quint8(HdmiColourFormat::YCbCr));
    EXPECT_EQ(input.hdrSettings.pq.gain, 2.5);
    ColourPreset const colour = storedColour();
    EXPECT_EQ(colour.colourCorrection.colours[ColourCorrection::Crimson].saturation, -40);
    EXPECT_EQ(colour.colourCorrection.offsets[ColourCorrection::Black].blue, 12);
    EXPECT_EQ(colour.colourReplace.sourceColour.green, 20);
    // The stored luminance is optional, so this fails on an unset value as well as on a wrong one.
    EXPECT_EQ(colour.globalColourParameters.luminance, std::optional<quint16>(700));
    EXPECT_EQ(colour.globalClarivaneParameters.spectralBoost, 1.25);
    // The edit preset's values come back into the caches.
    EXPECT_EQ(editor.getVideoInputProperties(hdmi)->hdrSettings.pq.gain, 2.5);
}

// The gain of 100 belongs to the fixture that was selected when it was set, although it is still
// pending when the selection moves to the group; the 200 then goes to the group. The global red
// stays at 65535, which shows that neither override leaked into it.
TEST_F(PresetEditorCommitTest, OverridesGoToTheSelectedFixturesOrGroups)
{
    unsigned int const layer = addLayer();
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}));
    unsigned int const fixture = addFixture(type, layer);
    unsigned int const other = addFixture(type, layer);
    // The group holds the other fixture, so the two selections have no fixture in common and each
    // override can be traced to its own target.
    unsigned int const group = addGroup({other});

    editor.setSelection(Halcyte::FIXTURE_ARRAY_ID, ids({fixture}));
    editor.setRedGain(100, true);
    // A new selection first commits the pending override to the old one.
    editor.setSelection(Halcyte::GROUP_ARRAY_ID, ids({group}));
    ASSERT_EQ(stack.count(), 1);
    editor.setRedGain(200, true);
    editor.commitNow();

    ColourPreset const colour = storedColour();
    // Fatal, because at() throws when the key is absent.
    ASSERT_EQ(colour.fixtureColourGains().count(fixture), 1u);
    EXPECT_EQ(colour.fixtureColourGains().at(fixture).red, 100);
    ASSERT_EQ(colour.groupColourGains().count(group), 1u);
    EXPECT_EQ(colour.groupColourGains().at(group).red, 200);
    EXPECT_EQ(colour.globalColourGains.red, 65535);
}

TEST_F(PresetEditorCommitTest, TheOverrideFlagsReportTheirCommands)
{
    unsigned int const layer = addLayer();
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}));
    unsigned int const group = addGroup({addFixture(type, layer)});
    editor.setSelection(Halcyte::GROUP_ARRAY_ID, ids({group}));
    // The return value tells whether the command was accepted: true here, where the override is
    // new, and false for the repeat below.
    EXPECT_TRUE(editor.setColourOverridden(true));
    EXPECT_EQ(topText(), "Set Colour Overridden");
    // Switching the override on creates the group's entry in the stored preset before any value
    // has been set for it.
    EXPECT_EQ(storedColour().groupColourParameters().count(group), 1u);
    // Switched on already: the command is refused, and the setter says so.
    EXPECT_FALSE(editor.setColourOverridden(true));
}

// An id without a command is passed over, not refused: the call returns true and the undo stack
// stays empty.
TEST_F(PresetEditorCommitTest, FieldsOutsideTheTableCommitNothing)
{
    for (unsigned int id : {0u, 255u, 357u, 0x10000u, 0xFFFFu, 267u | 0x10000u})
        EXPECT_TRUE(editor.commitEdits(int(id), 1));
    // A video-input field whose modifier has no input.
    EXPECT_TRUE(editor.commitEdits(int(256u | 0x8000000u), 1));
    EXPECT_EQ(stack.count(), 0);
}

// Each round resets while an edit is still pending. The edit has to be committed before the reset,
// since a gate left active would later write the old value over the defaults. That is why the
// first round gives two steps, the edit and then the reset on top, and why the gate is idle
// afterwards.
TEST_F(PresetEditorCommitTest, AResetJustAfterADragEndsAtTheDefaults)
{
    editor.setColourReplaceStrength(5);
    editor.resetColourReplaceToDefaults();
    EXPECT_FALSE(editor.gate()->isActive());
    ASSERT_EQ(stack.count(), 2);
    EXPECT_EQ(topText(), "Reset Colour Replace To Default");
    // Compared with a default-constructed object, so the check follows the type's own defaults
    // instead of repeating a number.
    EXPECT_EQ(storedColour().colourReplace.strength, ColourReplace().strength);

    editor.setRedGain(5, false);
    editor.resetColourToDefaults(false);
    EXPECT_FALSE(editor.gate()->isActive());
    EXPECT_EQ(storedColour().globalColourGains.red, ColourGains().red);

    editor.setBrightness(dvi, 5);
    editor.resetVideoInputToDefaults(dvi);
    EXPECT_FALSE(editor.gate()->isActive());
    EXPECT_EQ(storedInput(dvi).brightness, VideoInputProperties(dvi).brightness);
    EXPECT_EQ(topText(), "Reset Video Input To Defaults");

    // The three correction resets differ in reach: one colour of the spectrum, the RGB offsets of
    // one range, and the whole correction.
    editor.setColourCorrectionHue(ColourCorrection::Red, 5);
    editor.resetColourCorrectionColourToDefaults(ColourCorrection::Red);
    EXPECT_EQ(storedColour().colourCorrection.colours[ColourCorrection::Red].hue, 0);
    editor.setColourCorrectionRed(ColourCorrection::White, 5);
    editor.resetColourCorrectionRgbOffsetsToDefaults(ColourCorrection::White);
    EXPECT_EQ(storedColour().colourCorrection.offsets[ColourCorrection::White].red, 0);
    editor.setColourCorrectionBlue(ColourCorrection::Black, 5);
    editor.resetColourCorrectionToDefaults();
    EXPECT_EQ(storedColour().colourCorrection.offsets[ColourCorrection::Black].blue, 0);
    editor.setColourLutStrength(5);
    editor.resetColourLutToDefaults();
    // This project keeps no default table, so the reset is refused; the pending strength went in first all the same.
    EXPECT_EQ(storedColour().colourLut.strength, 5);
    EXPECT_FALSE(editor.gate()->isActive());
}

// Changing the platform widens the mask from 0x7 to 0x17, that is 0x7 | 0x10, without a signal.
// Entering the mode narrows it to 0x10 and leaving brings back 0x17, with one signal each that
// carries the new mask.
TEST_F(PresetEditorCommitTest, KindMaskAndGraviskRoundTrip)
{
    editor.setPlatformDefinition(std::make_shared<PlainTestPlatform>());
    EXPECT_EQ(int(editor.kindMask()), 0x7);
    QSignalSpy spy(editor.notifier(), &PresetEditorNotifier::kindMaskChanged);
    editor.setPlatformDefinition(std::make_shared<PlainTestPlatform>(0x10000000));
    EXPECT_EQ(int(editor.kindMask()), 0x17);
    EXPECT_EQ(spy.count(), 0);

    editor.enterGraviskMode();
    EXPECT_EQ(int(editor.kindMask()), 0x10);
    editor.exitGraviskMode();
    EXPECT_EQ(int(editor.kindMask()), 0x17);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 0x10u);
    EXPECT_EQ(spy.at(1).at(0).toUInt(), 0x17u);

    // The mask is already what the mode would set, so entering, leaving and setting it again are
    // not changes and must stay silent.
    editor.setMask(Preset::GraviskKind);
    spy.clear();
    editor.enterGraviskMode();
    editor.exitGraviskMode();
    EXPECT_EQ(spy.count(), 0);
    editor.setMask(Preset::GraviskKind);
    EXPECT_EQ(spy.count(), 0);
}

// The warning needs three things at once: record mode, the Position kind in the mask and no group
// chosen. The test takes each away in turn. 0x15 differs from 0x17 only in the bit 0x2, so that
// one bit clears the warning and brings it back.
TEST_F(PresetEditorCommitTest, TheGroupWarningFollowsRecordModeMaskAndGroups)
{
    QUuid const id = PresetEditor::noGroupMaskNotificationId;
    // An empty choice of groups means nothing outside record mode, so no warning is raised yet.
    editor.setGroupInMask(4, false);
    EXPECT_FALSE(NotificationController::exists(id));
    editor.enterRecordPresetMode();
    ASSERT_TRUE(NotificationController::exists(id));
    std::shared_ptr<Notification> const shown = NotificationController::notification(id);
    EXPECT_EQ(shown->type, Notification::Warning);
    EXPECT_EQ(shown->flags, 18u);
    EXPECT_EQ(shown->text().toStdString(), "A Position preset needs at least one group to be selected.");

    editor.setGroupInMask(4, true);
    EXPECT_FALSE(NotificationController::exists(id));
    EXPECT_TRUE(editor.isGroupInMask(4));
    editor.setGroupInMask(4, false);
    EXPECT_TRUE(NotificationController::exists(id));
    editor.setMask(Preset::Kinds(QFlag(0x15)));
    EXPECT_FALSE(NotificationController::exists(id));
    editor.setMask(Preset::Kinds(QFlag(0x17)));
    EXPECT_TRUE(NotificationController::exists(id));
    editor.exitRecordPresetMode();
    EXPECT_FALSE(NotificationController::exists(id));
}

TEST_F(PresetEditorCommitTest, ARemovedGroupLeavesTheRecordedGroups)
{
    unsigned int const layer = addLayer();
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}));
    unsigned int const group = addGroup({addFixture(type, layer)});
    editor.enterRecordPresetMode();
    editor.setGroupMask(ids({group}));
    EXPECT_TRUE(editor.isGroupInMask(group));
    EXPECT_FALSE(NotificationController::exists(PresetEditor::noGroupMaskNotificationId));
    // The group is removed from the database, not through the editor. The editor has to notice,
    // drop the id from its mask and, as that was the last one, raise the warning.
    edit([&] {
        Archive::removeObject(Halcyte::GROUP_ARRAY_ID,
                              Archive::get(Halcyte::GROUP_ARRAY_ID, group, Archive::CurrentDatabase),
                              Archive::CurrentDatabase);
    });
    EXPECT_FALSE(editor.isGroupInMask(group));
    EXPECT_TRUE(NotificationController::exists(PresetEditor::noGroupMaskNotificationId));
}

// The mask 0x7 includes Position, but no group is chosen. The recording still succeeds with the
// remaining kinds, and Position is left out of the stored preset.
TEST_F(PresetEditorCommitTest, RecordWithoutGroupsDropsThePositionKind)
{
    editor.setMask(Preset::Kinds(QFlag(0x7)));
    ASSERT_TRUE(editor.record(3.0));
    EXPECT_EQ(topText(), "Record Preset");
    // The directory leads from the preset's number, 3.0, to the id under which the preset itself
    // is stored.
    Archive::ConstObjectPtr<PresetDirectory> const directory = stored<PresetDirectory>(Halcyte::presetDirectoryTag);
    auto const found = directory->lookup(3.0);
    // Fatal, since the end position has no id to read in the next step.
    ASSERT_TRUE(found != directory->end());
    Archive::ConstObjectPtr<Preset> const preset = stored<Preset>(Halcyte::PRESET_ARRAY_ID, found.id());
    EXPECT_EQ(int(preset->kinds() & Preset::PositionKind), 0);
    EXPECT_NE(preset->colourPreset(), nullptr);

    // Position alone without a group is refused.
    editor.setMask(Preset::PositionKind);
    EXPECT_FALSE(editor.record(4.0));
}

// The group is created with the offset (5, 6), and the recorded preset has to hold that offset
// under the group's id.
TEST_F(PresetEditorCommitTest, RecordWithGroupsHoldsTheirPositionsAndAnEditJustMade)
{
    unsigned int const layer = addLayer();
    unsigned int const type = addTemplate(makeTemplate(FixTemplateKey{0x0101, 1, 1}));
    unsigned int const group = addGroup({addFixture(type, layer)}, QPointF(5, 6));
    editor.setMask(Preset::Kinds(QFlag(0x7)));
    editor.setGroupInMask(group, true);
    // An edit still in its gate belongs in the recording.
    editor.setRedGain(1234, false);
    // The red gain is still pending at this point. Recording has to commit it first, or the preset
    // would hold the old value; the idle gate at the end shows that nothing is left over.
    ASSERT_TRUE(editor.record(5.0));

    Archive::ConstObjectPtr<PresetDirectory> const directory = stored<PresetDirectory>(Halcyte::presetDirectoryTag);
    auto const found = directory->lookup(5.0);
    ASSERT_TRUE(found != directory->end());
    Archive::ConstObjectPtr<Preset> const preset = stored<Preset>(Halcyte::PRESET_ARRAY_ID, found.id());
    EXPECT_TRUE(preset->kinds() & Preset::PositionKind);
    ASSERT_NE(preset->positionPreset(), nullptr);
    EXPECT_EQ(preset->positionPreset()->transformation(group).offset, QPointF(5, 6));
    ASSERT_NE(preset->colourPreset(), nullptr);
    EXPECT_EQ(preset->colourPreset()->globalColourGains.red, 1234);
    EXPECT_FALSE(editor.gate()->isActive());
}

// The active id is changed in the database, so this checks that the editor picks it up from there
// and signals it once.
TEST_F(PresetEditorCommitTest, TheActivePresetIsFollowed)
{
    QSignalSpy spy(editor.notifier(), &PresetEditorNotifier::activePresetChanged);
    // The cast holds because the object handed in is the edit preset, which is stored as an
    // EditPreset.
    changeEditPreset([](Preset& preset) { static_cast<EditPreset&>(preset).activePresetId = 9; });
    EXPECT_TRUE(editor.isPresetActive(9));
    EXPECT_FALSE(editor.isPresetActive(8));
    EXPECT_EQ(spy.count(), 1);
}

// The pending gain has to be written before the editor lets go of the project. After that the
// cached inputs and chosen groups are gone, and the current input falls back to the key Internal,
// 255.
TEST_F(PresetEditorCommitTest, ClosingTheProjectCommitsThePendingEditAndForgetsTheInputs)
{
    editor.setGroupInMask(3, true);
    editor.setRedGain(77, false);
    // Attached after the edits, so the one signal counted comes from closing.
    QSignalSpy lock(editor.notifier(), &PresetEditorNotifier::currentInputLockChanged);
    editor.onProjectClosed();
    EXPECT_EQ(storedColour().globalColourGains.red, 77);
    ASSERT_EQ(lock.count(), 1);
    EXPECT_EQ(editor.getVideoInputProperties(dvi), nullptr);
    EXPECT_FALSE(editor.isGroupInMask(3));
    EXPECT_EQ(editor.currentInputKey(), (VideoInputKey{VideoInputType::Internal, 255}));
    // Pairs the close above, so the editor does not end the test with its project closed.
    editor.onProjectOpened();
}

} // namespace
