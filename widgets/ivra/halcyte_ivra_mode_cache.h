#pragma once

#include <appengine/parts/ivra_mode_cache.h>

#include <halcyte_objects/ivra/ivra_ids.h>

#include <QtGlobal>

#include <map>
#include <utility>
#include <vector>

class IvraAdjacentFixtures;

// The adjustment geometry of every fixture of the open project: its seams,
// modules and whole-fixture item with their grid places and the flags last
// stored, so that the adjustment tool and the canvas drawing find items and
// their neighbours without opening the database. Read-only towards the
// database; fed by the application object through the IvraModeCache hooks.
// The process-wide instance is made and installed by instance(). GUI thread
// only.
class HalcyteIvraModeCache : public IvraModeCache
{
public:
    struct Seam {
        bool selected = false;
        bool highlighted = false;
        qint32 x = 0;
        qint32 y = 0;
        qint32 id = 0;
        // x + y * (columns + 1) for a vertical seam, x + y * columns for a horizontal one.
        qint32 index = 0;
        bool onPanelEdge = false;
        bool enabled = true;
        bool visible = true;
        bool vertical = false;
    };
    struct Module {
        bool selected = false;
        bool highlighted = false;
        qint32 x = 0;
        qint32 y = 0;
        qint32 id = 0;
        qint32 index = 0;
    };
    struct IvraGeometry {
        std::vector<Seam> seams;
        std::vector<Module> modules;
        Module panel;
        qint32 modulesAcross = 0;
        qint32 modulesDown = 0;
    };

    HalcyteIvraModeCache() = default;
    ~HalcyteIvraModeCache() override;
    Q_DISABLE_COPY(HalcyteIvraModeCache)

    // The process-wide cache, made and installed as the IvraModeCache on
    // first use; cleanup() uninstalls and deletes it.
    static HalcyteIvraModeCache* instance();
    static void cleanup();

    void onProjectOpened() override;
    void onProjectClosed() override;
    void onIvraItemsArrayChange(Archive::ArrayChange<IvraItems> const& change) override;

    // Caches the fixture from its stored items; a fixture already cached
    // keeps its geometry, one without items, seams, fixture or type is left out.
    void addFixture(unsigned int fixtureId);
    // Copies the flags of a changed items object; a new fixture type rebuilds.
    void syncIvraItems(IvraItems const& before, IvraItems const& after);

    static int getFixtureId(int itemId);
    static int getFixtureId(int itemId, Halcyte::IvraModeFlags mode);

    // The cached records, or those of an empty geometry.
    IvraGeometry const& getIvraGeometry(unsigned int fixtureId) const;
    std::vector<Seam> const& getIvraSeams(unsigned int fixtureId) const;
    std::vector<Module> const& getIvraModules(unsigned int fixtureId) const;
    Module const& getIvraPanel(unsigned int fixtureId) const;
    // The cached record of an id, or a default one (a seam enabled and visible).
    Seam const& getSeam(int seamId) const;
    Module const& getModule(int moduleId) const;

    // The id of the item dx columns and dy rows away (of the other
    // orientation with switchOrientation), or -1 outside the grid.
    int getNextItem(int dx, int dy, unsigned int fixtureId, int itemId, Halcyte::IvraModeFlags mode,
                    bool switchOrientation) const;
    int convertIndexToItem(unsigned int fixtureId, int x, int y, bool vertical, Halcyte::IvraModeFlags mode) const;
    // Appends, in stored order, the ids of the seams on one edge.
    void convertEdgeToSeamIds(std::vector<int>& seamIds, unsigned int fixtureId, Halcyte::IvraEdgeFlags edge) const;
    static Halcyte::IvraEdgeFlags convertSeamToEdge(IvraGeometry const& geometry, Seam const& seam);
    // The neighbour's seam continuing an edge seam as (fixture id, seam id);
    // (-1, -1) when there is none.
    std::pair<int, int> getAdjacentSeam(int seamId) const;
    // As above with the adjacency given (null: none).
    std::pair<int, int> getAdjacentSeam(int seamId, IvraAdjacentFixtures const* adjacency) const;

    bool contains(unsigned int fixtureId) const { return m_geometries.count(fixtureId) != 0; }

private:
    std::map<unsigned int, IvraGeometry> m_geometries;
};
