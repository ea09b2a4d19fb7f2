/*
 * Keeps the selected bits and, beside them, two sets of notes on what has changed since the last
 * report. A request edits bits and notes together through addToSelection() and
 * removeFromSelection(), then calls emitChange(), which reports the notes and empties them, or
 * leaves them to grow while a hold is in force. A note and its opposite cancel out, so a report
 * holds the net change and not the steps that led to it.
 */
#include "selection_manager.h"

#include <os/debug.h>

#include <QtGlobal>

namespace {

constexpr unsigned int NoId = 0xFFFFFFFFu;

bitvector const& emptySelection()
{
    static bitvector const empty;
    return empty;
}

} // namespace

SelectionManager::SelectionManager(std::list<std::pair<unsigned int, unsigned int>> const& arrays,
                                   QObject* parent)
    : QObject(parent)
{
    // Lets Qt store the signal's arguments, as a queued connection or a signal spy has to.
    qRegisterMetaType<IdChangeSet>();
    for (auto const& [arrayId, capacity] : arrays)
        m_selection[arrayId] = bitvector(capacity);
}

SelectionManager::~SelectionManager() = default;

void SelectionManager::select(unsigned int arrayId, unsigned int objectId, Flags flags)
{
    if (arrayId == NoId || objectId == NoId)
        return;
    bitvector* const selection = findSelection(arrayId);
    if (!G_LOGIC_ASSERT(selection))
        return;
    bool const inRange = objectId < selection->size();
    // Selecting again the one object already selected ends here, with nothing noted or reported.
    if (flags == ClearAndSelect) {
        if (inRange && selection->count() == 1 && selection->test(objectId))
            return;
    }
    // Clearing and then selecting still reports the net change. With 3 and 5 selected,
    // ClearAndSelect on 5 notes both as deselected, then withdraws the note for 5, so that only 3
    // is reported.
    if (flags & ClearFirst)
        removeFromSelection(arrayId, *selection);
    // Replacing the selection with an id that cannot be selected only clears it.
    if (inRange || flags != ClearAndSelect) {
        if (flags & Select) {
            // Tested first because addToSelection() notes the id even when its bit was already
            // set, which would report a change that did not happen.
            if (!isSelected(arrayId, objectId))
                addToSelection(arrayId, objectId);
        } else if (flags & Deselect) {
            if (isSelected(arrayId, objectId))
                removeFromSelection(arrayId, objectId);
        }
    }
    emitChange();
}

void SelectionManager::select(unsigned int arrayId, bitvector const& ids, Flags flags)
{
    if (arrayId == NoId || ids.size() == 0)
        return;
    bitvector* const selection = findSelection(arrayId);
    if (!G_LOGIC_ASSERT(selection))
        return;
    if (flags & ClearFirst)
        removeFromSelection(arrayId, *selection);
    for (std::size_t id : make_bitvector_range(ids)) {
        // Ids come in ascending order, so after the first one past the capacity the rest would
        // fail too. Those handled before it stay changed and are reported.
        if (!G_LOGIC_ASSERT(id < selection->size()))
            break;
        unsigned int const objectId = static_cast<unsigned int>(id);
        // With both flags set each id flips: if 2 and 3 are selected and 3 and 4 are given, 2 and
        // 4 remain, with 3 reported as deselected and 4 as selected.
        if ((flags & Select) && !selection->test(id))
            addToSelection(arrayId, objectId);
        else if ((flags & Deselect) && selection->test(id))
            removeFromSelection(arrayId, objectId);
    }
    emitChange();
}

void SelectionManager::clear(unsigned int arrayId)
{
    if (arrayId == NoId) {
        for (auto& [id, selection] : m_selection)
            removeFromSelection(id, selection);
    } else if (bitvector* const selection = findSelection(arrayId)) {
        removeFromSelection(arrayId, *selection);
    }
    emitChange();
}

bool SelectionManager::isSelected(unsigned int arrayId, unsigned int objectId) const
{
    bitvector const& selection = getSelection(arrayId);
    if (selection.size() == 0)
        return false;
    if (objectId == NoId)
        return selection.any();
    return Gorvik::safeBitvectorTest(selection, objectId);
}

