#include "panel_selection_model.h"

#include "panel_filter_model.h"
#include "panel_model.h"

#include <appengine/halcyte_selection_manager.h>

namespace {

constexpr unsigned int panelSelectionArray = 6;

// The panel id of a row; none for an index without a model or row.
unsigned int panelSelectionIdOf(QModelIndex const& index)
{
    if (!index.isValid() || !index.model() || index.row() < 0 || index.column() < 0)
        return PanelModel::none;
    bool ok = false;
    unsigned int const id = index.data(PanelModel::PanelIdRole).toUInt(&ok);
    return ok ? id : PanelModel::none;
}

} // namespace

PanelSelectionModel::PanelSelectionModel(PanelFilterModel* model, QObject* parent)
    : SelectionModelBridge(model, parent)
    , m_filterModel(model)
    , m_ids(panelCapacity)
{
    if (m_filterModel)
        connect(m_filterModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &PanelSelectionModel::onRowsAboutToBeRemoved);
}

PanelSelectionModel::~PanelSelectionModel() = default;

void PanelSelectionModel::onRowsAboutToBeRemoved(QModelIndex const& parent, int first, int last)
{
    if (!m_filterModel)
        return;
    for (int row = first; row <= last; ++row)
        select(m_filterModel->index(row, 0, parent), SelectionManager::Flags(SelectionManager::Deselect));
}

bool PanelSelectionModel::visit(unsigned int arrayId)
{
    return arrayId == panelSelectionArray;
}

QModelIndex PanelSelectionModel::getIndex(unsigned int, unsigned int objectId)
{
    return m_filterModel ? m_filterModel->panelIdToIndex(objectId) : QModelIndex();
}

void PanelSelectionModel::select(QModelIndex const& index, SelectionManager::Flags flags)
{
    unsigned int const id = panelSelectionIdOf(index);
    if (id == PanelModel::none || id >= panelCapacity)
        return;
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->selectPanel(id, flags);
}

void PanelSelectionModel::beginSelect()
{
    m_ids.reset();
}

bool PanelSelectionModel::addToSelect(QModelIndex const& index)
{
    unsigned int const id = panelSelectionIdOf(index);
    if (id == PanelModel::none || id >= m_ids.size())
        return false;
    m_ids.set(id);
    return true;
}

void PanelSelectionModel::endSelect(SelectionManager::Flags& flags)
{
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->selectPanels(m_ids, flags);
}

void PanelSelectionModel::clearSelection()
{
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->clear(panelSelectionArray);
}
