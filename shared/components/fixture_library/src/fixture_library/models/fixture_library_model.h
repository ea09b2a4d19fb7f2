#pragma once

#include "all_packs_filter_model.h"

class FixtureLibraryData;
class FixTemplateKey;

// The library as the user works with it: one row per fixture type, the
// entry of the pack that wins it. Views and tools look keys up here. Owned
// with the library's other models; GUI thread only.
class FixtureLibraryModel : public AllPacksFilterModel
{
    Q_OBJECT

public:
    FixtureLibraryModel(FixtureLibraryData const& data, AllFixPacksModel* source);

    // The shown index of the key's winning entry, or of the manufacturer's
    // row for a wildcard key; invalid when none is shown.
    QModelIndex indexForKey(FixTemplateKey const& key, int column) const;

protected:
    bool acceptFixture(FixAndPackKey const& key, FixtureClass fixtureClass) const override;

private:
    FixtureLibraryData const& m_data;
};
