/*
 * Drives the preset grid with synthetic mouse, key, hover and context-menu events and checks what
 * comes out: the selection, the commands on the undo stack, the layout and the drawn icons. The
 * grid, the stack and the basic event helpers come from the base fixture; the one here adds ways
 * to open menus and to read the rendered picture. A context menu holds up the sender until it
 * closes, so the reaction to it is queued beforehand and runs from inside the menu's event loop.
 * Command counts are compared with a number taken before the action, so they don't depend on what
 * the setup pushed.
 */
#include "preset_grid_database.h"

#include <modal_answer.h>

#include <commands/presets/clear_all_presets_command.h>
#include <commands/presets/record_preset_command.h>
#include <commands/presets/set_preset_name_command.h>

#include <archive/array_change_signal.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PresetDirectoryWidgetTestCases {

// Runs action on the next popup menu, once it is shown; the action must
// close it. Polling stops once *waiting is false.
void nextMenu(std::function<void(QMenu*)> action, std::shared_ptr<bool> waiting, int passesLeft = 1000)
{
    // A zero timer runs in whatever event loop is active, including the menu's own, and queues
    // itself again until a popup appears. The default of 1000 allows 1001 looks. The flag is
    // tested before anything else because the action may refer to locals of a caller that has
    // since returned.
    QTimer::singleShot(0, [action, waiting, passesLeft] {
        if (!*waiting)
            return;
        auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            if (passesLeft > 0)
                nextMenu(action, waiting, passesLeft - 1);
            return;
        }
        *waiting = false;
        action(menu);
    });
}

// The texts of the menu's entries, "-" for a separator and "(off)" after a
// disabled entry.
std::vector<std::string> entries(QMenu* menu)
{
    std::vector<std::string> out;
    for (QAction* action : menu->actions())
        out.push_back(action->isSeparator() ? std::string("-")
                                            : action->text().toStdString() + (action->isEnabled() ? "" : " (off)"));
    return out;
}

// The click goes through the menu's own mouse handling, so it triggers the entry and closes the
// menu as a user's would. The text has to match in full.
void choose(QMenu* menu, char const* text)
{
    for (QAction* action : menu->actions())
        if (action->text() == QLatin1String(text)) {
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            return;
        }
    ADD_FAILURE() << "no entry " << text;
    menu->close();
}

class PresetDirectoryWidgetTest : public PresetGridTest
{
protected:
    // Opens the context menu at the point; `inMenu` looks at it and chooses
    // or closes. Returns whether a menu was shown.
    bool contextMenu(QPoint const& at, std::function<void(QMenu*)> inMenu)
    {
        bool shown = false;
        // The flag is shared with the queued passes, which can outlive this call. Clearing it
        // after the event stops them when no menu came, so that neither the local result nor
        // inMenu is touched once they are gone.
        auto const waiting = std::make_shared<bool>(true);
        nextMenu(
            [&](QMenu* menu) {
                shown = true;
                inMenu(menu);
            },
            waiting);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->mapToGlobal(at));
        QCoreApplication::sendEvent(grid.get(), &event);
        *waiting = false;
        settle();
        return shown;
    }
    std::vector<std::string> menuAt(QPoint const& at)
    {
        std::vector<std::string> seen;
        contextMenu(at, [&](QMenu* menu) {
            seen = entries(menu);
            menu->close();
        });
        return seen;
    }

    QImage render() const
    {
        QImage image(grid->size(), QImage::Format_ARGB32);
        // Pixels the grid doesn't paint keep the level 0, which gives the icon comparisons a fixed
        // ground.
        image.fill(Qt::black);
        grid->render(&image);
        return image;
    }
    // The grey level at the middle of a kind icon's slot of the tile at the
    // corner: c counts the slots from the right (1 Gravisk ... 4 colour).
    static int iconLevel(QImage const& image, QPoint const& corner, int c)
    {
        // Slots are 12 pixels wide, counted leftwards from x = 76, and the 5s lead to about the
        // middle. For c = 3 the point is 76 - 36 + 5 = 45 across and 11 down. value() is the
        // largest of the three colour channels.
        QColor const colour = image.pixelColor(corner + QPoint(76 - c * 12 + 5, 6 + 5));
        return colour.value();
    }
};

