/*
 * Wires the item models into a chain: the tree over all packs sits on the library's data, the
 * library view and each pack's content model filter that tree, and the flat list follows the
 * library view. Pack models are made and dropped by id, while the other models live as long as
 * this object.
 */
#include "fixture_library_models.h"

#include "fixture_pack_content_model.h"

// Members are built in declaration order, which the chain relies on: the tree comes before the
// view that takes its address, and the flat list comes last because its constructor connects to
// the library view.
FixtureLibraryModels::FixtureLibraryModels(
    FixtureLibraryData const& data, FixtureLibraryMultiIndex const& index, FixtureTemplateCache const& cache)
    : m_allFixPacks(cache, index, data)
    , m_library(data, &m_allFixPacks)
    , m_packHeaders(data)
    , m_fixtureList(m_library)
{
}

// Defaulted here because the header only forward-declares FixturePackContentModel, and destroying
// the map's unique_ptrs needs the complete type.
FixtureLibraryModels::~FixtureLibraryModels() = default;

void FixtureLibraryModels::clear()
{
    m_packModels.clear();
}

void FixtureLibraryModels::invalidateAll()
{
    // The flat list gets no call of its own, since it listens to the library view's reset and row
    // signals.
    m_allFixPacks.invalidate();
    m_library.invalidate();
    m_packHeaders.invalidate();
}

void FixtureLibraryModels::initialisePacks(std::vector<FixturePackId> const& ids)
{
    m_packModels.clear();
    for (FixturePackId const& id : ids)
        addPack(id);
}

void FixtureLibraryModels::addPack(FixturePackId const& id)
{
    if (m_packModels.count(id) == 0)
        m_packModels.emplace(id, std::make_unique<FixturePackContentModel>(id, &m_allFixPacks));
}

void FixtureLibraryModels::removePack(FixturePackId const& id)
{
    m_packModels.erase(id);
}

FixturePackContentModel* FixtureLibraryModels::packModel(FixturePackId const& id)
{
    auto const found = m_packModels.find(id);
    return found == m_packModels.end() ? nullptr : found->second.get();
}

FixturePackContentModel const* FixtureLibraryModels::packModel(FixturePackId const& id) const
{
    auto const found = m_packModels.find(id);
    return found == m_packModels.end() ? nullptr : found->second.get();
}

void FixtureLibraryModels::printContents() const
{
    m_allFixPacks.printContents();
}

int FixtureLibraryModels::fixtureRowCount() const
{
    return m_library.rowCount();
}
