/*
 * Filters the tree from the bottom up. rebuildVisibleManufacturers() puts the source's entries to
 * acceptFixture() and records the manufacturers with at least one accepted entry;
 * filterAcceptsRow() then answers for manufacturers from that set and for entries by asking again.
 * The set is a cache, so when the outcome of acceptFixture() changes without a signal from the
 * source, the rebuild has to be called by hand.
 */
#include "all_packs_filter_model.h"

#include "all_fix_packs_model.h"
#include "library_model_roles.h"

#include <fixture_library/fix_and_pack_key.h>

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <gorvik_core/natural_ordering.h>

AllPacksFilterModel::AllPacksFilterModel(AllFixPacksModel* source)
{
    setDynamicSortFilter(true);
    setSourceModel(source);
    // Connected after setSourceModel(), so on a reset the base class's own handlers run first and
    // this one then filters again with a fresh set.
    connect(source, &QAbstractItemModel::modelReset, this, &AllPacksFilterModel::rebuildVisibleManufacturers);
    connect(source, &QAbstractItemModel::rowsInserted, this, &AllPacksFilterModel::rebuildVisibleManufacturers);
    connect(source, &QAbstractItemModel::rowsRemoved, this, &AllPacksFilterModel::rebuildVisibleManufacturers);
    // The set is still empty here, so every manufacturer is hidden until a first rebuild. That
    // keeps this sort from reaching acceptFixture(), which is pure virtual while this constructor
    // runs.
    sort(0, Qt::AscendingOrder);
}

void AllPacksFilterModel::rebuildVisibleManufacturers()
{
    beginResetModel();
    m_visibleManufacturers.clear();
    QAbstractItemModel const* source = sourceModel();
    // Walks the source and not this proxy, whose rows are already filtered by the old set.
    for (int row = 0; row < source->rowCount(); ++row) {
        QModelIndex const manufacturer = source->index(row, 0);
        for (int entry = 0; entry < source->rowCount(manufacturer); ++entry) {
            QModelIndex const entryIndex = source->index(entry, 0, manufacturer);
            if (isFixtureVisible(entryIndex)) {
                m_visibleManufacturers.insert(
                    entryIndex.data(LibraryModelRoles::keyRole).value<FixTemplateKey>().manufacturerId);
                break;
            }
        }
    }
    // Drops the old filter results while the reset is still open, so views read again only once
    // the new set applies.
    invalidateFilter();
    endResetModel();
}

bool AllPacksFilterModel::isFixtureVisible(QModelIndex const& sourceIndex) const
{
    QVariant const keyValue = sourceIndex.data(LibraryModelRoles::keyRole);
    QVariant const packValue = sourceIndex.data(LibraryModelRoles::packIdRole);
    QVariant const classValue = sourceIndex.data(LibraryModelRoles::fixtureClassRole);
    FixTemplateKey const key
        = keyValue.canConvert<FixTemplateKey>() ? keyValue.value<FixTemplateKey>() : FixTemplateKey(0xFFFF, 0xFF, 0xFF);
    FixturePackId const pack = packValue.canConvert<FixturePackId>() ? packValue.value<FixturePackId>() : FixturePackId();
    FixtureClass const fixtureClass
        = classValue.canConvert<FixtureClass>() ? classValue.value<FixtureClass>() : FixtureClass(0);
    return acceptFixture(FixAndPackKey(key, pack), fixtureClass);
}

bool AllPacksFilterModel::isManufacturerVisible(unsigned short id) const
{
    return m_visibleManufacturers.count(id) != 0;
}

bool AllPacksFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    // Column 0 will do, since the source gives the same key, pack and class in every column.
    QModelIndex const index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (sourceParent.isValid())
        return isFixtureVisible(index);
    QVariant const keyValue = index.data(LibraryModelRoles::keyRole);
    return keyValue.canConvert<FixTemplateKey>()
        && isManufacturerVisible(keyValue.value<FixTemplateKey>().manufacturerId);
}

bool AllPacksFilterModel::lessThan(QModelIndex const& left, QModelIndex const& right) const
{
    // Natural order compares digit runs as numbers, so "Panel 2" comes before "Panel 10".
    return Gorvik::naturalOrderingCaseInsensitive(
               left.data(sortRole()).toString(), right.data(sortRole()).toString())
        < 0;
}
