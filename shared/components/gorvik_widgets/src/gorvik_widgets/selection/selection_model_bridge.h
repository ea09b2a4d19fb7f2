#pragma once

#include "id_change_set.h"
#include "selection_manager.h"

#include <QItemSelectionModel>

#include <map>

// Lets an item view whose rows are objects of one array share the selection
// manager's selection: as the view's selection model it passes the user's
// clicks to the manager, and mirrors the manager's changes, which its owner
// hands to handleSelectionChange(), into the view as whole rows. A change the
// bridge started itself is not mirrored back. Subclasses know the array and
// the manager. GUI thread only.
class SelectionModelBridge : public QItemSelectionModel
{
    Q_OBJECT

public:
    // Collects, per parent index, the rows of the objects of a change set
    // that the bridge mirrors, and applies them to a selection model.
    class SelectionVisitor : public IdChangeSet::Visitor
    {
    public:
        explicit SelectionVisitor(SelectionModelBridge& bridge);

        bool visit(unsigned int arrayId) override;
        void visit(unsigned int arrayId, unsigned int objectId) override;

        // One range per run of collected rows, applied in one select() call.
        void updateSelectionModel(QItemSelectionModel& model, QItemSelectionModel::SelectionFlags command);

    private:
        SelectionModelBridge& m_bridge;
        std::map<QModelIndex, bitvector> m_rows;
    };

    explicit SelectionModelBridge(QAbstractItemModel* model, QObject* parent = nullptr);
    ~SelectionModelBridge() override;

    void handleSelectionChange(IdChangeSet const& deselected, IdChangeSet const& selected);
    // Appends one range per run of set rows under `parent`, column 0 only.
    void buildItemSelection(QModelIndex const& parent, bitvector const& rows, QItemSelection& selection) const;

public slots:
    void clear() override;
    void select(QModelIndex const& index, QItemSelectionModel::SelectionFlags command) override;
    void select(QItemSelection const& selection, QItemSelectionModel::SelectionFlags command) override;

protected:
    // Whether this bridge mirrors the array.
    virtual bool visit(unsigned int arrayId) = 0;
    // The model's index of an object; invalid when the object has no row.
    virtual QModelIndex getIndex(unsigned int arrayId, unsigned int objectId) = 0;
    // Passes a one-row selection to the manager.
    virtual void select(QModelIndex const& index, SelectionManager::Flags flags) = 0;
    // Starts collecting the ids of a multi-row selection.
    virtual void beginSelect() = 0;
    // Collects one index; returns whether its row counts as selected.
    virtual bool addToSelect(QModelIndex const& index) = 0;
    // Passes the collected ids to the manager; may change the flags.
    virtual void endSelect(SelectionManager::Flags& flags) = 0;
    // Clears the manager's selection of the mirrored array.
    virtual void clearSelection() = 0;

private:
    // Set while the bridge itself is changing the manager or the view.
    bool m_busy = false;
};
