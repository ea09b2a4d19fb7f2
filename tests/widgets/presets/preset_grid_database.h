/*
 * Gives tests a preset grid they can click, hover over and fill with stored presets. SetUp builds
 * from the database of the base fixture up through the state machine, the global selection manager
 * and the hot keys to the grid, which is handed several of them; TearDown starts with the grid.
 * Clicks are sent straight to the grid and followed by a run of the event loop, so a test can
 * check the outcome when the helper returns. Changes to stored presets come back to the grid
 * through a watcher on the preset array, which a test can mute.
 */
#pragma once

#include "presets/preset_editor_database.h"

#include <widgets/main_widget/preset_hot_keys.h>
#include <widgets/presets/halcyte_preset_directory_widget.h>

#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>
#include <appengine/undo_stack.h>

#include <commands/presets/apply_preset_command.h>

#include <platform_configurations/create_platform_definition.h>
#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <gorvik_widgets/input/keyboard_modifier_monitor.h>

#include <archive/array_transponder.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <memory>

// The preset grid of the processor family W6 over a project with the real
// preset editor, the application's state machine, selection manager, hot
// keys and modifier monitor, shown 4 tiles wide. Commits of the preset
// array reach the grid as the main widget passes them on.
class PresetGridTest : public PresetEditorDatabaseTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp() leaves just that function; without this check
        // the steps below would go on with a half-built fixture.
        ASSERT_NO_FATAL_FAILURE(PresetEditorDatabaseTest::SetUp());
        m_machine = std::make_unique<StateMachine>(m_undoStack, nullptr);
        m_panels = std::make_unique<PropertyWidgetList>(*m_machine);
        settle();
        HalcyteSelectionManager::initialise(*m_panels, m_topology);
        m_host = std::make_unique<QWidget>();
        // Handed to m_host as its parent, so nothing here deletes it. The plain pointer must not
        // be used once TearDown() has reset m_host.
        hotKeys = new PresetHotKeys(
            [](double number) -> std::unique_ptr<ArchiveCommand> { return std::make_unique<ApplyPresetCommand>(number); },
            m_host.get());
        m_presetWatch = std::make_unique<Archive::ArrayTransponder>(Halcyte::PRESET_ARRAY_ID, Archive::CurrentDatabase);
        QObject::connect(m_presetWatch.get(), &Archive::ArrayTransponder::arrayChanged,
                         [this](Archive::ArrayChangeSignal const& signal) {
                             // The watcher exists before the grid is made and after it is reset,
                             // so a signal can come while there is no grid.
                             if (grid && forwardPresetChanges)
                                 grid->onPresetArrayChange(signal);
                         });
        grid = std::make_unique<HalcytePresetDirectoryWidget>(*m_machine, editor, *hotKeys, monitor, nullptr);
        grid->setPlatformDefinition(createPlatformDefinition(Platform::W6));
        grid->onProjectOpened();
        // At 80 a tile this is 330 wide, four columns and ten spare pixels, and five tiles high.
        grid->resize(4 * 80 + 10, 400);
        grid->show();
        settle();
    }

    void TearDown() override
    {
        // The grid goes first, while the machine, the hot keys and the selection manager it was
        // working with still exist.
        grid.reset();
        m_presetWatch.reset();
        m_host.reset();
        HalcyteSelectionManager::cleanup();
        m_machine.reset();
        PresetEditorDatabaseTest::TearDown();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    void post(QEvent::Type type)
    {
        // The event is made with new and not freed here, because the queue takes it over. It is
        // handled when the event loop runs, hence settle().
        m_machine->postEvent(new QEvent(type));
        settle();
    }

    // The centre of the tile showing the number.
    QPoint centreOf(double number) const { return grid->numberToPos(number) + QPoint(40, 40); }

    void mouse(QEvent::Type type, QPoint const& at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The event loop is not run here, so whatever the grid posts in answer waits for settle().
        QMouseEvent event(type, at, grid->mapToGlobal(at), button, buttons, modifiers);
        QCoreApplication::sendEvent(grid.get(), &event);
    }
    void click(double number, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        // Taken once before the press, so the release lands on the same point even if the press
        // moves the tiles.
        QPoint const at = centreOf(number);
        mouse(QEvent::MouseButtonPress, at, button, button, modifiers);
        mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
        settle();
    }
    void doubleClick(double number)
    {
        QPoint const at = centreOf(number);
        // The order of a real double click: press, release, double click, release. The first click
        // is fully settled before the second begins.
        click(number);
        mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        settle();
    }
    void hover(QPoint const& at) { mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }

    // The id of the stored preset of the number, 0xFFFFFFFF for none.
    static unsigned int presetId(double number)
    {
        Archive::ConstObjectPtr<PresetDirectory> const directory = stored<PresetDirectory>(Halcyte::presetDirectoryTag);
        auto const position = directory->lookup(number);
        return position == directory->end() ? 0xFFFFFFFF : position.id();
    }
    static bool presetSelected(double number)
    {
        // The selection goes by the id of the stored preset, not by its number. For a number
        // without a preset the id asked about is 0xFFFFFFFF.
        return HalcyteSelectionManager::get()->isSelected(Halcyte::PRESET_ARRAY_ID, presetId(number));
    }

    // A stored preset holding the kinds' parts as the edit preset gives them.
    unsigned int storePreset(double number, Preset::Kinds kinds = Preset::ColourKind, bool enabled = true,
                             QString const& name = QString())
    {
        return addPreset(number, [&](Preset& preset) {
            // Colour and position are the kinds that get contents here; another flag in kinds adds
            // nothing.
            if (kinds.testFlag(Preset::ColourKind)) {
                smart_ptr<ColourPreset> colour(new ColourPreset);
                preset.swapContents(colour);
            }
            if (kinds.testFlag(Preset::PositionKind)) {
                smart_ptr<PositionPreset> position(new PositionPreset);
                preset.swapContents(position);
            }
            preset.enabled = enabled;
            preset.name = name;
        });
    }

    PresetHotKeys* hotKeys = nullptr;
    KeyboardModifierMonitor monitor;
    std::unique_ptr<HalcytePresetDirectoryWidget> grid;
    // Read at every signal, so a test can switch it off midway to let the array change without the
    // grid hearing of it.
    bool forwardPresetChanges = true;

private:
    // Declared before m_machine, which is built with it, so it is destroyed after it.
    UndoStack m_undoStack{100};
    std::unique_ptr<StateMachine> m_machine;
    std::unique_ptr<PropertyWidgetList> m_panels;
    PanelTopology m_topology;
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<Archive::ArrayTransponder> m_presetWatch;
};
