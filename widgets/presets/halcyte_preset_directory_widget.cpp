/*
 * Paints the project's presets as a grid of tiles and turns mouse, keyboard and menu input into
 * commands and selection changes. Normally there is one tile per stored preset, in directory
 * order; while the state machine is in its record state there is one slot per whole number from 1
 * to maximumNumber, and a release records into it. Renames and deletions run as commands, and
 * onPresetArrayChange() answers a change of the presets by fetching the directory again,
 * recounting the tiles and repainting. The layout flag and the tile count feed the metrics, so
 * calculateMetrics() has to follow a change of either.
 */
#include "halcyte_preset_directory_widget.h"

#include <widgets/main_widget/preset_hot_keys.h>
#include <gorvik_widgets/style/halcyte_colours.h>

#include <appengine/halcyte_selection_manager.h>
#include <appengine/halcyte_state.h>
#include <models/presets/preset_editor.h>
#include <appengine/state_machine.h>
#include <appengine/state_machine_events.h>

#include <commands/presets/apply_preset_command.h>
#include <commands/presets/clear_all_presets_command.h>
#include <commands/presets/clear_presets_command.h>
#include <commands/presets/set_preset_name_command.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>

#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/input/keyboard_modifier_monitor.h>

#include <archive/array_change_signal.h>
#include <archive/object_access.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QState>
#include <QTextEdit>

#include <cmath>
#include <limits>

namespace PresetDirectoryWidgetPrivate {

// Infinity stands for "no tile here", so a number that comes from a position is tested with
// std::isfinite() before it is used.
constexpr double noPresetNumber = std::numeric_limits<double>::infinity();

double gridLength(double length)
{
    return Gorvik::dpiScaled(length);
}

// The translation context is this fixed string, not the class name; changing it would detach the
// menu texts from their translations.
QString menuText(char const* text)
{
    return QCoreApplication::translate("PresetDirectoryWidget", text);
}

} // namespace PresetDirectoryWidgetPrivate

using PresetDirectoryWidgetPrivate::gridLength;
using PresetDirectoryWidgetPrivate::noPresetNumber;

