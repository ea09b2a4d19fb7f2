/*
 * Drives the mode tool of the canvas by state-machine events, menu actions, key events and direct
 * calls, and checks what reaches the rest of the program. A typical case places grid fixtures,
 * edits their stored items or the mode data, calls openConfigured() and only then brings the tool
 * up, so that the tool starts from the prepared data. Results are read back from the archive, from
 * the flags of the canvas items, and from the recorders link, operations and commands, which keep
 * the redraws, resets, panel writes and undo entries. Signal spies and watchers are attached just
 * before the step they measure, so their counts leave out the setup.
 */
#include "ivra_mode_tool_fixture.h"

#include <widgets/canvas/scene/halcyte_ivra_mode_tool.h>
#include <widgets/clipboard/clipboard.h>
#include <widgets/ivra/halcyte_ivra_mode_cache.h>

#include <appengine/halcyte_ivra_actions.h>
#include <appengine/panel_operations.h>
#include <commands/archive_command.h>
#include <appengine/parts/ivra_application_link.h>

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_adjustment_data.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/ivra/ivra_mode_data.h>

#include <archive/array_transponder.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QUndoStack>

#include <set>
#include <vector>

namespace IvraModeToolTestCases {

using namespace IvraModeToolFixture;
using namespace CanvasSceneFixture;
using Mode = Halcyte::IvraModes;
using Edge = Halcyte::IvraEdges;

// The state machine's adjustment task brings the tool up once; leaving it
// takes the canvas flags down.
TEST_F(HalcyteIvraModeToolTest, EnteringTheTaskInitialisesOnce)
{
    unsigned int const f = addGridFixture(QPointF(), NodeAddress(5) << 16);
    openConfigured();
    // Attached before the event, because the colour is announced while the tool comes up.
    QSignalSpy colours(&tool(), &HalcyteIvraModeTool::currentColourChanged);
    post({EnterIvraModeEventType});
    ASSERT_TRUE(tool().isInitialised());
    EXPECT_TRUE(item(f)->has(CanvasFixture::IvraSeams));
    EXPECT_EQ(tool().mode(), Halcyte::IvraModeFlags(Mode::AllSeams));
    EXPECT_TRUE(HalcyteActions::selectAllSeams->isChecked());
    EXPECT_TRUE(HalcyteActions::selectIvraWhite->isChecked());
    EXPECT_EQ(tool().currentColour(), 0);
    // The white redraw with the pointer gone, then white chosen as the
    // first colour.
    ASSERT_EQ(link.redraws.size(), 2u);
    EXPECT_EQ(link.redraws[0].red, 255);
    EXPECT_EQ(link.redraws[0].x, -1.0);
    EXPECT_TRUE(link.redraws[0].reentered);
    EXPECT_FALSE(link.redraws[0].buttonDown);
    EXPECT_EQ(link.redraws[0].pitch, -1.0);
    EXPECT_EQ(link.redraws[1].blue, 255);
    EXPECT_FALSE(link.redraws[1].reentered);
    // Two redraws went out but the colour was announced once, so a redraw does not by itself mean
    // a colour change.
    EXPECT_EQ(colours.count(), 1);

    // Initialising a tool that is already up must do nothing: a second run would send the white
    // redraws again and raise the count above 2.
    tool().initialise();
    EXPECT_EQ(link.redraws.size(), 2u);
    post({ExitIvraModeEventType});
    EXPECT_FALSE(tool().isInitialised());
    // The three flags are tested as one mask, so any of them left behind fails the check.
    EXPECT_FALSE(item(f)->flags() & (CanvasFixture::IvraSeams | CanvasFixture::IvraModules | CanvasFixture::IvraPanel));
    // Leaving has to reset the initialised state, or this second entry would be taken for a repeat
    // and the seams would stay hidden.
    post({EnterIvraModeEventType});
    EXPECT_TRUE(tool().isInitialised());
    EXPECT_TRUE(item(f)->has(CanvasFixture::IvraSeams));
}

// A commit shows as a different object under the tag, so the raw pointers are compared: the same
// pointer means nothing was written, even if the values would have been equal.
TEST_F(HalcyteIvraModeToolTest, SetModeCommitsOnlyAChange)
{
    Archive::PointerBase const before = Archive::get(Halcyte::ivraModePropertiesTag);
    // All seams is the mode in force from the start, so this request changes nothing.
    tool().setMode(Mode::AllSeams);
    EXPECT_EQ(Archive::get(Halcyte::ivraModePropertiesTag).rawValue(), before.rawValue());
    tool().setMode(Mode::Modules);
    EXPECT_NE(Archive::get(Halcyte::ivraModePropertiesTag).rawValue(), before.rawValue());
    EXPECT_EQ(stored<IvraModeData>(Halcyte::ivraModePropertiesTag)->modes, 1);
    HalcyteActions::selectVerticalEdgeSeams->trigger();
    // The modes are replaced, not combined: going from modules (1) to vertical edge seams leaves
    // 32, where adding the bit would give 33.
    EXPECT_EQ(stored<IvraModeData>(Halcyte::ivraModePropertiesTag)->modes, 32);
}

// White and the colours have separate adjustment sets only for modules.
TEST_F(HalcyteIvraModeToolTest, SwitchingBetweenWhiteAndAColourClearsTheMaskOnlyInModuleMode)
{
    struct Case {
        char const* name;
        Mode mode;
        HalcyteIvraModeTool::IvraPatternSelectColour from;
        HalcyteIvraModeTool::IvraPatternSelectColour to;
        bool cleared;
    };
    using Tool = HalcyteIvraModeTool;
    // Only a step between white and a colour, in either direction, changes the adjustment set. Red
    // to green stays within the colours, and seams and panels share one set, so the mask survives
    // there.
    Case const cases[] = {{"modules white to red", Mode::Modules, Tool::White, Tool::Red, true},
                          {"modules red to white", Mode::Modules, Tool::Red, Tool::White, true},
                          {"modules red to green", Mode::Modules, Tool::Red, Tool::Green, false},
                          {"seams white to red", Mode::AllSeams, Tool::White, Tool::Red, false},
                          {"panels white to blue", Mode::Panels, Tool::White, Tool::Blue, false}};
    openConfigured();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        setMode(c.mode);
        // The starting colour is set before the mask is filled, since this call may itself cross
        // between white and a colour and clear the mask.
        tool().setCurrentColour(c.from);
        tool().updateAdjustmentMask(3, true);
        // Created after the mask was filled, so that it counts the clearing and not the update
        // above.
        QSignalSpy cleared(&tool(), &HalcyteIvraModeTool::adjustmentMaskChanged);
        tool().setCurrentColour(c.to);
        EXPECT_EQ(cleared.count(), c.cleared ? 1 : 0);
        EXPECT_EQ(tool().adjustmentMask()[3], !c.cleared);
        // The tool is shared by all cases; an entry kept by one case would otherwise still be set
        // when the next begins.
        tool().clearAdjustmentMask();
    }
    std::size_t const sent = link.redraws.size();
    QSignalSpy colours(&tool(), &HalcyteIvraModeTool::currentColourChanged);
    // The last case ended on blue, so choosing it again is no change: no redraw is sent and no
    // signal emitted.
    tool().setCurrentColour(HalcyteIvraModeTool::Blue);
    EXPECT_EQ(link.redraws.size(), sent);
    EXPECT_EQ(colours.count(), 0);
    // Yellow is sent as a mix of two channels, red and green at 255 with blue at 0.
    tool().setCurrentColour(HalcyteIvraModeTool::Yellow);
    ASSERT_EQ(link.redraws.size(), sent + 1);
    EXPECT_EQ(link.redraws.back().red, 255);
    EXPECT_EQ(link.redraws.back().green, 255);
    EXPECT_EQ(link.redraws.back().blue, 0);
    EXPECT_FALSE(link.redraws.back().reentered);
}