TEST_F(PresetDirectoryWidgetTest, NormalLayoutShowsTheStoredPresetsInOrder)
{
    storePreset(9);
    storePreset(2);
    storePreset(5);
    EXPECT_EQ(grid->visibleCount(), 3);
    // The order follows the numbers and not the order of storing. Tiles are 80 pixels apart, so x
    // = 90 falls in tile 1 and x = 250 in tile 3, which three presets leave empty. Infinity stands
    // for no preset.
    EXPECT_EQ(grid->posToNumber(QPoint(10, 10)), 2.0);
    EXPECT_EQ(grid->posToNumber(QPoint(90, 10)), 5.0);
    EXPECT_EQ(grid->posToNumber(QPoint(170, 10)), 9.0);
    EXPECT_TRUE(std::isinf(grid->posToNumber(QPoint(250, 10))));
    EXPECT_EQ(grid->numberToPos(5), grid->indexToPos(1));
    // An unknown number gives (0, 0) and no error, so that point alone doesn't prove that a preset
    // exists.
    EXPECT_EQ(grid->numberToPos(7), QPoint(0, 0)) << "no preset 7";
    EXPECT_EQ(grid->sizeHint(), QSize(80, 80));

    click(5);
    EXPECT_TRUE(presetSelected(5));
    EXPECT_FALSE(presetSelected(2));
    EXPECT_EQ(HalcyteSelectionManager::get()->selectedArrayId(), unsigned(Halcyte::PRESET_ARRAY_ID));
}

TEST_F(PresetDirectoryWidgetTest, ClicksSelectThroughTheSelectionManager)
{
    for (double n : {1, 2, 3})
        storePreset(n);
    struct Step {
        char const* name;
        double number;
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButton button;
        bool one, two, three;
    };
    // Each row starts from the selection the row before left, so their order matters: 1, then 1
    // and 3, the same again, 3, 2, 1 and 2, and at last 2. A right click inside the selection
    // keeps it, which lets a context menu act on all of it.
    Step const steps[] = {
        {"click replaces", 1, Qt::NoModifier, Qt::LeftButton, true, false, false},
        {"control adds", 3, Qt::ControlModifier, Qt::LeftButton, true, false, true},
        {"right on a selected one keeps", 3, Qt::NoModifier, Qt::RightButton, true, false, true},
        {"control on a selected one removes", 1, Qt::ControlModifier, Qt::LeftButton, false, false, true},
        {"right on another replaces", 2, Qt::NoModifier, Qt::RightButton, false, true, false},
        {"control adds again", 1, Qt::ControlModifier, Qt::LeftButton, true, true, false},
        {"click on a selected one replaces", 2, Qt::NoModifier, Qt::LeftButton, false, true, false},
    };
    for (Step const& step : steps) {
        SCOPED_TRACE(step.name);
        click(step.number, step.modifiers, step.button);
        EXPECT_EQ(presetSelected(1), step.one);
        EXPECT_EQ(presetSelected(2), step.two);
        EXPECT_EQ(presetSelected(3), step.three);
        EXPECT_EQ(grid->isSelected(2), step.two);
    }
}

TEST_F(PresetDirectoryWidgetTest, DoubleClickAppliesAnEnabledPresetOutsideRecording)
{
    storePreset(4);
    storePreset(6, Preset::ColourKind, false);
    int const before = stack.count();
    doubleClick(6);
    EXPECT_EQ(stack.count(), before) << "a disabled preset applies nothing";
    EXPECT_FALSE(grid->isEnabled(6));
    doubleClick(4);
    ASSERT_EQ(stack.count(), before + 1);
    auto const* const applied = dynamic_cast<ApplyPresetCommand const*>(stack.command(stack.count() - 1));
    ASSERT_NE(applied, nullptr);
    EXPECT_EQ(applied->number(), 4.0);

    post(EnterRecordPresetEventType);
    ASSERT_TRUE(grid->isRecordLayout());
    int const recorded = stack.count();
    // Found only after the layout has changed: preset 4 moves from the first tile to the fourth
    // slot.
    QPoint const at = centreOf(4);
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    settle();
    EXPECT_EQ(stack.count(), recorded) << "no apply while recording";
    // Recording waits for the release; the double-click event itself adds no command.
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    settle();
    ASSERT_EQ(stack.count(), recorded + 1);
    EXPECT_NE(dynamic_cast<RecordPresetCommand const*>(stack.command(stack.count() - 1)), nullptr);
}