HalcytePresetDirectoryWidget::HalcytePresetDirectoryWidget(StateMachine& machine, PresetEditor& editor,
                                                           PresetHotKeys& hotKeys, KeyboardModifierMonitor& monitor,
                                                           QWidget* parent)
    : PresetButtonsWidget(parent)
    , m_machine(machine)
    , m_editor(editor)
    , m_hotKeys(hotKeys)
    , m_monitor(monitor)
    , m_disabledTile(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/style/tile_square_disabled.png")))
    , m_indicatorOff(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/style/tile_indicator_off.png")))
    , m_indicatorOn(Gorvik::getDpiScaledImagePath(QStringLiteral(":/images/style/tile_indicator_on.png")))
{
    setObjectName(QStringLiteral("presetDirectoryWidget"));
    setFocusPolicy(Qt::StrongFocus);
    if (m_machine.recordPresetState) {
        // A state of the grid's own below the record state, so that entering and leaving it can be
        // followed through its signals and it can be removed separately when the grid goes.
        auto* const state = new QState(m_machine.recordPresetState);
        connect(state, &QState::entered, this, &HalcytePresetDirectoryWidget::enteredRecordPresetState);
        connect(state, &QState::exited, this, &HalcytePresetDirectoryWidget::exitedRecordPresetState);
        // The machine outlives the grid; it drops the state when it may.
        connect(this, &QObject::destroyed, state, [state] { StateMachine::removeAddedState(state); });
    }
    PresetEditorNotifier* const notifier = m_editor.notifier();
    connect(notifier, &PresetEditorNotifier::activePresetChanged, this, qOverload<>(&QWidget::update));
    connect(notifier, &PresetEditorNotifier::kindMaskChanged, this, &HalcytePresetDirectoryWidget::updateKindMask);
    // The held modifiers affect the painting: numberText() swaps the numbers for hot keys while
    // Ctrl, Alt and Shift are down.
    connect(&m_monitor, &KeyboardModifierMonitor::modifiersChanged, this, qOverload<>(&QWidget::update));
    followSelection();
}

HalcytePresetDirectoryWidget::~HalcytePresetDirectoryWidget() = default;

void HalcytePresetDirectoryWidget::followSelection()
{
    // The selection manager may be made after the grid; it is followed from
    // the first project opened after it exists.
    SelectionManager* const selection = HalcyteSelectionManager::get();
    // A manager already followed is not connected a second time, as each further connection would
    // run the handler once more per change.
    if (!selection || selection == m_followedSelection)
        return;
    m_followedSelection = selection;
    connect(selection, &SelectionManager::selectionChanged, this,
            &HalcytePresetDirectoryWidget::handleSelectionChange);
}

void HalcytePresetDirectoryWidget::setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition)
{
    // Cleared first, so a repeated call does not add the icons twice. A null definition leaves the
    // list empty, and the tiles then show no kinds.
    m_kindIcons.clear();
    if (!definition)
        return;
    // The order here is the order on the tile from left to right, because drawPresetKinds() walks
    // the list from its end. A kind appended here would take the rightmost place and push the
    // others one place to the left.
    std::pair<Preset::Kind, char const*> const icons[] = {
        {Preset::ColourKind, ":/icons/preset_colour_16x16.png"},
        {Preset::PositionKind, ":/icons/preset_position_16x16.png"},
        {Preset::VideoKind, ":/icons/preset_video_17x16.png"},
        {Preset::GraviskKind, ":/icons/gravisk_16x16.png"},
    };
    for (auto const& [kind, path] : icons)
        m_kindIcons.emplace_back(kind, Gorvik::getDpiScaledPixmap(QString::fromLatin1(path), 10));
}

void HalcytePresetDirectoryWidget::onProjectOpened()
{
    followSelection();
    refreshCachedData();
    updateGeometry();
}

void HalcytePresetDirectoryWidget::onProjectClosed()
{
    // No project data outlives the project: the name editor closes without
    // a command and the directory is let go.
    if (m_nameEditor && m_renamingNumber != 0) {
        // Reset before hide(): hiding the focused editor sends a focus-out that leads to
        // endRename(), which returns at once on 0. Otherwise a name command could run while the
        // project is closing.
        m_renamingNumber = 0;
        m_nameChanged = false;
        m_nameEditor->hide();
    }
    m_directory = Archive::ConstObjectPtr<PresetDirectory>();
    m_tileCount = 0;
    calculateMetrics();
    updateGeometry();
    update();
}

void HalcytePresetDirectoryWidget::refreshCachedData()
{
    m_directory = Archive::ConstObjectPtr<PresetDirectory>(Archive::get(Halcyte::presetDirectoryTag));
    // The tiles follow the directory, which the painting walks.
    m_tileCount = 0;
    if (m_directory)
        for (Position position = m_directory->begin(); position != m_directory->end(); ++position)
            ++m_tileCount;
    calculateMetrics();
}

// A signal without a change list, or with more than one change, is treated as touching the tiles.
void HalcytePresetDirectoryWidget::onPresetArrayChange(Archive::ArrayChangeSignal const& signal)
{
    // Edits of the edit preset alone (object 0) change no tile.
    if (signal.changes && signal.changes->size() == 1 && signal.changes->begin()->objectId == 0)
        return;
    refreshCachedData();
    // The record layout has a fixed number of slots, so added or removed presets do not alter its
    // size.
    if (!m_recordLayout)
        updateGeometry();
    update();
}

void HalcytePresetDirectoryWidget::handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // Both sets count: when the selection moves to another array, the presets appear among the
    // deselected ids alone.
    if (deselected.contains(Halcyte::PRESET_ARRAY_ID) || selected.contains(Halcyte::PRESET_ARRAY_ID))
        update();
}

void HalcytePresetDirectoryWidget::updateKindMask()
{
    // The mask is painted on the hovered slot of the record layout and nowhere else, so without
    // such a slot there is nothing to repaint.
    if (m_recordLayout && std::isfinite(hoveredNumber()))
        update();
}

void HalcytePresetDirectoryWidget::enteredRecordPresetState()
{
    setEditing(true);
}

void HalcytePresetDirectoryWidget::exitedRecordPresetState()
{
    setEditing(false);
}

void HalcytePresetDirectoryWidget::setEditing(bool editing)
{
    // Comes first, while the old layout still holds: a pending name is committed and the editor
    // hidden before the tiles move beneath it.
    endRename();
    m_recordLayout = editing;
    // Qt sends move events without a pressed button only when tracking is on, and the hover
    // preview of the record layout depends on them.
    setMouseTracking(editing);
    calculateMetrics();
    updateGeometry();
    update();
}

