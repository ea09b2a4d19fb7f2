/*
 * Drives a preset editor through its setters and checks when an edit turns into a command on the
 * undo stack. An edit of a gated field stays pending until the gate timer runs out, commitNow is
 * called or an edit of another field arrives; the remaining edits commit at once. The tests read
 * the outcome from the gate timer, the ids collected in editor.fields, the undo stack and the
 * stored preset values. Some tests follow sequences of edits, and a table-driven one runs one
 * setter call per row and compares its id and delay. The later tests cover inputs without an
 * entry, aspect ratio locks, resets, changes of the input source and presets that have lost a
 * part.
 */
#include "preset_editor_database.h"

#include <QSignalSpy>

#include <functional>

namespace {

// Adds nothing to the shared fixture. GoogleTest takes the suite name from the class, so these
// tests are listed and filtered apart from the parameterised ones, which use the same base.
class PresetEditorGateTest : public PresetEditorDatabaseTest
{
};

// Three changes of one field give one command: the first starts the gate, the next two only
// replace the pending value, and 70 is what gets stored when the gate expires.
TEST_F(PresetEditorGateTest, BrightnessChangesWithinTheGateBecomeOneCommandOfTheLastValue)
{
    editor.setBrightness(dvi, 90);
    QTimer* const gate = editor.gate();
    ASSERT_TRUE(gate->isActive());
    EXPECT_EQ(gate->interval(), 250);
    // Read before the later changes, so the comparison below has the first change's deadline to
    // measure against.
    int const firstDeadline = gate->remainingTime();

    // Later changes (50 ms apart in use) neither restart nor postpone the gate.
    editor.setBrightness(dvi, 80);
    editor.setBrightness(dvi, 70);
    // Less or equal, because remainingTime() counts whole milliseconds and the calls in between
    // may take less than one. A gate pushed back by a later change would show a larger value.
    EXPECT_LE(gate->remainingTime(), firstDeadline);
    EXPECT_EQ(stack.count(), 0);

    expireGate();
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(topText(), "Set Input Properties");
    EXPECT_EQ(storedInput(dvi).brightness, 70);
    // The id is recorded at the commit, not at the setter call, so three calls leave one entry. It
    // combines the field number 256 with the input's bit: 0x100 | 0x10000 = 0x10100.
    EXPECT_EQ(editor.fields, (std::vector<unsigned int>{256u | 0x10000u}));
}

// Only one field can be pending at a time. The green edit therefore pushes the red one first,
// without waiting for red's gate, and then waits behind a gate of its own.
TEST_F(PresetEditorGateTest, AnotherGainCommitsThePendingOneAtOnce)
{
    editor.setRedGain(30000, false);
    EXPECT_EQ(stack.count(), 0);
    editor.setGreenGain(20000, false);
    // Exactly one command here shows both halves: red has been pushed and green has not.
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(topText(), "Set Red Gain");
    EXPECT_EQ(storedColour().globalColourGains.red, 30000);

    expireGate();
    ASSERT_EQ(stack.count(), 2);
    EXPECT_EQ(topText(), "Set Green Gain");
    EXPECT_EQ(storedColour().globalColourGains.green, 20000);
}

// Merging works on commits, not on setter calls: the gate expires in each pass, yet the 40 commits
// end up as one command, because each follows the last before the undo point expires.
TEST_F(PresetEditorGateTest, OneDraggedSliderIsOneUndoStepUntilAPause)
{
    // Ten seconds of commits, one each 250 ms: every one merges into the first.
    for (int step = 0; step < 40; ++step) {
        // Runs from 60 to 60 + 39 = 99, the value that the merged command must hold.
        editor.setContrast(dvi, 60 + step);
        expireGate();
    }
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(storedInput(dvi).contrast, 99);

    // Five seconds without a commit start a new step.
    expireUndoPoint();
    // The same field again, so only the expired undo point can keep this commit from merging into
    // the first command.
    editor.setContrast(dvi, 40);
    expireGate();
    EXPECT_EQ(stack.count(), 2);
    stack.undo();
    // Undoing the second step brings back the last value of the drag, not one of its intermediate
    // values.
    EXPECT_EQ(storedInput(dvi).contrast, 99);
    stack.undo();
    // Undoing the merged step goes back past all 40 commits to the contrast the fixture started
    // with, so merging must keep the old value of the first commit.
    EXPECT_EQ(storedInput(dvi).contrast, 100);
}

// A gain's own value and its override are two fields, 311 and 335, although one setter serves
// both. Changing the flag therefore counts as a change of field and commits the pending own value
// of 1000.
TEST_F(PresetEditorGateTest, AnOverrideEditCommitsThePendingOwnValueFirst)
{
    editor.setRedGain(1000, false);
    editor.setRedGain(2000, true);
    ASSERT_EQ(editor.fields.size(), 1u);
    EXPECT_EQ(editor.fields[0], 311u);
    EXPECT_EQ(storedColour().globalColourGains.red, 1000);
    // The override value of 2000 is still waiting: the setter committed the earlier edit but not
    // its own.
    EXPECT_TRUE(editor.gate()->isActive());
    // Commits the pending edit without waiting for the timer, which makes the second id visible.
    editor.commitNow();
    EXPECT_EQ(editor.fields.back(), 335u);
}

// Every setter: the field id it names and whether it commits at once (0) or
// after its gate (milliseconds).
struct SetterCase {
    // Names the row in failure messages through PrintTo; it has no part in the check.
    char const* name;
    // Takes the editor as an argument because the table is built before a fixture, and so an
    // editor, exists.
    std::function<void(HalcytePresetEditor&)> call;
    // The complete id, with the bit for the input or colour already combined into it where the
    // field has one.
    unsigned int field;
    // Also selects the branch in the test: zero demands an idle gate, another value demands an
    // active gate with exactly this interval.
    int gateMs;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SetterCase. Without it a failing row would be printed as raw bytes.
void PrintTo(SetterCase const& c, std::ostream* out)
{
    *out << c.name;
}

// TEST_P needs a fixture that also carries the parameter interface. The base is a plain fixture,
// so WithParamInterface is mixed in here rather than inherited through TestWithParam.
class PresetEditorSetterTest : public PresetEditorDatabaseTest, public ::testing::WithParamInterface<SetterCase>
{
};

using GateEditor = HalcytePresetEditor;
// Each input entry owns one bit above the 16-bit field number, beginning at bit 16. An id can thus
// be split again: 0x20101 is field 257 of the input with 0x20000.
constexpr unsigned int gateTestDvi = 0x10000;
constexpr unsigned int gateTestHdmi = 0x20000;
constexpr unsigned int gateTestSdi = 0x40000;
// The keys are constants at namespace scope because the table's lambdas capture nothing. Each must
// name the input whose bit is defined above, or the expected ids no longer match.
constexpr VideoInputKey gateTestHdmiKey{VideoInputType::Hdmi, 0};
constexpr VideoInputKey gateTestSdiKey{VideoInputType::Sdi, 1};
constexpr VideoInputKey gateTestDviKey{VideoInputType::Dvi, 0};

// Runs once per table row, each time with a new fixture, so a pending edit or a recorded id cannot
// carry over from one row to the next.
TEST_P(PresetEditorSetterTest, NamesItsFieldAndGatesOrCommits)
{
    SetterCase const& c = GetParam();
    c.call(editor);
    QTimer* const gate = editor.gate();
    if (c.gateMs) {
        ASSERT_TRUE(gate->isActive());
        EXPECT_EQ(gate->interval(), c.gateMs);
        // A gated setter must not record its id early; the list fills only at the commit forced
        // below.
        EXPECT_TRUE(editor.fields.empty());
        editor.commitNow();
    } else {
        // Checked without a commitNow, so the id found below must have been recorded by the setter
        // call itself.
        EXPECT_FALSE(gate->isActive());
    }
    // An assertion rather than an expectation, because back() on an empty vector is undefined.
    ASSERT_FALSE(editor.fields.empty());
    // Only the last id is compared. The hexadecimal copy in the message keeps the two halves
    // readable: 65792 appears as 10100, bit 0x10000 with field 0x100.
    EXPECT_EQ(editor.fields.back(), c.field) << std::hex << editor.fields.back();
}

// Own values 294 to 314 have their overrides exactly 24 higher, as with gamma at 295 and 319. The
// viewport rows pass no key yet expect the DVI bit, since that is the current input. In 350 to 355
// the upper bits stand for a colour instead: 0x20000 means red for 350 but white for 353, and
// crimson, 11 places after red, gives 0x20000 << 11 = 0x10000000. The edges passed choose the id
// for areas and viewports: the right edge of the area gives 285, right with bottom 288, and top
// with right 291, which commits at once.
INSTANTIATE_TEST_SUITE_P(
    Fields, PresetEditorSetterTest,
    ::testing::Values(
        SetterCase{"brightness", [](GateEditor& e) { e.setBrightness(gateTestSdiKey, 5); }, 256 | gateTestSdi, 250},
        SetterCase{"contrast", [](GateEditor& e) { e.setContrast(gateTestHdmiKey, 5); }, 257 | gateTestHdmi, 250},
        SetterCase{"hue", [](GateEditor& e) { e.setHue(gateTestDviKey, 5); }, 258 | gateTestDvi, 250},
        SetterCase{"saturation", [](GateEditor& e) { e.setSaturation(gateTestDviKey, 5); }, 259 | gateTestDvi, 250},
        SetterCase{"red shadow", [](GateEditor& e) { e.setVideoRedShadow(gateTestDviKey, 5); }, 260 | gateTestDvi, 250},
        SetterCase{"green shadow", [](GateEditor& e) { e.setVideoGreenShadow(gateTestDviKey, 5); }, 261 | gateTestDvi, 250},
        SetterCase{"blue shadow", [](GateEditor& e) { e.setVideoBlueShadow(gateTestDviKey, 5); }, 262 | gateTestDvi, 250},
        SetterCase{"red highlight", [](GateEditor& e) { e.setVideoRedHighlight(gateTestDviKey, 5); }, 263 | gateTestDvi, 250},
        SetterCase{"green highlight", [](GateEditor& e) { e.setVideoGreenHighlight(gateTestDviKey, 5); }, 264 | gateTestDvi, 250},
        SetterCase{"blue highlight", [](GateEditor& e) { e.setVideoBlueHighlight(gateTestDviKey, 5); }, 265 | gateTestDvi, 250},
        SetterCase{"dvi colour space", [](GateEditor& e) { e.setDVIInputColourSpace(gateTestDviKey, 1); }, 266 | gateTestDvi, 0},
        SetterCase{"hdmi colour format", [](GateEditor& e) { e.setHdmiColourFormat(gateTestHdmiKey, HdmiColourFormat::Rgb); },
                   268 | gateTestHdmi, 0},
        SetterCase{"hdmi range",
                   [](GateEditor& e) { e.setHdmiQuantisationRange(gateTestHdmiKey, HdmiQuantisationRange::Full); }, 269 | gateTestHdmi, 0},
        SetterCase{"hdr format", [](GateEditor& e) { e.setHdrFormat(gateTestHdmiKey, 2); }, 270 | gateTestHdmi, 0},
        SetterCase{"pq override on", [](GateEditor& e) { e.setHdrPqMaxCllOverrideEnabled(gateTestHdmiKey, true); }, 271 | gateTestHdmi, 0},
        SetterCase{"pq override", [](GateEditor& e) { e.setHdrPqMaxCllOverride(gateTestHdmiKey, 400); }, 272 | gateTestHdmi, 0},
        SetterCase{"pq gain", [](GateEditor& e) { e.setHdrPqGain(gateTestHdmiKey, 2.0); }, 273 | gateTestHdmi, 0},
        SetterCase{"pq brighten", [](GateEditor& e) { e.setHdrPqAutoBrighten(gateTestHdmiKey, false); }, 274 | gateTestHdmi, 0},
        SetterCase{"viewport left", [](GateEditor& e) { e.setViewport(QRect(1, 0, 100, 100), Gorvik::LeftEdge); },
                   275 | gateTestDvi, 250},
        SetterCase{"viewport top", [](GateEditor& e) { e.setViewport(QRect(0, 1, 100, 100), Gorvik::TopEdge); },
                   276 | gateTestDvi, 250},
        SetterCase{"viewport right", [](GateEditor& e) { e.setViewport(QRect(0, 0, 90, 100), Gorvik::RightEdge); },
                   277 | gateTestDvi, 250},
        SetterCase{"viewport bottom", [](GateEditor& e) { e.setViewport(QRect(0, 0, 100, 90), Gorvik::BottomEdge); },
                   278 | gateTestDvi, 250},
        SetterCase{"viewport top-left",
                   [](GateEditor& e) { e.setViewport(QRect(1, 1, 100, 100), Gorvik::TopEdge | Gorvik::LeftEdge); },
                   279 | gateTestDvi, 250},
        SetterCase{"viewport bottom-right",
                   [](GateEditor& e) { e.setViewport(QRect(0, 0, 90, 90), Gorvik::BottomEdge | Gorvik::RightEdge); },
                   280 | gateTestDvi, 250},
        SetterCase{"viewport other", [](GateEditor& e) { e.setViewport(QRect(5, 5, 90, 90), Gorvik::allEdges()); },
                   281 | gateTestDvi, 250},
        SetterCase{"zoom", [](GateEditor& e) { e.setZoomMode(ZoomMode::Fit); }, 282 | gateTestDvi, 0},
        SetterCase{"area left-right",
                   [](GateEditor& e) { e.setActiveArea(QRect(1, 0, 1000, 1080), Gorvik::LeftEdge | Gorvik::RightEdge); }, 283,
                   250},
        SetterCase{"area top-bottom",
                   [](GateEditor& e) { e.setActiveArea(QRect(0, 1, 1920, 1000), Gorvik::TopEdge | Gorvik::BottomEdge); }, 284,
                   250},
        SetterCase{"area right", [](GateEditor& e) { e.setActiveArea(QRect(0, 0, 1000, 1080), Gorvik::RightEdge); }, 285, 250},
        SetterCase{"area bottom", [](GateEditor& e) { e.setActiveArea(QRect(0, 0, 1920, 900), Gorvik::BottomEdge); }, 286,
                   250},
        SetterCase{"area top-left",
                   [](GateEditor& e) { e.setActiveArea(QRect(10, 10, 1000, 900), Gorvik::TopEdge | Gorvik::LeftEdge); }, 287,
                   250},
        SetterCase{"area bottom-right",
                   [](GateEditor& e) { e.setActiveArea(QRect(0, 0, 1000, 900), Gorvik::BottomEdge | Gorvik::RightEdge); }, 288,
                   250},
        SetterCase{"area left", [](GateEditor& e) { e.setActiveArea(QRect(10, 0, 1000, 1080), Gorvik::LeftEdge); }, 289, 250},
        SetterCase{"area top", [](GateEditor& e) { e.setActiveArea(QRect(0, 10, 1920, 1000), Gorvik::TopEdge); }, 290, 250},
        SetterCase{"area top-right commits at once",
                   [](GateEditor& e) { e.setActiveArea(QRect(0, 10, 1000, 1000), Gorvik::TopEdge | Gorvik::RightEdge); }, 291,
                   0},
        SetterCase{"area finished", [](GateEditor& e) { e.setActiveArea(QRect(0, 0, 1000, 1000), Gorvik::Edges()); }, 291, 0},
        SetterCase{"aspect lock", [](GateEditor& e) { e.setActiveAreaAspectRatioLock(AspectRatio16x9); }, 292, 0},
        SetterCase{"scaling", [](GateEditor& e) { e.setScalingMode(ScalingInterpolationMode::NearestNeighbour); }, 293, 0},
        SetterCase{"temperature", [](GateEditor& e) { e.setTemperature(5000, false); }, 294, 0},
        SetterCase{"temperature override", [](GateEditor& e) { e.setTemperature(5000, true); }, 318, 0},
        SetterCase{"gamma", [](GateEditor& e) { e.setGamma(9000, false); }, 295, 0},
        SetterCase{"gamma override", [](GateEditor& e) { e.setGamma(9000, true); }, 319, 0},
        SetterCase{"luminance", [](GateEditor& e) { e.setLuminance(500, false); }, 296, 0},
        SetterCase{"luminance override", [](GateEditor& e) { e.setLuminance(500, true); }, 320, 0},
        SetterCase{"overdrive", [](GateEditor& e) { e.setOverdriveEnabled(true, false); }, 297, 0},
        SetterCase{"overdrive override", [](GateEditor& e) { e.setOverdriveEnabled(true, true); }, 321, 0},
        SetterCase{"limit on", [](GateEditor& e) { e.setBrightnessLimitEnabled(true, false); }, 298, 0},
        SetterCase{"limit on override", [](GateEditor& e) { e.setBrightnessLimitEnabled(true, true); }, 322, 0},
        SetterCase{"limit", [](GateEditor& e) { e.setBrightnessLimitValue(800, false); }, 299, 0},
        SetterCase{"limit override", [](GateEditor& e) { e.setBrightnessLimitValue(800, true); }, 323, 0},
        SetterCase{"clarivane", [](GateEditor& e) { e.setClarivaneEnabled(true, false); }, 300, 0},
        SetterCase{"clarivane override", [](GateEditor& e) { e.setClarivaneEnabled(true, true); }, 324, 0},
        SetterCase{"preference", [](GateEditor& e) { e.setSpectralPreference(50.0, false); }, 301, 0},
        SetterCase{"preference override", [](GateEditor& e) { e.setSpectralPreference(50.0, true); }, 325, 0},
        SetterCase{"boost", [](GateEditor& e) { e.setSpectralBoost(1.5, false); }, 302, 0},
        SetterCase{"boost override", [](GateEditor& e) { e.setSpectralBoost(1.5, true); }, 326, 0},
        SetterCase{"balance on", [](GateEditor& e) { e.setSpectralBalanceEnabled(true, false); }, 303, 0},
        SetterCase{"balance on override", [](GateEditor& e) { e.setSpectralBalanceEnabled(true, true); }, 327, 0},
        SetterCase{"red balance", [](GateEditor& e) { e.setRedSpectralBalance(0.5, false); }, 304, 0},
        SetterCase{"red balance override", [](GateEditor& e) { e.setRedSpectralBalance(0.5, true); }, 328, 0},
        SetterCase{"green balance", [](GateEditor& e) { e.setGreenSpectralBalance(0.5, false); }, 305, 0},
        SetterCase{"green balance override", [](GateEditor& e) { e.setGreenSpectralBalance(0.5, true); }, 329, 0},
        SetterCase{"blue balance", [](GateEditor& e) { e.setBlueSpectralBalance(0.5, false); }, 306, 0},
        SetterCase{"blue balance override", [](GateEditor& e) { e.setBlueSpectralBalance(0.5, true); }, 330, 0},
        SetterCase{"low-end boost", [](GateEditor& e) { e.setLowEndBoost(3, false); }, 307, 500},
        SetterCase{"low-end boost override", [](GateEditor& e) { e.setLowEndBoost(3, true); }, 331, 500},
        SetterCase{"nightveil", [](GateEditor& e) { e.setNightveilEnabled(false, false); }, 308, 0},
        SetterCase{"nightveil override", [](GateEditor& e) { e.setNightveilEnabled(false, true); }, 332, 0},
        SetterCase{"extended depth", [](GateEditor& e) { e.setExtendedBitDepthEnabled(false, false); }, 309, 0},
        SetterCase{"extended depth override", [](GateEditor& e) { e.setExtendedBitDepthEnabled(false, true); }, 333, 0},
        SetterCase{"solvenor", [](GateEditor& e) { e.setSolvenorEnabled(false, false); }, 310, 0},
        SetterCase{"solvenor override", [](GateEditor& e) { e.setSolvenorEnabled(false, true); }, 334, 0},
        SetterCase{"red gain", [](GateEditor& e) { e.setRedGain(100, false); }, 311, 250},
        SetterCase{"red gain override", [](GateEditor& e) { e.setRedGain(100, true); }, 335, 250},
        SetterCase{"green gain", [](GateEditor& e) { e.setGreenGain(100, false); }, 312, 250},
        SetterCase{"green gain override", [](GateEditor& e) { e.setGreenGain(100, true); }, 336, 250},
        SetterCase{"blue gain", [](GateEditor& e) { e.setBlueGain(100, false); }, 313, 250},
        SetterCase{"blue gain override", [](GateEditor& e) { e.setBlueGain(100, true); }, 337, 250},
        SetterCase{"intensity gain", [](GateEditor& e) { e.setIntensityGain(100, false); }, 314, 250},
        SetterCase{"intensity gain override", [](GateEditor& e) { e.setIntensityGain(100, true); }, 338, 250},
        SetterCase{"colour overridden", [](GateEditor& e) { e.setColourOverridden(true); }, 315, 0},
        SetterCase{"clarivane overridden", [](GateEditor& e) { e.setClarivaneOverridden(true); }, 316, 0},
        SetterCase{"gains overridden", [](GateEditor& e) { e.setColourGainsOverridden(true); }, 317, 0},
        SetterCase{"replace tolerance", [](GateEditor& e) { e.setColourReplaceColourTolerance(5); }, 339, 100},
        SetterCase{"replace brightness", [](GateEditor& e) { e.setColourReplaceBrightnessTolerance(5); }, 340, 100},
        SetterCase{"replace softness", [](GateEditor& e) { e.setColourReplaceSoftness(5); }, 341, 100},
        SetterCase{"replace strength", [](GateEditor& e) { e.setColourReplaceStrength(5); }, 342, 100},
        SetterCase{"replace source", [](GateEditor& e) { e.setColourReplaceSource(Qt::red); }, 343, 100},
        SetterCase{"replace target", [](GateEditor& e) { e.setColourReplaceTarget(Qt::green); }, 344, 100},
        SetterCase{"replace hue", [](GateEditor& e) { e.setColourReplaceChangeHue(false); }, 345, 0},
        SetterCase{"replace saturation", [](GateEditor& e) { e.setColourReplaceChangeSaturation(true); }, 346, 0},
        SetterCase{"replace brightness on", [](GateEditor& e) { e.setColourReplaceChangeBrightness(true); }, 347, 0},
        SetterCase{"replace matte", [](GateEditor& e) { e.setColourReplaceViewMatte(true); }, 348, 0},
        SetterCase{"replace mode", [](GateEditor& e) { e.setColourReplaceMode(ColourReplace::Mode(1)); }, 349, 0},
        SetterCase{"correction hue red", [](GateEditor& e) { e.setColourCorrectionHue(ColourCorrection::Red, 5); },
                   350 | 0x20000, 100},
        SetterCase{"correction saturation crimson",
                   [](GateEditor& e) { e.setColourCorrectionSaturation(ColourCorrection::Crimson, 5); },
                   351 | (0x20000u << 11), 100},
        SetterCase{"correction brightness cyan",
                   [](GateEditor& e) { e.setColourCorrectionBrightness(ColourCorrection::Cyan, 5); }, 352 | (0x20000u << 6),
                   100},
        SetterCase{"correction red white", [](GateEditor& e) { e.setColourCorrectionRed(ColourCorrection::White, 5); },
                   353 | 0x20000, 100},
        SetterCase{"correction green black", [](GateEditor& e) { e.setColourCorrectionGreen(ColourCorrection::Black, 5); },
                   354 | 0x40000, 100},
        SetterCase{"correction blue white", [](GateEditor& e) { e.setColourCorrectionBlue(ColourCorrection::White, 5); },
                   355 | 0x20000, 100},
        SetterCase{"lut strength", [](GateEditor& e) { e.setColourLutStrength(500); }, 356, 100}));

// A refused setter has to return before it touches the pending edit. The red gain is left waiting
// first, so that a stray commit would show up in editor.fields.
TEST_F(PresetEditorGateTest, ASetterOfAnInputWithoutStateDoesNothing)
{
    editor.setRedGain(1000, false);
    editor.setBrightness(VideoInputKey{VideoInputType::Analog, 0}, 5);
    // This input does have an entry, and still the call neither records an id nor commits the
    // waiting gain.
    editor.setDVIInputColourOrdering(dvi, 1);
    EXPECT_TRUE(editor.fields.empty());
    // The gate still runs for the red gain, so the refused calls did not cancel that edit either.
    EXPECT_TRUE(editor.gate()->isActive());
    EXPECT_EQ(editor.getVideoInputProperties(VideoInputKey{VideoInputType::Analog, 0}), nullptr);
}

// An id has 32 bits and the field number takes the lower 16, which leaves bits 16 to 31, one for
// each of sixteen inputs. A seventeenth has no bit left and is treated like an input without
// state.
TEST_F(PresetEditorGateTest, InputsPastTheSixteenthGetNoEntry)
{
    // The states are added while the project is closed for the editor, so it meets the whole set
    // when the project opens again.
    editor.onProjectClosed();
    edit([] {
        // Adds 14 states, indexes 2 to 15, to the three of the fixture, 17 in all. DVI 14 is thus
        // the sixteenth and has bit 31, the last one; DVI 15 is one too many.
        for (quint8 index = 2; index < 16; ++index)
            addState(VideoInputKey{VideoInputType::Dvi, index}, false, QSize(640, 480));
    });
    editor.onProjectOpened();
    // States 0 to 15 have entries, the seventeenth does not.
    EXPECT_EQ(editor.inputEntries().fieldModifier(VideoInputKey{VideoInputType::Dvi, 14}), 0x80000000u);
    // The lookup must also work backwards, from the bit to the key, for the highest bit as well.
    EXPECT_EQ(editor.inputEntries().getInputKeyForFieldModifier(0x80000000u), (VideoInputKey{VideoInputType::Dvi, 14}));
    VideoInputKey const seventeenth{VideoInputType::Dvi, 15};
    EXPECT_EQ(editor.getVideoInputProperties(seventeenth), nullptr);
    editor.setBrightness(seventeenth, 5);
    EXPECT_TRUE(editor.fields.empty());
    // No gate may start for an input without an entry, since there would be no id to commit under.
    EXPECT_FALSE(editor.gate()->isActive());

    // The sixteenth input still commits under its own modifier.
    editor.setBrightness(VideoInputKey{VideoInputType::Dvi, 14}, 5);
    expireGate();
    // 0x80000000 | 256 = 0x80000100: the top bit is kept whole because the ids are unsigned.
    EXPECT_EQ(editor.fields.back(), 0x80000100u);
}

// Empty edges mean that the drag is over, while a named edge means it is still going on. With the
// rectangle unchanged, the first call leaves the pending gain alone and the second commits it.
TEST_F(PresetEditorGateTest, AnUnchangedActiveAreaFinishesAPendingEditOnlyWithoutEdges)
{
    editor.setRedGain(1000, false);
    editor.setActiveArea(QRect(0, 0, 1920, 1080), Gorvik::TopEdge);
    EXPECT_TRUE(editor.gate()->isActive());
    EXPECT_EQ(stack.count(), 0);
    editor.setActiveArea(QRect(0, 0, 1920, 1080), Gorvik::Edges());
    EXPECT_FALSE(editor.gate()->isActive());
    // The one command is the gain; the unchanged area pushes nothing of its own.
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(topText(), "Set Red Gain");
}

// Checks the tolerance around each ratio from both sides. At a height of 1000, 4:3 is exactly
// 1333.3 wide: 1324 and 1343 pass, 1323 and 1344 do not. For 16:9 the exact width is 1777.8: 1768
// passes, 1767 and 1788 do not. The free and keep locks accept even 100 x 900, and the lock made
// from the number 7 refuses even an exact 16:9 rectangle.
TEST_F(PresetEditorGateTest, AspectRatioWindows)
{
    struct Window {
        AspectRatioLock lock;
        QRect rect;
        bool same;
    };
    Window const windows[] = {
        {FreeAspectRatio, QRect(0, 0, 100, 900), true},
        {KeepAspectRatio, QRect(0, 0, 100, 900), true},
        {AspectRatio4x3, QRect(0, 0, 1324, 1000), true},
        {AspectRatio4x3, QRect(0, 0, 1343, 1000), true},
        {AspectRatio4x3, QRect(0, 0, 1323, 1000), false},
        {AspectRatio4x3, QRect(0, 0, 1344, 1000), false},
        {AspectRatio16x9, QRect(0, 0, 1920, 1080), true},
        {AspectRatio16x9, QRect(0, 0, 1768, 1000), true},
        {AspectRatio16x9, QRect(0, 0, 1767, 1000), false},
        {AspectRatio16x9, QRect(0, 0, 1788, 1000), false},
        {AspectRatio16x9, QRect(0, 0, 1920, 1200), false},
        {AspectRatioLock(7), QRect(0, 0, 1920, 1080), false},
    };
    for (Window const& w : windows) {
        // The comparison is made against the editor's current lock, so each row has to set its own
        // first.
        editor.setCachedActiveAreaAspectRatioLock(w.lock);
        // The lock and width in the message tell which row failed, as the loop goes on after a
        // mismatch.
        EXPECT_EQ(editor.aspectRatioIsSameAsCurrent(w.rect), w.same) << int(w.lock) << " " << w.rect.width();
    }
}

// A reset keeps the lock when the new rectangle fits its ratio and frees it when it does not.
// Observers must hear of the freed lock before the new area is pushed.
TEST_F(PresetEditorGateTest, AResetToAnotherRatioFreesTheLockBeforeTheCommit)
{
    editor.setActiveAreaAspectRatioLock(AspectRatio16x9);
    // Removes the command that set the lock, so that the stack counts below start from zero.
    stack.clear();
    QSignalSpy spy(editor.notifier(), &PresetEditorNotifier::aspectRatioLockChanged);

    // 1280 / 720 is 16:9 exactly, so the lock stays and no signal is sent. This reset leaves one
    // command on the stack.
    editor.resetActiveAreaTo(QRect(0, 0, 1280, 720));
    EXPECT_EQ(editor.activeAreaAspectRatioLock(), AspectRatio16x9);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(storedArea().activeArea, QRect(0, 0, 1280, 720));

    // Starts at -1, a count the stack cannot have, so a signal that never came is told apart from
    // one sent on an empty stack.
    int stackAtSignal = -1;
    QObject::connect(editor.notifier(), &PresetEditorNotifier::aspectRatioLockChanged,
                     [&] { stackAtSignal = stack.count(); });
    // 1440 / 1080 is 4:3, outside the 16:9 tolerance, so the lock has to go.
    editor.resetActiveAreaTo(QRect(0, 0, 1440, 1080));
    EXPECT_EQ(editor.activeAreaAspectRatioLock(), FreeAspectRatio);
    // One command at the time of the signal is the first reset alone; the second was not yet
    // pushed. A signal sent after the commit would have seen a higher count.
    EXPECT_EQ(stackAtSignal, 1);
    EXPECT_EQ(storedArea().activeArea, QRect(0, 0, 1440, 1080));
    // The freed lock has to reach the stored preset too, not just the editor's cache.
    EXPECT_EQ(storedArea().aspectRatioLock, FreeAspectRatio);
}

TEST_F(PresetEditorGateTest, ResetsToTheCanvasAndToTheInput)
{
    // Empty edges commit at once, so no gate has to expire before the reset.
    editor.setActiveArea(QRect(0, 0, 800, 600), Gorvik::Edges());
    editor.resetActiveAreaToCanvas();
    EXPECT_EQ(storedArea().activeArea, QRect(0, 0, 1920, 1080));

    // Moves the stored area away from the canvas size again, so that the refused reset below can
    // be recognised by 800 x 600 staying in place.
    editor.setActiveArea(QRect(0, 0, 800, 600), Gorvik::Edges());
    editor.setInputSource(sdi);
    EXPECT_EQ(editor.currentInputKey(), sdi);
    // The SDI input is locked at 3840 x 2160, which the canvas does not hold: refused, the cache keeps it.
    editor.resetActiveAreaToInput();
    EXPECT_EQ(editor.activeArea(), QRect(0, 0, 3840, 2160));
    // Cache and storage differ on purpose after a refusal: the cache has the requested size, the
    // stored preset the last accepted one.
    EXPECT_EQ(storedArea().activeArea, QRect(0, 0, 800, 600));

    // An unlocked input gives no reset.
    editor.setInputSource(hdmi);
    // Taken after the change of source, whose own command must not count as one from the reset.
    int const before = stack.count();
    editor.resetActiveAreaToInput();
    EXPECT_EQ(stack.count(), before);
}

TEST_F(PresetEditorGateTest, ResetViewportCoversTheLockedInput)
{
    // QRect counts both corner points as inside, so 10 to 109 is 109 - 10 + 1 = 100 pixels each
    // way.
    editor.setViewport(QRect(QPoint(10, 10), QPoint(109, 109)), Gorvik::allEdges());
    expireGate();
    EXPECT_EQ(editor.getViewport(), QRect(10, 10, 100, 100));
    editor.resetViewport();
    EXPECT_EQ(editor.getViewport(), QRect(0, 0, 1920, 1080));
    VideoInputProperties const stored = storedInput(dvi);
    // The stored region is a corner with a width and height, so it goes through the four-number
    // constructor of QRect and not the one with two corner points.
    EXPECT_EQ(QRect(stored.regionLeft, stored.regionTop, stored.regionWidth, stored.regionHeight),
              QRect(0, 0, 1920, 1080));

    // Already covering: the field changes (committing a pending one), nothing is pushed for the viewport.
    editor.setRedGain(5, false);
    int const before = stack.count();
    editor.resetViewport();
    // The single new command is the pending gain. A viewport command as well would make it two.
    EXPECT_EQ(stack.count(), before + 1);
    EXPECT_EQ(topText(), "Set Red Gain");
}

// Choosing the current input again returns early and leaves the pending gain waiting. A real
// change commits the gain first, so that undo takes back the two steps in reverse order.
TEST_F(PresetEditorGateTest, InputSourceCommitsThePendingEditAndIgnoresTheCurrentKey)
{
    editor.setRedGain(5, false);
    editor.setInputSource(dvi);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_TRUE(editor.gate()->isActive());

    QSignalSpy lock(editor.notifier(), &PresetEditorNotifier::currentInputLockChanged);
    editor.setInputSource(hdmi);
    ASSERT_EQ(stack.count(), 2);
    // Index 0 is the oldest command, so this checks the order and not only the count.
    EXPECT_EQ(stack.command(0)->text().toStdString(), "Set Red Gain");
    EXPECT_EQ(topText(), "Set Input Source");
    EXPECT_EQ(editor.currentInputKey(), hdmi);
    EXPECT_FALSE(editor.isCurrentInputLocked());
    // The fixture's DVI input is locked and HDMI is not, so the switch changes the lock state and
    // must announce it once, with the new state as the signal's argument.
    ASSERT_EQ(lock.count(), 1);
    EXPECT_FALSE(lock.at(0).at(0).toBool());
}

TEST_F(PresetEditorGateTest, TheLockOfTheCurrentInputFollowsItsState)
{
    QSignalSpy lock(editor.notifier(), &PresetEditorNotifier::currentInputLockChanged);
    // Changes the state of the current input directly, without an editor setter, so the editor has
    // to notice the change by itself.
    changeState(dviState, [](VideoInputState& state) { state.setLocked(false); });
    ASSERT_EQ(lock.count(), 1);
    EXPECT_FALSE(editor.isCurrentInputLocked());
}

// The edit preset may lose its area and colour parts while the editor is in use. The cached area
// must survive that, and setters must still accept edits.
TEST_F(PresetEditorGateTest, AnEditPresetWithoutItsAreaOrColourPartKeepsTheCaches)
{
    editor.setColourReplaceStrength(321);
    expireGate();
    changeEditPreset([](Preset& preset) {
        // Swapping with an empty pointer takes the part out of the preset and leaves nothing in
        // its place; the colour part below goes the same way.
        smart_ptr<ActiveAreaPreset> area;
        preset.swapContents(area);
        smart_ptr<ColourPreset> colour;
        preset.swapContents(colour);
    });
    EXPECT_EQ(editor.activeArea(), QRect(0, 0, 1920, 1080));
    // The colour preset itself is reported as missing, unlike the area above, which is answered
    // from the cache.
    EXPECT_EQ(editor.getEditColourPreset(), nullptr);
    // The replace cache still holds what was edited: a later edit of it keeps the rest.
    editor.setColourReplaceSoftness(7);
    // The setter works without a colour preset: the edit is accepted and waits behind its gate as
    // usual.
    EXPECT_TRUE(editor.gate()->isActive());
}

} // namespace