TEST_F(PresetDirectoryWidgetTest, RecordLayoutShowsTheSlotsAndRecordsTheClickedOne)
{
    storePreset(3, Preset::ColourKind | Preset::PositionKind);
    // A number between whole ones has no slot and hides no later preset.
    storePreset(12.5);
    storePreset(20, Preset::ColourKind | Preset::PositionKind);
    post(EnterRecordPresetEventType);
    ASSERT_TRUE(grid->isRecordLayout());
    EXPECT_TRUE(grid->hasMouseTracking());
    EXPECT_EQ(grid->visibleCount(), 128);
    EXPECT_EQ(grid->rows(), 32);
    // Slot i stands for number i + 1, stored or not, so index 11 is 12 and index 128 lies past the
    // last. 128 slots in 32 rows make four columns.
    EXPECT_EQ(grid->posToNumber(grid->indexToPos(11) + QPoint(1, 1)), 12.0);
    EXPECT_TRUE(std::isinf(grid->posToNumber(grid->indexToPos(128) + QPoint(1, 1))));
    EXPECT_EQ(grid->numberToPos(12), grid->indexToPos(11));

    // The hovered slot shows the kinds a recording would store, faded; the
    // stored preset shows its own at full strength.
    editor.setMask(Preset::ColourKind | Preset::PositionKind);
    hover(centreOf(5));
    settle();
    EXPECT_EQ(grid->hoveredNumber(), 5.0);
    QImage const image = render();
    int const full = iconLevel(image, grid->numberToPos(3), 3);
    int const faded = iconLevel(image, grid->numberToPos(5), 3);
    int const none = iconLevel(image, grid->numberToPos(6), 3);
    EXPECT_GT(full, faded + 30);
    EXPECT_GT(faded, none + 30);
    EXPECT_EQ(iconLevel(image, grid->numberToPos(20), 3), full);

    // presetId() gives 0xFFFFFFFF as long as no preset has the number; the click creates one with
    // the kinds of the mask set above.
    ASSERT_EQ(presetId(12), 0xFFFFFFFFu);
    click(12);
    EXPECT_NE(presetId(12), 0xFFFFFFFFu);
    EXPECT_TRUE(stored<Preset>(Halcyte::PRESET_ARRAY_ID, presetId(12))->kinds().testFlag(Preset::ColourKind));
}

TEST_F(PresetDirectoryWidgetTest, RecordingFollowsTheMachineAndHidingLeavesIt)
{
    post(EnterRecordPresetEventType);
    EXPECT_TRUE(grid->isRecordLayout());
    post(ExitRecordPresetEventType);
    EXPECT_FALSE(grid->isRecordLayout());
    EXPECT_FALSE(grid->hasMouseTracking());
    post(EnterRecordPresetEventType);
    EXPECT_TRUE(grid->isRecordLayout());
    grid->hide();
    settle();
    EXPECT_FALSE(grid->isRecordLayout());
}