// The exit event is posted in either layout. The grid's own layout is not switched here but in
// exitedRecordPresetState(), once the machine has left the state.
void HalcytePresetDirectoryWidget::hideEvent(QHideEvent* event)
{
    PresetButtonsWidget::hideEvent(event);
    // Recording needs the slots in view.
    m_machine.postEvent(new QEvent(ExitRecordPresetEventType));
}

void HalcytePresetDirectoryWidget::leaveEvent(QEvent* event)
{
    PresetButtonsWidget::leaveEvent(event);
    // Clears the preview of the slot that was hovered; the directory layout paints no hover.
    if (m_recordLayout)
        update();
}

// ---- numbers and positions

int HalcytePresetDirectoryWidget::getVisibleCount() const
{
    return m_recordLayout ? maximumNumber : m_tileCount;
}

HalcytePresetDirectoryWidget::Position HalcytePresetDirectoryWidget::find(double number) const
{
    // Without a directory the result is a default Position that has no end to be compared with, so
    // callers check m_directory before they judge it.
    return m_directory ? m_directory->lookup(number) : Position();
}

bool HalcytePresetDirectoryWidget::hasPresets() const
{
    return m_directory && m_directory->begin() != m_directory->end();
}

// Maps a tile index to its preset number. In the record layout index 0 is number 1. Otherwise the
// index counts along the directory: with presets 1, 2.5 and 7, index 1 gives 2.5 and index 3 gives
// noPresetNumber.
double HalcytePresetDirectoryWidget::indexToNumber(unsigned int index) const
{
    // A negative index turned into unsigned is huge, so it ends here too.
    if (index >= unsigned(maximumNumber))
        return noPresetNumber;
    if (m_recordLayout)
        return index + 1;
    if (!m_directory)
        return noPresetNumber;
    Position position = m_directory->begin();
    for (unsigned int i = 0; i < index && position != m_directory->end(); ++i)
        ++position;
    return position == m_directory->end() ? noPresetNumber : position.number();
}

// The way back from indexToNumber(). The directory is searched from its start, so the cost grows
// with the number of presets. An unknown number gives the point (0, 0), which cannot be told from
// a real position; startRename() therefore looks the number up first.
QPoint HalcytePresetDirectoryWidget::numberToPos(double number) const
{
    if (m_recordLayout)
        return indexToPos(static_cast<int>(number) - 1);
    if (!m_directory)
        return QPoint();
    int index = 0;
    for (Position position = m_directory->begin(); position != m_directory->end(); ++position, ++index)
        if (position.number() == number)
            return indexToPos(index);
    return QPoint();
}

// A missing directory, number or preset object counts as enabled; the answer is false just for a
// stored preset whose own flag is off.
bool HalcytePresetDirectoryWidget::isEnabled(double number) const
{
    if (!m_directory)
        return true;
    Position const position = find(number);
    if (position == m_directory->end())
        return true;
    Archive::ConstObjectPtr<Preset> const preset = position.object();
    return !preset || preset->enabled;
}

bool HalcytePresetDirectoryWidget::isSelected(double number) const
{
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection || !m_directory)
        return false;
    Position const position = find(number);
    return position != m_directory->end() && selection->isSelected(Halcyte::PRESET_ARRAY_ID, position.id());
}

// ---- press and release

void HalcytePresetDirectoryWidget::handlePress(double number, Qt::MouseButton button,
                                               Qt::KeyboardModifiers modifiers, unsigned int clickCount)
{
    // The second press of a double click ends here in both layouts. If it went on, a Ctrl double
    // click would deselect again what its first press had selected.
    if (clickCount == 2) {
        if (!m_recordLayout && isEnabled(number))
            ArchiveCommand::execute(std::make_unique<ApplyPresetCommand>(number));
        return;
    }
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    if (!selection || !m_directory)
        return;
    Position const position = find(number);
    if (position == m_directory->end())
        return;
    bool const control = modifiers.testFlag(Qt::ControlModifier);
    using Flags = SelectionManager::Flags;
    // Ctrl toggles the pressed preset: it is added when unselected and removed when selected.
    // Without Ctrl both branches pass the same flags.
    if (!selection->isSelected(Halcyte::PRESET_ARRAY_ID, position.id()))
        selection->selectPreset(position.id(), control ? Flags(SelectionManager::Select) : Flags(5));
    // A right press on a selected preset keeps the selection for the menu.
    else if (button != Qt::RightButton)
        selection->selectPreset(position.id(), control ? Flags(SelectionManager::Deselect) : Flags(5));
}

