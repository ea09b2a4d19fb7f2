#pragma once

#include "selection_model_bridge.h"

#include <gorvik_core/bitvector.h>

// A selection bridge for a view whose rows each stand for one object of a
// single array, identified by an id below a fixed capacity. It collects a
// multi-row selection as an id set, passes single rows and sets to the
// subclass, and deselects rows as they leave the view. Rows without an id
// (a "None" row, say) are never selected. GUI thread only.
class IdSetSelectionBridge : public SelectionModelBridge
{
    Q_OBJECT

public:
    // The id of a row that stands for no object.
    static constexpr unsigned int noObjectId = 0xFFFFFFFFu;

    IdSetSelectionBridge(QAbstractItemModel* model, unsigned int arrayId, std::size_t capacity,
                         QObject* parent);
    ~IdSetSelectionBridge() override;

    using SelectionModelBridge::select;

public slots:
    void onRowsAboutToBeRemoved(QModelIndex const& parent, int first, int last);

protected:
    // The object id a row stands for, or noObjectId.
    virtual unsigned int objectIdOf(QModelIndex const& index) const = 0;
    // Pass one object, a set of objects, or a clearing of the array on to
    // the application's selection.
    virtual void selectObject(unsigned int id, SelectionManager::Flags flags) = 0;
    virtual void selectObjects(bitvector const& ids, SelectionManager::Flags flags) = 0;
    virtual void clearObjects() = 0;

    bool visit(unsigned int arrayId) override;
    void select(QModelIndex const& index, SelectionManager::Flags flags) override;
    void beginSelect() override;
    bool addToSelect(QModelIndex const& index) override;
    void endSelect(SelectionManager::Flags& flags) override;
    void clearSelection() override;

    QAbstractItemModel* viewModel() const { return m_model; }

private:
    QAbstractItemModel* m_model;
    unsigned int m_arrayId;
    bitvector m_ids;
};
