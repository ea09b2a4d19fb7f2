/*
 * Turns key and wheel events into actions on the tool's selection: setting the adjustment mask,
 * nudging values, stepping through colours, moving, and selecting or clearing everything.
 * eventFilter leaves events to text widgets first, then calls the press, release or wheel handler.
 * Press and release work as a pair: what Tab, Ctrl and an adjustment key switch on press is
 * switched back on release. m_commandKeyHeld and m_fineControlsToggledByKey keep the Ctrl part in
 * step with the shared fine-controls action.
 */
#include "halcyte_ivra_mode_tool.h"

#include "canvas_fixture.h"
#include "canvas_scene_private.h"

#include <appengine/action_manager.h>
#include <appengine/halcyte_ivra_actions.h>
#include <appengine/parts/ivra_application_link.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_widgets/input/wheel_delta.h>

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// The keys that act on every auto-repeated press: nudges and walking.
bool ivraKeysRepeats(int key)
{
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Equal:
    case Qt::Key_QuoteLeft:
    case Qt::Key_section:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}

bool ivraKeysFineControls()
{
    return HalcyteActions::ivraFineControls && HalcyteActions::ivraFineControls->isChecked();
}

// Text entry keeps its keys while the tool is on.
bool ivraKeysFocusTakesText()
{
    // With no focus widget both casts get null and yield null, so the tool takes the key.
    QWidget* const focus = QApplication::focusWidget();
    return qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QTextEdit*>(focus);
}

} // namespace

