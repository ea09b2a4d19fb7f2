/*
 * Translates between rows of a fixture-type view and ids in the application's selection manager.
 * Single selections go straight to the manager, while a batch is gathered in m_ids between
 * beginSelect and endSelect and sent in one call. Without a manager, selection requests do
 * nothing.
 */
#include "fixture_template_selection_model.h"

#include <appengine/halcyte_selection_manager.h>

#include <gorvik_widgets/models/archive_object_model.h>
#include <halcyte_objects/data_model/project_arrays.h>

namespace {

constexpr unsigned int fixtureTemplateSelectionArray = Halcyte::FIXTURE_TEMPLATE_ARRAY_ID;
// Marks a row without a usable id; callers must test for it before passing an id on.
constexpr unsigned int fixtureTemplateSelectionNoId = 0xFFFFFFFF;

unsigned int fixtureTemplateSelectionIdOf(QModelIndex const& index)
{
    if (!index.isValid() || !index.model())
        return fixtureTemplateSelectionNoId;
    QVariant id = index.data(ArchiveObjectModel::ObjectIdRole);
    // An id stored as another type, such as int, is accepted if it converts; convert changes the
    // variant in place.
    if (id.userType() != QMetaType::UInt && !id.convert(QMetaType::UInt))
        return fixtureTemplateSelectionNoId;
    return id.toUInt();
}

} // namespace

FixtureTemplateSelectionModel::FixtureTemplateSelectionModel(QAbstractItemModel* model, QObject* parent)
    : SelectionModelBridge(model, parent)
    , m_model(model)
    , m_ids(capacity)
{
    // The signal comes before the rows go, which matters because their ids can still be read from
    // the model then.
    if (m_model)
        connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                &FixtureTemplateSelectionModel::onRowsAboutToBeRemoved);
}

FixtureTemplateSelectionModel::~FixtureTemplateSelectionModel() = default;

void FixtureTemplateSelectionModel::onRowsAboutToBeRemoved(QModelIndex const& parent, int first, int last)
{
    if (!m_model)
        return;
    for (int row = first; row <= last; ++row)
        select(m_model->index(row, 0, parent), SelectionManager::Flags(SelectionManager::Deselect));
}

bool FixtureTemplateSelectionModel::visit(unsigned int arrayId)
{
    return arrayId == fixtureTemplateSelectionArray;
}

// The array id is ignored because visit accepts just the one array.
QModelIndex FixtureTemplateSelectionModel::getIndex(unsigned int, unsigned int objectId)
{
    return ArchiveObjectModel::getIndex(m_model, objectId);
}

void FixtureTemplateSelectionModel::select(QModelIndex const& index, SelectionManager::Flags flags)
{
    unsigned int const id = fixtureTemplateSelectionIdOf(index);
    if (id == fixtureTemplateSelectionNoId)
        return;
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->selectFixtureTemplate(id, flags);
}

void FixtureTemplateSelectionModel::beginSelect()
{
    // Drops ids left from the previous batch, which would otherwise be selected again by
    // endSelect.
    m_ids.reset();
}

bool FixtureTemplateSelectionModel::addToSelect(QModelIndex const& index)
{
    unsigned int const id = fixtureTemplateSelectionIdOf(index);
    // The set is made for 128 ids, so 127 is the last that fits; a larger id is refused instead of
    // being written past the end.
    if (id == fixtureTemplateSelectionNoId || id >= m_ids.size())
        return false;
    m_ids.set(id);
    return true;
}

void FixtureTemplateSelectionModel::endSelect(SelectionManager::Flags& flags)
{
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->selectFixtureTemplates(m_ids, flags);
}

void FixtureTemplateSelectionModel::clearSelection()
{
    if (HalcyteSelectionManager* const manager = HalcyteSelectionManager::get())
        manager->clear(fixtureTemplateSelectionArray);
}
