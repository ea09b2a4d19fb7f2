#pragma once

#include "all_packs_filter_model.h"

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

// The fixture entries of one loaded pack, winning or not, with the type,
// status and configuration version columns only. One per loaded pack, owned
// with the library's other models; GUI thread only.
class FixturePackContentModel : public AllPacksFilterModel
{
    Q_OBJECT

public:
    FixturePackContentModel(FixturePackId const& id, AllFixPacksModel* source);

    FixturePackId const& packId() const { return m_id; }

protected:
    bool acceptFixture(FixAndPackKey const& key, FixtureClass fixtureClass) const override;
    bool filterAcceptsColumn(int sourceColumn, QModelIndex const& sourceParent) const override;

private:
    FixturePackId m_id;
};