bool HalcyteIvraModeTool::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (ivraKeysFocusTakesText())
            return false;
        auto* const key = static_cast<QKeyEvent*>(event);
        bool const chose = event->type() == QEvent::KeyPress ? keyPressEvent(key) : keyReleaseEvent(key);
        // The two handlers leave the accepted flag alone, so an event that arrives accepted is
        // filtered out even when they return false.
        return chose || event->isAccepted();
    }
    case QEvent::Wheel: {
        if (ivraKeysFocusTakesText())
            return false;
        auto* const wheel = static_cast<QWheelEvent*>(event);
        QPointF const global = wheel->globalPosition();
        QWidget* under = QApplication::widgetAt(QPoint(qRound(global.x()), qRound(global.y())));
        // Where the window system cannot tell (offscreen), the receiving
        // widget is the one under the pointer.
        if (!under)
            under = qobject_cast<QWidget*>(watched);
        // Wheel turns over a line edit or thumb wheel stay with that widget. The thumb wheel is
        // matched by class name, so renaming its class would silently end the exception.
        if (qobject_cast<QLineEdit*>(under) || (under && under->inherits("ThumbWheelWidget")))
            return false;
        wheelEvent(wheel);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

bool HalcyteIvraModeTool::keyPressEvent(QKeyEvent* event)
{
    int const key = event->key();
    // Tab is not in the repeat list, so holding it switches the mode once and not at every repeat.
    if (event->isAutoRepeat()) {
        if (!ivraKeysRepeats(key))
            return false;
    } else if (key == Qt::Key_Tab) {
        // The wall shows the programme video while Tab is held.
        if (IvraApplicationLink* const link = IvraApplicationLink::get())
            link->setIvraMode(false);
        return true;
    }

    // The press of the control key itself may come without its modifier.
    if (event->modifiers().testFlag(Qt::ControlModifier) || key == Qt::Key_Control) {
        m_commandKeyHeld = true;
        // Toggling instead of setting gives the opposite of whatever the user had chosen. The flag
        // lets only the first press with Ctrl toggle: in Ctrl, then Plus, the second press must
        // not flip the action back.
        if (!m_fineControlsToggledByKey && HalcyteActions::ivraFineControls) {
            m_fineControlsToggledByKey = true;
            HalcyteActions::ivraFineControls->toggle();
        }
    } else {
        m_commandKeyHeld = false;
    }

    Halcyte::IvraAdjustmentType const adjustment = adjustmentForKey(key);
    // A key mapped to an adjustment never reaches the switch below. A plain press adds to the
    // mask; Shift empties it first, leaving just this adjustment.
    if (adjustment != Halcyte::IvraAdjustmentType::NoAdjustment) {
        if (event->modifiers().testFlag(Qt::ShiftModifier))
            clearAdjustmentMask();
        updateAdjustmentMask(unsigned(adjustment), true);
        return true;
    }

    // Read after the Ctrl handling above, which may just have flipped it: with fine controls off,
    // Ctrl+Plus nudges by 1, not 10.
    bool const fine = ivraKeysFineControls();
    bool const anyActive = std::find(m_adjustmentMask.begin(), m_adjustmentMask.end(), true) != m_adjustmentMask.end();
    bool const control = event->modifiers().testFlag(Qt::ControlModifier);
    switch (key) {
    case Qt::Key_Space:
        if (m_currentColour != -1)
            cycleColour(event->modifiers().testFlag(Qt::ShiftModifier));
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        nudgeAdjustmentMask(fine ? 1 : 10);
        break;
    case Qt::Key_Minus:
        nudgeAdjustmentMask(fine ? -1 : -10);
        break;
    case Qt::Key_0:
        resetAdjustments();
        break;
    case Qt::Key_A:
        if (control)
            selectAll();
        break;
    case Qt::Key_D:
        if (control)
            deselectAll();
        break;
    case Qt::Key_Escape: {
        ActionManager* const actions = ActionManager::get();
        if (actions && actions->currentMenu)
            emit actions->closeContextMenu();
        else
            deselectAll();
        break;
    }
    case Qt::Key_QuoteLeft:
    case Qt::Key_section:
    case Qt::Key_Left:
    case Qt::Key_Right:
        handleCursorKey(static_cast<Qt::Key>(key));
        break;
    case Qt::Key_Up:
        // With an adjustment active in the mask, Up and Down change its value; otherwise they move
        // the selection.
        if (anyActive)
            nudgeAdjustmentMask(fine ? 1 : 10);
        else
            handleCursorKey(Qt::Key_Up);
        break;
    case Qt::Key_Down:
        if (anyActive)
            nudgeAdjustmentMask(fine ? -1 : -10);
        else
            handleCursorKey(Qt::Key_Down);
        break;
    default:
        break;
    }
    return false;
}

bool HalcyteIvraModeTool::keyReleaseEvent(QKeyEvent* event)
{
    // Some platforms send release and press pairs while a key is held. Acting on those releases
    // would drop the adjustment bit in the middle of a hold.
    if (event->isAutoRepeat())
        return false;
    int const key = event->key();
    if (key == Qt::Key_Tab) {
        if (IvraApplicationLink* const link = IvraApplicationLink::get())
            link->setIvraMode(true);
        return true;
    }
    // The release of the control key itself still carries the modifier on
    // some platforms; the key tells that it went up.
    if (!event->modifiers().testFlag(Qt::ControlModifier) || key == Qt::Key_Control)
        m_commandKeyHeld = false;
    // Other keys' releases get here too, so a Ctrl release that never arrived is made up for by
    // the next one without the modifier. The flag limits this to a toggle made by keyPressEvent; a
    // choice made through the action itself stays.
    if (m_fineControlsToggledByKey && !m_commandKeyHeld) {
        m_fineControlsToggledByKey = false;
        if (HalcyteActions::ivraFineControls)
            HalcyteActions::ivraFineControls->toggle();
    }
    Halcyte::IvraAdjustmentType const adjustment = adjustmentForKey(key);
    if (adjustment == Halcyte::IvraAdjustmentType::NoAdjustment)
        return false;
    updateAdjustmentMask(unsigned(adjustment), false);
    return true;
}

void HalcyteIvraModeTool::wheelEvent(QWheelEvent* event)
{
    int const delta = Gorvik::getWheelDeltaVec(*event).first;
    // A delta of 120 gives 1 step with fine controls and 15 without. Integer division turns small
    // deltas into 0, for instance -30 / 120, and the lines below make that one step, here -1, so
    // slow scrolling still has an effect.
    int steps = ivraKeysFineControls() ? delta / 120 : delta / 8;
    if (steps == 0)
        steps = delta < 0 ? -1 : 1;
    nudgeAdjustmentMask(steps);
}

void HalcyteIvraModeTool::cycleColour(bool backwards)
{
    QAction* const colours[] = {HalcyteActions::selectIvraWhite,   HalcyteActions::selectIvraRed,
                                HalcyteActions::selectIvraGreen,   HalcyteActions::selectIvraBlue,
                                HalcyteActions::selectIvraCyan,    HalcyteActions::selectIvraMagenta,
                                HalcyteActions::selectIvraYellow};
    int const count = int(std::size(colours));
    // Going back adds count - 1 because % keeps a negative sign in C++: from 0 the sum is 6, and 6
    // % 7 picks the last colour. The order of the list has to match the numbering of
    // m_currentColour.
    int const next = (m_currentColour + (backwards ? count - 1 : 1)) % count;
    if (QAction* const action = colours[next])
        action->trigger();
}

void HalcyteIvraModeTool::selectAll()
{
    int const bits = int(m_mode);
    // Every fixture's newly selected items are written in one edit: one
    // commit per fixture made selecting a full wall take over a second. The
    // write picks the same items again by the same test, so they are listed
    // only once, in the tracked selection.
    std::vector<unsigned int> added;
    for (unsigned int fixtureId = 0; fixtureId < Halcyte::ivraFixtureCount; ++fixtureId) {
        CanvasFixture* const item = m_scene->fixtureItem(fixtureId);
        if (!item || !item->has(CanvasFixture::Configured) || !item->isVisible()
            || item->templateClass() == FixtureClass::RootNode || item->templateClass() == FixtureClass::Subdevice)
            continue;
        Archive::ConstObjectPtr<IvraItems> const items(
            Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
        if (!items)
            continue;
        // The fixture's entry is found once, not once per item.
        std::vector<int>* selected = nullptr;
        // Room for every item of the fixture's list at the first, instead of
        // growing a list of hundreds of ids step by step.
        std::size_t const room = bits == int(Halcyte::IvraModes::Panels)    ? 1
                                 : bits == int(Halcyte::IvraModes::Modules) ? items->modules().size()
                                                                             : items->seams().size();
        // The first item taken creates the map entry, so a fixture with nothing to add gets no
        // entry and is not listed in added. Ids are appended without a duplicate check;
        // selectsOnSelectAll alone decides what goes in.
        auto const take = [&](FixtureToIvraMap& tracked, int id) {
            if (!selected) {
                selected = &tracked[fixtureId];
                selected->reserve(selected->size() + room);
                added.push_back(fixtureId);
            }
            selected->push_back(id);
        };
        if (bits == int(Halcyte::IvraModes::Panels)) {
            IvraModule const& panel = items->panel();
            if (selectsOnSelectAll(panel, true))
                take(m_selectedPanels, panel.id);
        } else if (bits == int(Halcyte::IvraModes::Modules)) {
            for (IvraModule const& module : items->modules()) {
                if (selectsOnSelectAll(module, false))
                    take(m_selectedModules, module.id);
            }
        } else if (bits & 0x3c) {
            for (IvraSeam const& seam : items->seams()) {
                if (selectsOnSelectAll(seam))
                    take(m_selectedSeams, seam.id);
            }
        }
    }
    selectAllOf(added);
    m_scene->scene()->update();
}

void HalcyteIvraModeTool::deselectAll()
{
    FixtureToIvraMap* map = nullptr;
    if (int(m_mode) & 0x3c)
        map = &m_selectedSeams;
    else if (m_mode.testFlag(Halcyte::IvraModes::Modules))
        map = &m_selectedModules;
    else if (m_mode.testFlag(Halcyte::IvraModes::Panels))
        map = &m_selectedPanels;
    if (map) {
        FixtureToIvraMap deselected;
        // The tracked map is emptied before setItemsSelected runs, and the ids live on in the
        // local map handed over to it. In a mode without a matching map only the redraw happens.
        deselected.swap(*map);
        setItemsSelected(std::move(deselected), false);
    }
    m_scene->scene()->update();
}
