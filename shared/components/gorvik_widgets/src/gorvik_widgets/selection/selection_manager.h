#pragma once

#include "id_change_set.h"

#include <QFlags>
#include <QObject>

#include <list>
#include <map>
#include <utility>

// The one owner of what the user has selected: per selectable database
// array, a bit vector of selected object ids. Changes are made on request and
// reported once per change, or once per hold (lock() ... unlock()), as the
// ids that became deselected and those that became selected. Created by the
// application at start-up and deleted at clean-up; GUI thread only, and the
// signal is delivered directly.
class SelectionManager : public QObject
{
    Q_OBJECT

public:
    enum Flag : unsigned int {
        Select = 1,
        // With Select: ignored by the one-object select(), a toggle for the set form.
        Deselect = 2,
        // First deselect everything in the array.
        ClearFirst = 4,
        // Replaces the array's selection with the given ids.
        ClearAndSelect = Select | ClearFirst,
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    // One (array id, capacity) pair per selectable array; object ids of an
    // array must stay below its capacity.
    SelectionManager(std::list<std::pair<unsigned int, unsigned int>> const& arrays, QObject* parent);
    ~SelectionManager() override;

    // Array or object id 0xFFFFFFFF changes nothing.
    void select(unsigned int arrayId, unsigned int objectId, Flags flags);
    // Every id whose bit is set in `ids`; a vector of size 0 changes nothing.
    void select(unsigned int arrayId, bitvector const& ids, Flags flags);
    // Deselects everything in one array, or in every array for 0xFFFFFFFF.
    void clear(unsigned int arrayId);

    // With objectId 0xFFFFFFFF: whether anything in the array is selected.
    bool isSelected(unsigned int arrayId, unsigned int objectId) const;
    // An empty vector for an array that the manager does not know.
    bitvector const& getSelection(unsigned int arrayId) const;

    // Change the selection and note the change, without reporting it.
    void addToSelection(unsigned int arrayId, unsigned int objectId);
    void removeFromSelection(unsigned int arrayId, unsigned int objectId);
    // Notes every set bit of `ids` as deselected and clears `ids`; given the
    // array's own selection vector, deselects everything in it.
    void removeFromSelection(unsigned int arrayId, bitvector& ids);

    // Reports the noted changes unless a hold is in force.
    void emitChange();

    // Nested holds: the changes made during the outermost one are reported
    // once, when it ends.
    void lock();
    void unlock();

signals:
    void selectionChanged(IdChangeSet deselected, IdChangeSet selected);

protected:
    // The selection of a known array, for subclasses; an array that the
    // manager does not know is a programming error.
    bitvector& modSelection(unsigned int arrayId);
    bool isEmitting() const { return m_emitting; }

    // Called when the outermost lock() begins a hold.
    virtual void holdBegan();
    // Called when the outermost unlock() ends a hold, before the held changes are reported.
    virtual void holdEnded();
    // Called at every report attempt with the final sets, even when both are
    // empty and so no signal follows.
    virtual void aboutToEmitChange(IdChangeSet const& deselected, IdChangeSet const& selected);

private:
    bitvector* findSelection(unsigned int arrayId);
    // Records one id as changed towards `into`; an id noted the other way in
    // the same period only has that note withdrawn.
    void notePending(IdChangeSet& into, IdChangeSet& opposite, unsigned int arrayId, unsigned int objectId,
                     std::size_t size);

    std::map<unsigned int, bitvector> m_selection;
    IdChangeSet m_pendingSelected;
    IdChangeSet m_pendingDeselected;
    int m_holdCount = 0;
    bool m_emitting = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SelectionManager::Flags)
