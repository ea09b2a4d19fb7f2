#pragma once

#include "all_fix_packs_model.h"
#include "fixture_library_model.h"
#include "fixture_list_model.h"
#include "fixture_pack_headers_model.h"

#include <fixture_library/fixture_library_models_base.h>

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

#include <QObject>

#include <map>
#include <memory>
#include <vector>

class FixturePackContentModel;

// The item models over the fixture library: the tree of every pack's
// entries, the library view of the winning entries, the pack headers, one
// content model per loaded pack and the flat list of winning templates. Owned by the fixture library, which
// resets them when a change begins and when it ends; they read the
// library's data and keep none of it. GUI thread only.
class FixtureLibraryModels : public QObject, public FixtureLibraryModelsBase
{
    Q_OBJECT

public:
    FixtureLibraryModels(FixtureLibraryData const& data, FixtureLibraryMultiIndex const& index,
        FixtureTemplateCache const& cache);
    ~FixtureLibraryModels() override;

    // Destroys every per-pack model.
    void clear() override;
    void invalidateAll() override;
    // Replaces the per-pack models by one per id.
    void initialisePacks(std::vector<FixturePackId> const& ids) override;
    // A pack that has a model keeps it, so views on it stay valid.
    void addPack(FixturePackId const& id) override;
    void removePack(FixturePackId const& id) override;
    // Null when the pack has no model.
    FixturePackContentModel* packModel(FixturePackId const& id);
    FixturePackContentModel const* packModel(FixturePackId const& id) const;
    void printContents() const;
    int fixtureRowCount() const override;

    AllFixPacksModel& allFixPacksModel() { return m_allFixPacks; }
    FixtureLibraryModel& libraryModel() { return m_library; }
    FixtureLibraryModel const& libraryModel() const { return m_library; }
    FixturePackHeadersModel& packHeadersModel() { return m_packHeaders; }
    FixturePackHeadersModel const& packHeadersModel() const { return m_packHeaders; }
    FixtureListModel& fixtureListModel() { return m_fixtureList; }
    FixtureListModel const& fixtureListModel() const { return m_fixtureList; }

private:
    AllFixPacksModel m_allFixPacks;
    FixtureLibraryModel m_library;
    FixturePackHeadersModel m_packHeaders;
    std::map<FixturePackId, std::unique_ptr<FixturePackContentModel>> m_packModels;
    FixtureListModel m_fixtureList;
};