// Copy and export need exactly one selected module, as there must be a single source. Import needs
// at least one module and module correction switched on; paste needs the same and suitable
// clipboard data as well.
TEST_F(HalcyteIvraModeToolTest, CopyAndPasteFollowTheSelectedModules)
{
    struct Case {
        char const* name;
        std::size_t modules;
        bool cms;
        bool clipboard;
        bool copy;
        bool paste;
        bool import;
    };
    Case const cases[] = {{"none", 0, true, true, false, false, false},
                          {"one", 1, true, false, true, false, true},
                          {"one with data", 1, true, true, true, true, true},
                          {"two", 2, true, true, false, true, true},
                          {"two without correction", 2, false, true, false, false, false}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        HalcyteActions::enableModuleCms->setChecked(c.cms);
        // The clipboard outlives a case, so each one either fills or clears it rather than relying
        // on what the previous one left.
        if (c.clipboard)
            Clipboard::setIvraData(QByteArray("ivra"));
        else
            QGuiApplication::clipboard()->clear();
        // The number of modules is passed in directly, so no fixture has to be placed or selected
        // for these cases.
        tool().setCopyActionsState(c.modules);
        EXPECT_EQ(copyActions[ActionManager::CopyIvraSettings]->isEnabled(), c.copy);
        EXPECT_EQ(copyActions[ActionManager::ExportIvraSettings]->isEnabled(), c.copy);
        EXPECT_EQ(copyActions[ActionManager::PasteIvraSettings]->isEnabled(), c.paste);
        EXPECT_EQ(copyActions[ActionManager::ImportIvraSettings]->isEnabled(), c.import);
    }
}

