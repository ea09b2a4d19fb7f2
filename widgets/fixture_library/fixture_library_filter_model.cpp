/*
 * Sits between the library's tree model and its view and drops rows the current database does not
 * use while m_hideUnused is set. Changing the flag runs filterAcceptsRow again, which judges a
 * manufacturer by its children and a type by asking the usage tracker through typeRowUsed. Editing
 * is narrowed separately, in flags.
 */
#include "fixture_library_filter_model.h"

#include "fixture_library_keys.h"

#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>
#include <fixture_library/models/library_model_roles.h>

#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

FixtureLibraryFilterModel::FixtureLibraryFilterModel(FixtureLibrary& library, QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_library(library)
{
    setSourceModel(library.model());
}

FixtureLibraryFilterModel::~FixtureLibraryFilterModel() = default;

bool FixtureLibraryFilterModel::setUnusedTypesHidden(bool hidden)
{
    if (hidden == m_hideUnused)
        return false;
    m_hideUnused = hidden;
    invalidateFilter();
    return true;
}

bool FixtureLibraryFilterModel::typeRowUsed(QModelIndex const& sourceIndex) const
{
    FixTemplateKey const key = FixtureLibraryKeys::keyOf(sourceIndex);
    if (Archive::getCurrentDatabase() == 0xFFFFFFFFu)
        return false;
    // An archive exception, a null tracker and a template id of quint32(-1) all count as unused,
    // so such a type disappears while hiding is on.
    try {
        Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::get(Halcyte::fixtureUsageTag));
        return tracker && tracker->getFixtureTemplateId(key) != quint32(-1);
    } catch (Archive::archive_exception const&) {
        return false;
    }
}

bool FixtureLibraryFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    if (!m_hideUnused)
        return true;
    QAbstractItemModel const* const source = sourceModel();
    QModelIndex const index = source->index(sourceRow, 0, sourceParent);
    if (sourceParent.isValid())
        return typeRowUsed(index);
    // A manufacturer stays as soon as one child is used: with three types and only the second
    // used, the loop returns at child 1. One without children is dropped.
    int const children = source->rowCount(index);
    for (int child = 0; child < children; ++child) {
        if (typeRowUsed(source->index(child, 0, index)))
            return true;
    }
    return false;
}

Qt::ItemFlags FixtureLibraryFilterModel::flags(QModelIndex const& index) const
{
    Qt::ItemFlags flags = QSortFilterProxyModel::flags(index);
    if (index.column() != 1)
        return flags;
    if (FixtureLibraryKeys::isSubdevice(index))
        flags &= ~Qt::ItemIsEditable;
    return flags;
}
