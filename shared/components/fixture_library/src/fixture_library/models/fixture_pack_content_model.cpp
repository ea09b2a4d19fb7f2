/*
 * Narrows the tree of all packs to the entries of one pack, by comparing pack ids for rows and by
 * a fixed set of three source columns.
 */
#include "fixture_pack_content_model.h"

#include "all_fix_packs_model.h"

#include <fixture_library/fix_and_pack_key.h>

// While the base is being constructed, virtual calls do not reach this class's acceptFixture, so
// the rebuild has to wait until m_id is set.
FixturePackContentModel::FixturePackContentModel(FixturePackId const& id, AllFixPacksModel* source)
    : AllPacksFilterModel(source)
    , m_id(id)
{
    // The base built its visible set before the pack id was known.
    rebuildVisibleManufacturers();
}

bool FixturePackContentModel::acceptFixture(FixAndPackKey const& key, FixtureClass) const
{
    return key.packId == m_id;
}

bool FixturePackContentModel::filterAcceptsColumn(int sourceColumn, QModelIndex const&) const
{
    // These are the source's column numbers; the proxy numbers the remaining columns afresh from
    // 0.
    return sourceColumn == AllFixPacksModel::TypeColumn || sourceColumn == AllFixPacksModel::StatusColumn
        || sourceColumn == AllFixPacksModel::ConfigVersionColumn;
}