// Holding Control switches fine controls on; losing the focus while it is
// held switches them back off.
TEST_F(HalcyteIvraModeToolTest, FocusLossTurnsKeyHeldFineControlsBack)
{
    openConfigured();
    tool().initialise();
    // The key goes to a plain widget that has no tie to the tool, so the tool must notice Control
    // whichever widget receives it.
    QWidget target;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&target, &press);
    EXPECT_TRUE(HalcyteActions::ivraFineControls->isChecked());
    EXPECT_TRUE(stored<IvraModeData>(Halcyte::ivraModePropertiesTag)->fineControls);
    // Called directly, because a real loss of focus depends on the window system.
    tool().onApplicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(HalcyteActions::ivraFineControls->isChecked());
    EXPECT_FALSE(stored<IvraModeData>(Halcyte::ivraModePropertiesTag)->fineControls);
    // The release arrives after the focus loss has already switched fine controls off; it must not
    // toggle them on again.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
    EXPECT_FALSE(HalcyteActions::ivraFineControls->isChecked());
}

// The actions follow the stored data when it changes, and triggering one writes back to the data
// through a command. The two directions must not feed each other, or a mere update of the check
// marks would end up in the undo history.
TEST_F(HalcyteIvraModeToolTest, SettingsFollowTheModeDataAndResetsAreSent)
{
    edit([] {
        Archive::ObjectPtr<IvraModeData> const data(Archive::getMod(Halcyte::ivraModePropertiesTag));
        data->seamCorrection = false;
        data->moduleCms = false;
    });
    // The handler is called by hand with the object now in the archive, and the check marks must
    // take over its two false values.
    tool().handleIvraModeDataChange(nullptr, stored<IvraModeData>(Halcyte::ivraModePropertiesTag).get());
    EXPECT_FALSE(HalcyteActions::enableSeamCorrection->isChecked());
    EXPECT_FALSE(HalcyteActions::enableModuleCms->isChecked());
    HalcyteActions::enableSeamCorrection->trigger();
    EXPECT_TRUE(stored<IvraModeData>(Halcyte::ivraModePropertiesTag)->seamCorrection);
    // One command for the trigger alone: bringing the check marks in line with the data added
    // none.
    EXPECT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.text(0), QStringLiteral("Enable Seam Correction"));
    // No fixture is placed here and so nothing is selected; the reset actions are enabled by hand
    // before they are triggered.
    HalcyteActions::resetSelectedSeams->setEnabled(true);
    HalcyteActions::resetSelectedSeams->trigger();
    HalcyteActions::resetSelectedModules->setEnabled(true);
    HalcyteActions::resetSelectedModules->trigger();
    // The link gets true for the seams and false for the modules, in the order of the triggers.
    EXPECT_EQ(link.resets, (std::vector<bool>{true, false}));
    EXPECT_EQ(HalcyteActions::selectIvraRed->shortcut(), QKeySequence(Qt::Key_S));
    EXPECT_EQ(HalcyteActions::selectPanelMode->text(), QStringLiteral("Select Panels"));
}