void HalcytePresetDirectoryWidget::handleRelease(double number, Qt::KeyboardModifiers)
{
    // The number is passed on without a lookup, so a release on an empty slot reaches the editor
    // as well.
    if (m_recordLayout)
        m_editor.record(number);
}

// ---- renaming

QRectF HalcytePresetDirectoryWidget::getNameRect(int x, int y) const
{
    // In unscaled units the area starts 6 right of and 24 below the tile's corner and is 76 - 8 =
    // 68 wide. Its height is 76 - 18 - 8 = 50 less the height of the light, so a taller light
    // image leaves less room. drawPreset() and the name editor both use it, which puts the editor
    // exactly over the painted name.
    return QRectF(x + gridLength(2) + gridLength(4), y + gridLength(18) + gridLength(2) + gridLength(4), gridLength(76) - 2 * gridLength(4),
                  gridLength(76) - gridLength(18) - m_indicatorOn.height() - 2 * gridLength(4));
}

void HalcytePresetDirectoryWidget::startRename(double number)
{
    if (!m_directory)
        return;
    Position const position = find(number);
    if (position == m_directory->end())
        return;
    // Created on the first rename and reused afterwards; as a child widget it is deleted with the
    // grid.
    if (!m_nameEditor) {
        m_nameEditor = new QTextEdit(this);
        m_nameEditor->setObjectName(QStringLiteral("presetNameEditor"));
        m_nameEditor->setAcceptRichText(false);
        m_nameEditor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_nameEditor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(m_nameEditor, &QTextEdit::textChanged, this, [this] { m_nameChanged = true; });
        m_nameEditor->installEventFilter(this);
    }
    {
        // Loading the old name is not an edit. Together with the reset of m_nameChanged below,
        // this lets a rename that ends without typing run no command.
        QSignalBlocker const blocker(m_nameEditor);
        m_nameEditor->setPlainText(Halcyte::presetName(position));
    }
    QPoint const corner = numberToPos(number);
    QRectF const area = getNameRect(corner.x(), corner.y());
    int const left = static_cast<int>(std::round(area.left()));
    int const top = static_cast<int>(std::round(area.top()));
    // A QRect made from two points includes its last pixel, hence the - 1: edges at 6 and 74
    // become 6 and 73, which is 68 pixels wide.
    int const right = static_cast<int>(std::round(area.right())) - 1;
    int const bottom = static_cast<int>(std::round(area.bottom())) - 1;
    m_nameEditor->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
    // From now on drawPreset() leaves out the name of this tile, since the editor covers it. The
    // value 0 means that no rename is running.
    m_renamingNumber = number;
    m_nameChanged = false;
    m_nameEditor->show();
    m_nameEditor->selectAll();
    m_nameEditor->setFocus(Qt::OtherFocusReason);
    update();
}

void HalcytePresetDirectoryWidget::endRename()
{
    if (m_renamingNumber == 0 || !m_nameEditor)
        return;
    double const number = m_renamingNumber;
    // Cleared first: hiding the focused editor ends the rename once more.
    m_renamingNumber = 0;
    // The command runs only if the text was touched. The flag is reset before it, so that nothing
    // the command sets off finds the edit still pending.
    if (m_nameChanged) {
        m_nameChanged = false;
        ArchiveCommand::execute(std::make_unique<SetPresetNameCommand>(number, m_nameEditor->toPlainText()));
    }
    m_nameEditor->hide();
    update();
    // Returns the keyboard focus to the grid instead of leaving Qt to choose a widget when the
    // editor disappears.
    setFocus(Qt::OtherFocusReason);
}