bitvector const& SelectionManager::getSelection(unsigned int arrayId) const
{
    auto const found = m_selection.find(arrayId);
    return found == m_selection.end() ? emptySelection() : found->second;
}

bitvector& SelectionManager::modSelection(unsigned int arrayId)
{
    bitvector* const selection = findSelection(arrayId);
    G_ASSERT(selection);
    return *selection;
}

void SelectionManager::addToSelection(unsigned int arrayId, unsigned int objectId)
{
    bitvector* const selection = findSelection(arrayId);
    if (!G_LOGIC_ASSERT(selection && objectId < selection->size()))
        return;
    selection->set(objectId);
    notePending(m_pendingSelected, m_pendingDeselected, arrayId, objectId, selection->size());
}

void SelectionManager::removeFromSelection(unsigned int arrayId, unsigned int objectId)
{
    bitvector* const selection = findSelection(arrayId);
    if (!G_LOGIC_ASSERT(selection && objectId < selection->size()))
        return;
    selection->reset(objectId);
    notePending(m_pendingDeselected, m_pendingSelected, arrayId, objectId, selection->size());
}

void SelectionManager::removeFromSelection(unsigned int arrayId, bitvector& ids)
{
    // This adds the array to the notes even when ids has no bit set, so clearing an empty
    // selection still leads emitChange() to call aboutToEmitChange(), though no signal follows.
    bitvector& pending = m_pendingDeselected.modIds(arrayId);
    if (pending.size() < ids.size())
        pending.resize(ids.size());
    for (std::size_t id : make_bitvector_range(ids))
        notePending(m_pendingDeselected, m_pendingSelected, arrayId, static_cast<unsigned int>(id), ids.size());
    // Done only after the loop, which reads these bits.
    ids.reset();
}

void SelectionManager::emitChange()
{
    if (m_holdCount > 0 || (m_pendingSelected.isEmpty() && m_pendingDeselected.isEmpty()))
        return;
    // The notes are moved out and reset before anyone is told, so a listener that changes the
    // selection starts fresh notes and gets its own nested report.
    IdChangeSet selected = std::move(m_pendingSelected);
    IdChangeSet deselected = std::move(m_pendingDeselected);
    m_pendingSelected = IdChangeSet();
    m_pendingDeselected = IdChangeSet();

    // An id changed and changed back has had its note withdrawn (notePending),
    // which may leave arrays without ids: listeners never see those.
    selected.removeEmptyArrays();
    deselected.removeEmptyArrays();

    aboutToEmitChange(deselected, selected);
    // Saved and restored rather than set to false, so that a nested report leaves the flag on for
    // the outer one.
    bool const wasEmitting = m_emitting;
    m_emitting = true;
    if (!selected.isEmpty() || !deselected.isEmpty())
        emit selectionChanged(deselected, selected);
    m_emitting = wasEmitting;
}

void SelectionManager::lock()
{
    if (m_holdCount++ == 0)
        holdBegan();
}

void SelectionManager::unlock()
{
    if (m_holdCount == 0) {
        qWarning("Unbalanced locking of selection manager");
        return;
    }
    if (--m_holdCount == 0) {
        // The count is already 0, so the emitChange() below is not held back.
        holdEnded();
        emitChange();
    }
}

void SelectionManager::holdBegan() {}

void SelectionManager::holdEnded() {}

void SelectionManager::aboutToEmitChange(IdChangeSet const&, IdChangeSet const&) {}

bitvector* SelectionManager::findSelection(unsigned int arrayId)
{
    // Uses find() because operator[] would add an unknown array.
    auto const found = m_selection.find(arrayId);
    return found == m_selection.end() ? nullptr : &found->second;
}

void SelectionManager::notePending(IdChangeSet& into, IdChangeSet& opposite, unsigned int arrayId,
                                   unsigned int objectId, std::size_t size)
{
    // Within one period the notes record the change from the state at its
    // start, so select, deselect, select again still reports a selection.
    if (opposite.contains(arrayId) && Gorvik::safeBitvectorTest(opposite.ids(arrayId), objectId)) {
        opposite.modIds(arrayId).reset(objectId);
        return;
    }
    bitvector& pending = into.modIds(arrayId);
    if (pending.size() < size)
        pending.resize(size);
    Gorvik::safeBitvectorSet(pending, objectId, true);
}