// A panel whose right edge touches two half-height panels: its right-edge
// seams are not adjustable, its other edges are.
TEST_F(HalcyteIvraModeToolTest, EdgeSharedWithTwoPanelsIsSaturated)
{
    unsigned int const big = addGridFixture(QPointF(), NodeAddress(5) << 16);
    unsigned int const upper = addGridFixture(QPointF(40, 0), NodeAddress(6) << 16);
    unsigned int const lower = addGridFixture(QPointF(40, 10), NodeAddress(7) << 16);
    edit([&] {
        auto* adjacency = new IvraAdjacentFixtures;
        // Two entries with the same edge are what saturates it. The upper panel below has one
        // neighbour on each of two edges, so all its seams stay adjustable.
        adjacency->adjacent[big] = {{upper, int(Edge::LastColumnLine), 0}, {lower, int(Edge::LastColumnLine), 0}};
        adjacency->adjacent[upper] = {{big, int(Edge::FirstColumnLine), 0}, {lower, int(Edge::LastRowLine), 0}};
        put(Halcyte::ivraAdjacentFixturesTag, adjacency);
    });
    // Seam 0 lies on the free left edge but is stored as disabled. The loop below expects it
    // enabled, which shows that initialising works the state out afresh and can switch seams on as
    // well as off.
    changeItems(big, [](IvraItems& items) { items.seams()[0].enabled = false; });
    openConfigured();
    tool().initialise();
    // 2 x 2: vertical seams 0..5 (right edge 4, 5), horizontal 6..11.
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seam(big, n).enabled, n != 4 && n != 5);
        EXPECT_TRUE(seam(upper, n).enabled);
    }
    EXPECT_FALSE(HalcyteIvraModeCache::instance()->getIvraSeams(big).empty());
}

// From all seams to vertical seams: horizontal seams are hidden, selected
// edge seams and inner horizontal seams deselected, inner vertical ones kept.
TEST_F(HalcyteIvraModeToolTest, NarrowingToVerticalSeamsHidesAndDeselects)
{
    unsigned int const f = addGridFixture(QPointF(), NodeAddress(5) << 16);
    // 2, 3 inner vertical; 0 an edge vertical; 7 inner horizontal; 6 an edge horizontal.
    changeItems(f, [](IvraItems& items) {
        for (int n : {0, 2, 3, 6, 7})
            items.seams()[std::size_t(n)].selected = true;
    });
    openConfigured();
    tool().initialise();
    // The tool takes over the selection found in the archive: seams 0, 2, 3, 6 and 7.
    EXPECT_EQ(tool().selectedSeams().at(f).size(), 5u);
    setMode(Mode::VerticalSeams);
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(seam(f, n).visible, n < 6);
        // Seam 0 stays visible as a vertical seam but loses its selection because it lies on an
        // edge; of the five selected, 2 and 3 remain.
        EXPECT_EQ(seam(f, n).selected, n == 2 || n == 3);
    }
    EXPECT_TRUE(item(f)->has(CanvasFixture::IvraSeams));
    // Asking for the same mode again must keep it, not toggle it off.
    setMode(Mode::VerticalSeams);
    EXPECT_EQ(tool().mode(), Halcyte::IvraModeFlags(Mode::VerticalSeams));
}