// Sees the editor's events before the editor does; returning true keeps an event from it, so a
// finishing Return adds no line to the name.
bool HalcytePresetDirectoryWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_nameEditor || !m_nameEditor)
        return PresetButtonsWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // A popup (the editor's own menu) or another window taking the
        // activation leaves the focus in the editor: the rename goes on.
        Qt::FocusReason const reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return PresetButtonsWidget::eventFilter(watched, event);
        endRename();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* const key = static_cast<QKeyEvent*>(event);
        // Has to be tested before the plain Return below, which accepts any modifiers and would
        // end the rename.
        if (key->key() == Qt::Key_Return && key->modifiers().testFlag(Qt::ShiftModifier)) {
            m_nameEditor->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            endRename();
            return true;
        }
    }
    return PresetButtonsWidget::eventFilter(watched, event);
}

// ---- context menu

void HalcytePresetDirectoryWidget::contextMenuEvent(QContextMenuEvent* event)
{
    using PresetDirectoryWidgetPrivate::menuText;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("presetContextMenu"));
    double const number = posToNumber(event->pos());
    HalcyteSelectionManager* const selection = HalcyteSelectionManager::get();
    bool const presetsSelected = selection && selection->selectedArrayId() == Halcyte::PRESET_ARRAY_ID;
    bitvector const noIds;
    // The Delete handler captures this reference. That works because exec() returns after the menu
    // has closed, so the handler runs while the locals of this function still exist.
    bitvector const& selected = selection ? selection->getSelection(Halcyte::PRESET_ARRAY_ID) : noIds;
    // Rename and Delete need a preset under the cursor, whereas "Delete all" needs just some
    // preset in the project, so a click beside the tiles can offer it alone.
    if (std::isfinite(number) && m_directory && find(number) != m_directory->end()) {
        QAction* const rename = menu.addAction(menuText("Rename"));
        rename->setShortcut(QKeySequence());
        // Rename edits the clicked tile while Delete takes the whole selection, so Rename is held
        // back unless exactly one preset is selected.
        rename->setEnabled(presetsSelected && selected.count() == 1);
        connect(rename, &QAction::triggered, this, [this, number] { startRename(number); });
        QAction* const remove = menu.addAction(menuText("Delete"));
        remove->setShortcut(QKeySequence());
        connect(remove, &QAction::triggered, this, [presetsSelected, &selected] {
            if (presetsSelected && selected.any())
                ArchiveCommand::execute(std::make_unique<ClearPresetsCommand>(selected));
        });
        menu.addSeparator();
    }
    if (hasPresets()) {
        QAction* const removeAll = menu.addAction(menuText("Delete all"));
        connect(removeAll, &QAction::triggered, this, &HalcytePresetDirectoryWidget::deleteAll);
    }
    if (!menu.actions().isEmpty())
        menu.exec(event->globalPos());
}

// The question goes to the command as a callback that returns true for OK and false for Cancel or
// a closed box. It captures the window, not the grid, as the parent of the box.
void HalcytePresetDirectoryWidget::deleteAll()
{
    QWidget* const over = window();
    ArchiveCommand::execute(std::make_unique<ClearAllPresetsCommand>([over] {
        return QMessageBox::question(over, QObject::tr("Delete All Presets"),
                                     QObject::tr("Do you want to delete all presets?"),
                                     QMessageBox::Ok | QMessageBox::Cancel)
               == QMessageBox::Ok;
    }));
}

// ---- painting

void HalcytePresetDirectoryWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Without a directory there are no tiles to paint, but the record layout still shows its empty
    // slots.
    if (!m_directory && !m_recordLayout)
        return;
    if (!m_recordLayout) {
        int index = 0;
        for (Position position = m_directory->begin(); position != m_directory->end(); ++position, ++index) {
            QPoint const corner = indexToPos(index);
            drawPreset(position, corner.x(), corner.y(), painter);
            Archive::ConstObjectPtr<Preset> const preset = position.object();
            drawPresetKinds(preset ? preset->kinds() : Preset::Kinds(), corner.x(), corner.y(), false, painter);
            drawPresetActive(position.number(), corner.x(), corner.y(), painter);
        }
        return;
    }
    // Slots and presets are walked side by side in one pass, which relies on the directory being
    // in ascending order. With presets 0.5, 2 and 2.5, slot 1 skips 0.5 and stays empty, slot 2
    // shows preset 2, and slot 3 skips 2.5.
    Position position = m_directory ? m_directory->begin() : Position();
    Position const end = m_directory ? m_directory->end() : Position();
    for (int i = 0; i < maximumNumber; ++i) {
        double const number = i + 1;
        QPoint const corner = indexToPos(i);
        bool const hovered = number == hoveredNumber();
        // The hovered slot previews the editor's kind mask, faded, in place of the kinds its
        // preset has now.
        Preset::Kinds kinds = hovered ? m_editor.kindMask() : Preset::Kinds();
        // Numbers below 1 or between whole numbers have no slot.
        while (m_directory && position != end && position.number() < number)
            ++position;
        if (!m_directory || position == end || position.number() != number) {
            drawPresetBase(number, false, painter, corner.x(), corner.y());
            drawPresetNumber(numberText(number), painter, corner.x(), corner.y());
        } else {
            drawPreset(position, corner.x(), corner.y(), painter);
            if (!hovered) {
                Archive::ConstObjectPtr<Preset> const preset = position.object();
                kinds = preset ? preset->kinds() : Preset::Kinds();
            }
            ++position;
        }
        if (kinds)
            drawPresetKinds(kinds, corner.x(), corner.y(), hovered, painter);
    }
}

