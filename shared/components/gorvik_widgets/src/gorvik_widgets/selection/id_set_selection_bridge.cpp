/*
 * Translates rows to object ids and hands them to the subclass. A multi-row selection runs as
 * beginSelect(), then addToSelect() for the rows, then endSelect(), with m_ids gathering the ids
 * in between; a single row skips the set and goes straight to selectObject().
 */
#include "id_set_selection_bridge.h"

IdSetSelectionBridge::IdSetSelectionBridge(QAbstractItemModel* model, unsigned int arrayId,
                                           std::size_t capacity, QObject* parent)
    : SelectionModelBridge(model, parent)
    , m_model(model)
    , m_arrayId(arrayId)
    , m_ids(capacity)
{
    if (m_model)
        connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &IdSetSelectionBridge::onRowsAboutToBeRemoved);
}

IdSetSelectionBridge::~IdSetSelectionBridge() = default;

void IdSetSelectionBridge::onRowsAboutToBeRemoved(QModelIndex const& parent, int first, int last)
{
    if (!m_model)
        return;
    // This must happen before the rows go, while their indexes can still be turned into ids.
    for (int row = first; row <= last; ++row)
        select(m_model->index(row, 0, parent), SelectionManager::Flags(SelectionManager::Deselect));
}

bool IdSetSelectionBridge::visit(unsigned int arrayId)
{
    return arrayId == m_arrayId;
}

void IdSetSelectionBridge::select(QModelIndex const& index, SelectionManager::Flags flags)
{
    unsigned int const id = objectIdOf(index);
    if (id == noObjectId || id >= m_ids.size())
        return;
    selectObject(id, flags);
}

void IdSetSelectionBridge::beginSelect()
{
    // Clears the bits but keeps the size, which is the capacity that ids are checked against.
    m_ids.reset();
}

bool IdSetSelectionBridge::addToSelect(QModelIndex const& index)
{
    unsigned int const id = objectIdOf(index);
    // False tells the base class to leave the row unselected in the view as well.
    if (id == noObjectId || id >= m_ids.size())
        return false;
    m_ids.set(id);
    return true;
}

void IdSetSelectionBridge::endSelect(SelectionManager::Flags& flags)
{
    selectObjects(m_ids, flags);
}

void IdSetSelectionBridge::clearSelection()
{
    clearObjects();
}