// Selecting all writes every fixture's newly selected items in one commit,
// and the seam state reported covers all of them.
TEST_F(HalcyteIvraModeToolTest, SelectAllWritesEveryFixtureInOneCommit)
{
    std::vector<unsigned int> fixtures;
    for (int i = 0; i < 3; ++i)
        fixtures.push_back(addGridFixture(QPointF(300.0 * i, 0), NodeAddress(5 + i) << 16));
    openConfigured();
    post({EnterIvraModeEventType});
    ASSERT_TRUE(tool().isInitialised());
    // Set up after entering the mode, so that writes made while the tool came up are not counted.
    Archive::ArrayTransponder watcher(Halcyte::IVRA_ITEMS_ARRAY_ID, 0);
    int commits = 0;
    QObject::connect(&watcher, &Archive::ArrayTransponder::arrayChanged,
                     [&commits](Archive::ArrayChangeSignal const&) { ++commits; });
    QSignalSpy states(&tool(), &HalcyteIvraModeTool::onSeamSelectionStateChanged);
    tool().selectAll();
    EXPECT_EQ(commits, 1);
    for (unsigned int f : fixtures) {
        SCOPED_TRACE(f);
        ASSERT_EQ(tool().selectedSeams().count(f), 1u);
        std::size_t enabled = 0;
        for (IvraSeam const& seam : items(f)->seams()) {
            // A seam that is not adjustable must stay unselected, so the two flags have to agree
            // for each seam.
            EXPECT_EQ(seam.selected, seam.enabled);
            enabled += seam.enabled ? 1 : 0;
        }
        // Without this, a fixture whose seams were all disabled would pass the comparison above
        // with nothing selected.
        EXPECT_GT(enabled, 0u);
        EXPECT_EQ(tool().selectedSeams().at(f).size(), enabled);
    }
    // One signal for three fixtures: the state is reported once for the whole selection, not per
    // fixture.
    ASSERT_EQ(states.count(), 1);
    EXPECT_TRUE(states.at(0).at(0).toBool());
    EXPECT_TRUE(states.at(0).at(1).toBool());
    // Nothing new to select: nothing written.
    tool().selectAll();
    EXPECT_EQ(commits, 1);
}

TEST_F(HalcyteIvraModeToolTest, ModulesToPanelsMovesTheCanvasFlagAndDeselects)
{
    // 1 is the modules mode. It is stored before the tool comes up, so the tool starts in it
    // without a mode change.
    edit([] { Archive::ObjectPtr<IvraModeData>(Archive::getMod(Halcyte::ivraModePropertiesTag))->modes = 1; });
    unsigned int const a = addGridFixture(QPointF(), NodeAddress(5) << 16);
    unsigned int const b = addGridFixture(QPointF(40, 0), NodeAddress(6) << 16);
    changeItems(a, [](IvraItems& items) { items.modules()[1].selected = true; });
    openConfigured();
    tool().initialise();
    EXPECT_TRUE(item(a)->has(CanvasFixture::IvraModules));
    setMode(Mode::Panels);
    // The second panel had nothing selected, so the flag must move on all fixtures and not just on
    // those whose items change.
    for (unsigned int f : {a, b}) {
        EXPECT_TRUE(item(f)->has(CanvasFixture::IvraPanel));
        EXPECT_FALSE(item(f)->has(CanvasFixture::IvraModules));
        EXPECT_FALSE(item(f)->has(CanvasFixture::IvraSeams));
    }
    EXPECT_FALSE(items(a)->modules()[1].selected);
}