TEST_F(PresetDirectoryWidgetTest, RenameCommitsOnReturnAndBreaksLinesOnShiftReturn)
{
    storePreset(5);
    click(5);
    EXPECT_TRUE(contextMenu(centreOf(5), [](QMenu* menu) {
        EXPECT_EQ(entries(menu), (std::vector<std::string>{"Rename", "Delete", "-", "Delete all"}));
        choose(menu, "Rename");
    }));
    QTextEdit* const name = grid->nameEditor();
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(grid->renamingNumber(), 5.0);
    EXPECT_EQ(name->toPlainText(), QStringLiteral("Preset 5"));
    // The whole name starts out selected, so the typing below replaces it and doesn't append to
    // it.
    EXPECT_EQ(name->textCursor().selectedText(), QStringLiteral("Preset 5"));
    QPoint const corner = grid->numberToPos(5);
    EXPECT_TRUE(grid->getNameRect(corner.x(), corner.y()).toAlignedRect().contains(name->geometry()));

    int const before = stack.count();
    QTest::keyClicks(name, QStringLiteral("Stage"));
    QTest::keyClick(name, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(stack.count(), before) << "Shift+Return only breaks the line";
    QTest::keyClicks(name, QStringLiteral("left"));
    // Only this key ends the edit, and both typed lines arrive as one command, so a single undo
    // takes the rename back.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_FALSE(name->isVisible());
    EXPECT_EQ(grid->renamingNumber(), 0.0);
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_NE(dynamic_cast<SetPresetNameCommand const*>(stack.command(stack.count() - 1)), nullptr);
    EXPECT_EQ(stored<Preset>(Halcyte::PRESET_ARRAY_ID, presetId(5))->name, QStringLiteral("Stage\nleft"));
}

TEST_F(PresetDirectoryWidgetTest, AnUnchangedNamePushesNothing)
{
    storePreset(5, Preset::ColourKind, true, QStringLiteral("Finale"));
    int const before = stack.count();
    struct Case {
        char const* name;
        std::function<void(QTextEdit*)> end;
    };
    // Each of these ends the edit. With the text still equal to the stored name, none may leave an
    // entry on the undo stack that would undo nothing.
    Case const cases[] = {
        {"focus lost", [](QTextEdit* edit) {
             QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
             QCoreApplication::sendEvent(edit, &out);
         }},
        {"Return", [](QTextEdit* edit) { QTest::keyClick(edit, Qt::Key_Return); }},
        {"Enter", [](QTextEdit* edit) { QTest::keyClick(edit, Qt::Key_Enter); }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        grid->startRename(5);
        ASSERT_NE(grid->nameEditor(), nullptr);
        EXPECT_EQ(grid->nameEditor()->toPlainText(), QStringLiteral("Finale"));
        c.end(grid->nameEditor());
        EXPECT_FALSE(grid->nameEditor()->isVisible());
        EXPECT_EQ(grid->renamingNumber(), 0.0);
        EXPECT_EQ(stack.count(), before);
    }
    // A popup over the editor keeps the rename; entering the record layout
    // ends it.
    grid->startRename(5);
    // A popup such as a context menu takes the focus only for a while, so this reason must not end
    // the rename as the mouse reason above does.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(grid->nameEditor(), &popup);
    EXPECT_EQ(grid->renamingNumber(), 5.0);
    post(EnterRecordPresetEventType);
    EXPECT_FALSE(grid->nameEditor()->isVisible());
    EXPECT_EQ(stack.count(), before);
}

TEST_F(PresetDirectoryWidgetTest, ContextMenusOfTilesAndEmptySpace)
{
    EXPECT_FALSE(contextMenu(QPoint(10, 10), [](QMenu* menu) { menu->close(); })) << "no presets, no menu";
    storePreset(1);
    storePreset(2);
    // With four columns of 80 pixels, x = 200 is the empty third tile and x = 325 lies just past
    // the edge at 320.
    EXPECT_EQ(menuAt(QPoint(200, 10)), (std::vector<std::string>{"Delete all"})) << "empty tile";
    EXPECT_EQ(menuAt(QPoint(325, 10)), (std::vector<std::string>{"Delete all"})) << "beyond the last column";
    click(1);
    click(2, Qt::ControlModifier);
    EXPECT_EQ(menuAt(centreOf(2)), (std::vector<std::string>{"Rename (off)", "Delete", "-", "Delete all"}));

    // Delete takes the whole selection.
    contextMenu(centreOf(1), [](QMenu* menu) { choose(menu, "Delete"); });
    EXPECT_EQ(presetId(1), 0xFFFFFFFFu);
    EXPECT_EQ(presetId(2), 0xFFFFFFFFu);
    EXPECT_EQ(grid->visibleCount(), 0);
    // One undo brings both presets back, so their deletion has to be a single command.
    stack.undo();
    settle();
    EXPECT_EQ(grid->visibleCount(), 2);
}

TEST_F(PresetDirectoryWidgetTest, DeleteAllAsksAndFollowsTheAnswer)
{
    for (double n : {1, 2, 3})
        storePreset(n);
    int const before = stack.count();
    std::string title, text;
    auto answer = [&](QMessageBox::StandardButton button) {
        // The answer has to be lined up before the menu opens, since the message box can appear
        // before contextMenu() returns, and then nothing here could click it.
        ModalAnswer::next<QMessageBox>([&title, &text, button](QMessageBox* box) {
            title = box->windowTitle().toStdString();
            text = box->text().toStdString();
            ModalAnswer::click(box, box->button(button));
        });
        contextMenu(QPoint(10, 200), [](QMenu* menu) { choose(menu, "Delete all"); });
    };
    answer(QMessageBox::Cancel);
    EXPECT_EQ(title, "Delete All Presets");
    EXPECT_EQ(text, "Do you want to delete all presets?");
    EXPECT_EQ(stack.count(), before);
    EXPECT_EQ(grid->visibleCount(), 3);

    answer(QMessageBox::Ok);
    ASSERT_EQ(stack.count(), before + 1);
    EXPECT_NE(dynamic_cast<ClearAllPresetsCommand const*>(stack.command(stack.count() - 1)), nullptr);
    EXPECT_EQ(grid->visibleCount(), 0);
    stack.undo();
    settle();
    EXPECT_EQ(grid->visibleCount(), 3);
}

TEST_F(PresetDirectoryWidgetTest, HeldControlAltShiftShowHotKeysWhileTheKeysAreOn)
{
    for (double n : {1, 10, 11, 36, 37})
        storePreset(n);
    auto texts = [this] {
        std::vector<std::string> out;
        for (double n : {1, 10, 11, 36, 37})
            out.push_back(grid->numberText(n).toStdString());
        return out;
    };
    std::vector<std::string> const numbers{"1", "10", "11", "36", "37"};
    // The samples sit at the edges of the key range: 10 has the key 0, and 11 to 36 cover the 26
    // letters from A to Z. 37 has no key left, so its text is empty.
    std::vector<std::string> const keys{"1", "0", "A", "Z", ""};
    auto hold = [this](Qt::KeyboardModifiers modifiers) {
        // The main window passes its key events to the monitor; a modifier
        // key's own event would report its key toggled.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_F13, modifiers);
        monitor.cacheModifiers(&key);
        settle();
    };
    hotKeys->setEnabled(true);
    hold(Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(texts(), numbers) << "Control and Alt";
    hold(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(texts(), keys) << "Control, Alt and Shift";
    hold(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier);
    EXPECT_EQ(texts(), numbers) << "exactly the three";
    hold(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    // The three modifiers are still held here, so it is the disabled hot keys alone that bring the
    // numbers back.
    hotKeys->setEnabled(false);
    EXPECT_EQ(texts(), numbers) << "keys off";

    // In the record layout the first 36 slots show their keys.
    hotKeys->setEnabled(true);
    post(EnterRecordPresetEventType);
    EXPECT_EQ(grid->numberText(12), QStringLiteral("B"));
    EXPECT_TRUE(grid->numberText(100).isEmpty());
}

TEST_F(PresetDirectoryWidgetTest, OnlyChangesBeyondTheEditPresetRefreshTheGrid)
{
    // With forwarding off the grid hears of nothing but the signals sent by hand below, so its
    // count stays 0 although two presets are stored.
    forwardPresetChanges = false;
    storePreset(1);
    storePreset(2);
    auto signalOf = [](std::initializer_list<unsigned int> ids) {
        auto changes = std::make_shared<Archive::ArrayObjectChangeSet>();
        for (unsigned int id : ids)
            changes->insert(Archive::ArrayObjectChange{id, {}, {}});
        return Archive::ArrayChangeSignal(Archive::CurrentDatabase, Halcyte::PRESET_ARRAY_ID, changes);
    };
    grid->onPresetArrayChange(signalOf({0}));
    EXPECT_EQ(grid->visibleCount(), 0);
    // Id 0 is the edit preset and is ignored when alone. One further id is enough for a full
    // refresh, which also finds preset 1, though the signal doesn't name it.
    grid->onPresetArrayChange(signalOf({0, presetId(2)}));
    EXPECT_EQ(grid->visibleCount(), 2);
}

TEST_F(PresetDirectoryWidgetTest, AFullDirectoryFillsEveryNumberedTile)
{
    // The preset array holds the edit preset and 128 stored presets at most.
    forwardPresetChanges = false;
    // Numbers from 1001 to 1128 show that tiles are filled by rank and not by number: the last,
    // index 127, holds 1128.
    for (int n = 1; n <= 128; ++n)
        storePreset(n + 1000);
    grid->onProjectOpened();
    EXPECT_EQ(grid->visibleCount(), 128);
    EXPECT_EQ(grid->posToNumber(grid->indexToPos(127) + QPoint(1, 1)), 1128.0);
    EXPECT_TRUE(std::isinf(grid->posToNumber(grid->indexToPos(128) + QPoint(1, 1))));
    int const before = stack.count();
    // The tile after the last has no preset. Clicks on it must neither push a command nor select
    // the id 0xFFFFFFFF that stands for none.
    QPoint const at = grid->indexToPos(128) + QPoint(40, 40);
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(stack.count(), before);
    EXPECT_FALSE(HalcyteSelectionManager::get()->isSelected(Halcyte::PRESET_ARRAY_ID, 0xFFFFFFFF));
}

TEST_F(PresetDirectoryWidgetTest, ClosingTheProjectLetsTheDirectoryGo)
{
    storePreset(1);
    // The open rename has to end with the project, as its preset is gone and a later commit would
    // have nothing to name.
    grid->startRename(1);
    grid->onProjectClosed();
    EXPECT_EQ(grid->visibleCount(), 0);
    EXPECT_FALSE(grid->nameEditor()->isVisible());
    EXPECT_EQ(grid->renamingNumber(), 0.0);
}

} // namespace PresetDirectoryWidgetTestCases
