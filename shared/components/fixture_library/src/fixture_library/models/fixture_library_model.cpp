/*
 * Narrows the filtered view to entries whose pack currently wins their key, so a fixture key shows
 * at most once.
 */
#include "fixture_library_model.h"

#include "all_fix_packs_model.h"

#include <fixture_library/fix_and_pack_key.h>
#include <fixture_library/fixture_library_data.h>

FixtureLibraryModel::FixtureLibraryModel(FixtureLibraryData const& data, AllFixPacksModel* source)
    : AllPacksFilterModel(source)
    , m_data(data)
{
    // The base built its visible set before this test could run.
    rebuildVisibleManufacturers();
}

QModelIndex FixtureLibraryModel::indexForKey(FixTemplateKey const& key, int column) const
{
    auto const* source = qobject_cast<AllFixPacksModel const*>(sourceModel());
    if (!source)
        return {};
    for (QModelIndex const& index : source->indexesForKey(key, column)) {
        // Several packs may offer the key, so hidden entries are skipped until one passes the
        // filter; for a wildcard key the manufacturer's row is tested.
        if (filterAcceptsRow(index.row(), index.parent()))
            return mapFromSource(index);
    }
    return {};
}

bool FixtureLibraryModel::acceptFixture(FixAndPackKey const& key, FixtureClass) const
{
    std::optional<FixturePack::Id> const winner = m_data.getWinningPackId(key.key());
    // A key without a winner shows no entry.
    return winner && *winner == key.packId;
}