// A configured fixture joining gets the mode's flag and seams; one leaving
// loses its selection and the flags.
TEST_F(HalcyteIvraModeToolTest, ConfiguredFixturesJoinAndLeave)
{
    unsigned int const a = addGridFixture(QPointF(), NodeAddress(5) << 16);
    unsigned int const b = addGridFixture(QPointF(40, 0), NodeAddress(6) << 16);
    // Copied before b is taken out, so that it can serve below as the map in which b has joined.
    ConfiguredFixtures::FixtureMap const both = configured;
    configured.erase(b);
    // 8 is the vertical seams mode, which is why seams 0 to 5 of the joining fixture are visible
    // and 6 to 11 are not.
    edit([] { Archive::ObjectPtr<IvraModeData>(Archive::getMod(Halcyte::ivraModePropertiesTag))->modes = 8; });
    changeItems(a, [](IvraItems& items) { items.seams()[2].selected = true; });
    openConfigured();
    post({EnterIvraModeEventType});
    EXPECT_FALSE(item(b)->has(CanvasFixture::IvraSeams));

    // The pair holds the map before and the map after; b is in the second alone and therefore
    // joins. In the later call a is missing from the second map and leaves.
    scene->onConfiguredFixturesChange({configured, both}, {});
    settle();
    EXPECT_TRUE(item(b)->has(CanvasFixture::IvraSeams));
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(seam(b, n).visible, n < 6) << n;

    ConfiguredFixtures::FixtureMap onlyB = both;
    onlyB.erase(a);
    scene->onConfiguredFixturesChange({both, onlyB}, {});
    settle();
    EXPECT_FALSE(item(a)->flags() & (CanvasFixture::IvraSeams | CanvasFixture::IvraModules | CanvasFixture::IvraPanel));
    EXPECT_FALSE(seam(a, 2).selected);
    // The entry for a is gone from the map, not merely left with an empty set.
    EXPECT_EQ(tool().selectedSeams().count(a), 0u);
}

// Entering the mode switches off the test pattern of exactly the panels
// showing one, in one write; leaving deselects everything.
TEST_F(HalcyteIvraModeToolTest, EnteringSwitchesTestPatternsOffInOneWrite)
{
    NodeAddress const first = NodeAddress(5) << 16;
    NodeAddress const second = NodeAddress(7) << 16;
    // Of the four panels, two store a non-zero byte (3 and 1), one stores zero and one has no
    // value. Just the first two may appear in the write, whatever their pattern.
    unsigned int const f = addGridFixture(QPointF(), first, QByteArray(1, '\x03'));
    addGridFixture(QPointF(40, 0), NodeAddress(6) << 16, QByteArray(1, '\0'));
    addGridFixture(QPointF(80, 0), second, QByteArray(1, '\x01'));
    addGridFixture(QPointF(120, 0), NodeAddress(8) << 16);
    changeItems(f, [](IvraItems& items) {
        items.seams()[1].selected = true;
        items.seams()[3].highlighted = true;
    });
    openConfigured();
    post({EnterIvraModeEventType});
    ASSERT_EQ(operations.writes.size(), 1u);
    EXPECT_EQ(operations.writes[0].panels, (std::set<NodeAddress>{first, second}));
    EXPECT_EQ(operations.writes[0].pid, 7);
    EXPECT_EQ(operations.writes[0].bytes, QByteArray(1, '\0'));
    EXPECT_TRUE(operations.writes[0].persistent);
    EXPECT_FALSE(seam(f, 3).highlighted) << "nothing starts highlighted";
    // Entering drops a stored highlight but keeps a stored selection.
    EXPECT_TRUE(seam(f, 1).selected);

    post({ExitIvraModeEventType});
    EXPECT_FALSE(seam(f, 1).selected);
}

} // namespace IvraModeToolTestCases
