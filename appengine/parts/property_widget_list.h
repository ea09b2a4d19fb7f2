#pragma once

#include <models/platform/property_id.h>

#include <gorvik_core/scope_lockable.h>

#include <QFlags>
#include <QMetaType>
#include <QObject>
#include <QVector>

#include <list>
#include <unordered_set>

class QAction;
class StateMachine;

// The open property editor panels, top to bottom, in the order they were opened.
Q_DECLARE_METATYPE(PropertyId)
using PropertyWidgetIdList = QVector<PropertyId>;
Q_DECLARE_METATYPE(PropertyWidgetIdList)

namespace Halcyte {

// Whether the operator may pin the editor of the id, so that it stays open when the selection changes: the
// pipeline stages' editors may, the editors of selected objects follow the selection.
bool isPropertyWidgetPinnable(PropertyId id);

} // namespace Halcyte

// The one shared record of which property editors are open and which are pinned. It only records ids and
// creates no widgets: the editors panel, the pipeline tiles and the canvas tools follow its signals. Every
// change, however many steps it takes, reaches the listeners as one `changed` when the outermost scope lock
// is released, and only when the list differs from what it was when that lock was taken. Owns the global
// actions that open the network, failover and live-control editors. GUI thread only.
class PropertyWidgetList : public QObject, public ScopeLockable
{
    Q_OBJECT

public:
    enum SelectFlag : unsigned int {
        // Add the ids that are not listed; listed ids are announced with `activated`.
        Select = 0x1,
        // Take listed ids out.
        Deselect = 0x2,
        // Take all out when all are listed, else select all.
        Toggle = Select | Deselect,
        // Close every editor that is not pinned first.
        Replace = 0x4,
    };
    Q_DECLARE_FLAGS(SelectFlags, SelectFlag)

    PropertyWidgetList(StateMachine& machine, QObject* parent = nullptr);
    ~PropertyWidgetList() override;

    // The actions' texts in the current language. Virtual, with clear and the list form of handleSelection,
    // so that tests can watch what the engine asks of the list.
    virtual void retranslate();
    // Unpins everything and closes every editor.
    virtual void clear();
    // One id: id 0 does nothing; a listed id is announced with `activated` for Select without Deselect and
    // taken out otherwise; an id not listed is appended, after closing the unpinned editors with Replace.
    void handleSelection(PropertyId id, SelectFlags flags);
    // Several ids under one lock; Toggle takes them all out when all are listed, else selects them all.
    virtual void handleSelection(std::list<PropertyId> const& ids, SelectFlags flags);

    bool contains(PropertyId id) const;
    bool isPinned(PropertyId id) const;
    PropertyWidgetIdList const& ids() const { return m_ids; }

    void activate(PropertyId id);
    // Appends an id not listed yet.
    void push(PropertyId id);
    // Takes the id out of the list and the pinned set; an id not listed changes nothing.
    void remove(PropertyId id);
    // Closes every editor that is not pinned, keeping the order of the rest.
    void clearSelection();
    // The list does not change and nothing is emitted.
    void setPinned(PropertyId id, bool pinned);
    void clearPinned();

signals:
    void changed(PropertyWidgetIdList oldIds, PropertyWidgetIdList newIds);
    // An open editor was asked for again.
    void activated(PropertyId id);

protected:
    void locked() override;
    void unlocked() override;

private:
    // Opens the editor of a global action: back to idle, then only the pinned editors and this one.
    void showFromAction(PropertyId id);

    StateMachine& m_machine;
    PropertyWidgetIdList m_ids;
    PropertyWidgetIdList m_snapshot;
    std::unordered_set<unsigned int> m_pinned;
    QAction* m_showNetwork;
    QAction* m_showFailover;
    QAction* m_showLiveControl;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PropertyWidgetList::SelectFlags)
