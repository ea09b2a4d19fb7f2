#include "panel_selection_model.h"

#include "panel_filter_model.h"
#include "panel_model.h"

#include <appengine/halcyte_selection_manager.h>
#include <halcyte_objects/data_model/project_arrays.h>

namespace {
constexpr unsigned int panelSelectionArray = Halcyte::PANEL_ARRAY_ID;
static_assert(PanelModel::none == IdSetSelectionBridge::noObjectId, "a panel-less row has no object id");
} // namespace

PanelSelectionModel::PanelSelectionModel(PanelFilterModel* model, QObject* parent)
    : IdSetSelectionBridge(model, panelSelectionArray, panelCapacity, parent)
    , m_filterModel(model)
{
}

PanelSelectionModel::~PanelSelectionModel() = default;

QModelIndex PanelSelectionModel::getIndex(unsigned int, unsigned int objectId)
{
    return m_filterModel ? m_filterModel->panelIdToIndex(objectId) : QModelIndex();
}

unsigned int PanelSelectionModel::objectIdOf(QModelIndex const& index) const
{
    if (!index.isValid() || !index.model() || index.row() < 0 || index.column() < 0)
        return noObjectId;
    bool ok = false;
    unsigned int const id = index.data(PanelModel::PanelIdRole).toUInt(&ok);
    return ok ? id : noObjectId;
}

void PanelSelectionModel::selectObject(unsigned int id, SelectionManager::Flags flags)
{
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->selectPanel(id, flags);
}

void PanelSelectionModel::selectObjects(bitvector const& ids, SelectionManager::Flags flags)
{
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->selectPanels(ids, flags);
}

void PanelSelectionModel::clearObjects()
{
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->clear(panelSelectionArray);
}