QString HalcytePresetDirectoryWidget::numberText(double number) const
{
    // The modifiers have to match exactly; a further one, such as Meta, brings the plain numbers
    // back.
    if (m_hotKeys.isEnabled()
        && m_monitor.modifiers() == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return PresetHotKeys::getHotKeyForPresetNumber(static_cast<unsigned int>(static_cast<int>(number)));
    return QString::number(static_cast<qlonglong>(number));
}

void HalcytePresetDirectoryWidget::drawPreset(Position const& position, int x, int y, QPainter& painter)
{
    double const number = position.number();
    drawPresetBase(number, isSelected(number), painter, x, y);
    drawPresetNumber(numberText(number), painter, x, y);
    if (number == m_renamingNumber)
        return;
    // A long name is cut at the name area rather than running over the
    // number and the light.
    QRectF const area = getNameRect(x, y);
    // The painter is shared by all the tiles, so the clip must be undone, or the next tiles would
    // be cut to this name area.
    painter.save();
    painter.setClipRect(area);
    painter.setPen(HalcyteColours::lightGrey);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, Halcyte::presetName(position));
    painter.restore();
}

void HalcytePresetDirectoryWidget::drawPresetKinds(Preset::Kinds kinds, int x, int y, bool faded, QPainter& painter)
{
    double const opacity = painter.opacity();
    if (faded)
        painter.setOpacity(0.5);
    // Each kind keeps its place whether drawn or not: Gravisk rightmost.
    int c = 1;
    // In unscaled units each place is 10 + 2 = 12 wide: the last icon in the list starts at x + 76
    // - 12 = x + 64, and the fourth from the end at x + 28.
    for (auto icon = m_kindIcons.rbegin(); icon != m_kindIcons.rend(); ++icon, ++c)
        if (kinds.testFlag(icon->first))
            Gorvik::drawPixmap(painter, x + gridLength(76) - c * (gridLength(10) + gridLength(2)), y + gridLength(2) + gridLength(4), icon->second);
    painter.setOpacity(opacity);
}

void HalcytePresetDirectoryWidget::drawPresetActive(double number, int x, int y, QPainter& painter)
{
    // A disabled preset gets no light at all, not even the unlit one.
    if (!isEnabled(number) || !m_directory)
        return;
    Position const position = find(number);
    if (position == m_directory->end())
        return;
    QPixmap const& light = m_editor.isPresetActive(position.id()) ? m_indicatorOn : m_indicatorOff;
    // Centred on the tile and flush with its lower edge: at scale 1, a light 20 wide starts at x +
    // 2 + (76 - 20) / 2 = x + 30.
    Gorvik::drawPixmap(painter, x + gridLength(2) + (gridLength(76) - light.width()) / 2, y + gridLength(2) + gridLength(76) - light.height(), light);
}

void HalcytePresetDirectoryWidget::drawPresetBase(double number, bool selected, QPainter& painter, int x, int y)
{
    // The disabled look belongs to the directory layout; while recording, a disabled preset gets
    // the same base tile as the other slots.
    if (!m_recordLayout && !isEnabled(number)) {
        Gorvik::drawPixmap(painter, x + gridLength(2), y + gridLength(2), m_disabledTile);
        return;
    }
    // The selection is kept while recording but not shown, so the base class is told that the tile
    // is unselected.
    PresetButtonsWidget::drawPresetBase(number, selected && !m_recordLayout, painter, x, y);
}
