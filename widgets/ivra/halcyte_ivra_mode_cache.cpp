/*
 * Keeps, per fixture id, an in-memory copy of the fixture's seams, modules and whole-fixture item,
 * and answers lookups, grid steps and edge matching from it. Opening a project fills the map
 * through addFixture, array changes add, erase or sync entries, and closing the project empties
 * it. Lookups by fixture go through getIvraGeometry, which returns a shared empty geometry for an
 * uncached fixture, so they yield empty lists and zero counts instead of failing. Item ids number
 * the grid column by column, while the index fields number it row by row, so the two must not be
 * mixed.
 */
#include "halcyte_ivra_mode_cache.h"

#include <halcyte_objects/canvas/canvas_properties.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/ivra/ivra_adjacent_fixtures.h>
#include <halcyte_objects/ivra/ivra_items.h>

#include <archive/array_change.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>

#include <algorithm>

namespace {

// Set by instance() and reset by the destructor, so cleanup() needs no reset of its own.
HalcyteIvraModeCache* halcyteIvraModeCacheInstance = nullptr;

// A mode with at least one of these bits set is handled as a seam mode. The functions here test it
// before the Modules flag.
constexpr int ivraCacheSeamBits = 0x3c;

// Built on first use and kept until the program ends, so the references the getters return for an
// uncached fixture stay valid.
HalcyteIvraModeCache::IvraGeometry const& ivraCacheEmptyGeometry()
{
    static HalcyteIvraModeCache::IvraGeometry const empty;
    return empty;
}

// Callers test the result before use, since a fixture or items object may name a template that is
// not found.
Archive::ConstObjectPtr<FixtureTemplate> ivraCacheTemplate(unsigned int templateId)
{
    return Archive::ConstObjectPtr<FixtureTemplate>(
        Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId, Archive::CurrentDatabase));
}

// Fixtures of these two classes are skipped both when a project opens and when items are added
// later, so the two paths agree on what is cached.
bool ivraCacheClassHasGeometry(FixtureClass fixtureClass)
{
    return fixtureClass != FixtureClass::RootNode && fixtureClass != FixtureClass::Subdevice;
}

// Whether two versions of a fixture's list differ. A list an edit did not
// write is still the one the version before it holds (the lists are shared
// until written), so the same list is found equal without comparing items.
template <typename Item>
bool ivraCacheListsDiffer(std::vector<Item> const& a, std::vector<Item> const& b)
{
    return &a != &b && a != b;
}

} // namespace

// Each pointer is reset only if it still refers to this object, so destroying a separately made
// cache leaves the installed one in place.
HalcyteIvraModeCache::~HalcyteIvraModeCache()
{
    if (IvraModeCache::get() == this)
        IvraModeCache::setInstance(nullptr);
    if (halcyteIvraModeCacheInstance == this)
        halcyteIvraModeCacheInstance = nullptr;
}

HalcyteIvraModeCache* HalcyteIvraModeCache::instance()
{
    if (!halcyteIvraModeCacheInstance) {
        // The pointer is stored before the cache is installed, and both refer to the same object
        // from then on. There is no lock, so two threads calling this at once could each make one.
        halcyteIvraModeCacheInstance = new HalcyteIvraModeCache;
        IvraModeCache::setInstance(halcyteIvraModeCacheInstance);
    }
    return halcyteIvraModeCacheInstance;
}

void HalcyteIvraModeCache::cleanup()
{
    // The destructor clears both registered pointers, so a second call deletes null, which does
    // nothing, and a later instance() makes a new cache.
    delete halcyteIvraModeCacheInstance;
}

// Walks every fixture rather than every items object. Fixtures without stored items or seams pass
// the class test but are dropped inside addFixture.
void HalcyteIvraModeCache::onProjectOpened()
{
    Archive::TypedObjectIterator<Fixture> fixtures(
        Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, Archive::CurrentDatabase));
    while (fixtures.next()) {
        Archive::ConstObjectPtr<FixtureTemplate> const type = ivraCacheTemplate(fixtures->templateId());
        if (type && ivraCacheClassHasGeometry(type->fixtureClass()))
            addFixture(fixtures->getObjectId());
    }
}

void HalcyteIvraModeCache::onProjectClosed()
{
    // Needed before another project opens: addFixture leaves a cached id alone, so a fixture with
    // the same id would otherwise keep the old project's geometry.
    m_geometries.clear();
}

// An items object has the same id as its fixture, so its object id serves directly as the map key
// in all three loops.
void HalcyteIvraModeCache::onIvraItemsArrayChange(Archive::ArrayChange<IvraItems> const& change)
{
    for (Archive::ConstObjectPtr<IvraItems> const& added : change.added) {
        Archive::ConstObjectPtr<FixtureTemplate> const type = ivraCacheTemplate(added->templateId());
        if (type && ivraCacheClassHasGeometry(type->fixtureClass()))
            addFixture(added->getObjectId());
    }
    // Erasing an id that was never cached, such as that of a fixture without seams, does nothing.
    for (Archive::ConstObjectPtr<IvraItems> const& removed : change.removed)
        m_geometries.erase(removed->getObjectId());
    for (auto const& [before, after] : change.changed)
        syncIvraItems(*before, *after);
}

void HalcyteIvraModeCache::addFixture(unsigned int fixtureId)
{
    // Makes repeated calls harmless, but also means that a rebuild has to erase the entry first,
    // as syncIvraItems does.
    if (m_geometries.count(fixtureId))
        return;
    Archive::ConstObjectPtr<IvraItems> const items(
        Archive::get(Halcyte::IVRA_ITEMS_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
    if (!items || items->seams().empty())
        return;
    Archive::ConstObjectPtr<Fixture> const fixture(
        Archive::get(Halcyte::FIXTURE_ARRAY_ID, fixtureId, Archive::CurrentDatabase));
    if (!fixture)
        return;
    Archive::ConstObjectPtr<FixtureTemplate> const type = ivraCacheTemplate(fixture->templateId());
    // Only the presence of the canvas properties is tested; no value is read from them.
    if (!type || !Archive::get(Halcyte::canvasPropertiesTag))
        return;

    // Filled locally and put into the map as the last step, so no early return leaves a half-built
    // entry behind.
    IvraGeometry geometry;
    // The grid size comes from the template, not from the stored lists. The id arithmetic and the
    // edge tests below all depend on these two counts.
    geometry.modulesAcross = type->horizontalLdms();
    geometry.modulesDown = type->verticalLdms();
    qint32 const across = geometry.modulesAcross;
    geometry.seams.reserve(items->seams().size());
    for (IvraSeam const& stored : items->seams()) {
        Seam seam;
        seam.selected = stored.selected;
        seam.highlighted = stored.highlighted;
        seam.x = stored.x;
        seam.y = stored.y;
        seam.id = stored.id;
        seam.onPanelEdge = stored.edge;
        seam.visible = stored.visible;
        seam.vertical = stored.vertical;
        // A fixture new to the cache starts fully adjustable; the saturated
        // seams are worked out again whenever the mode is entered.
        seam.enabled = true;
        // Row by row, with one more vertical seam than modules in a row. With 4 modules across,
        // the place x = 2, y = 1 gives 2 + 1 * 5 = 7 for a vertical seam and 2 + 1 * 4 = 6 for a
        // horizontal one. Both orientations count from 0, so an index is unique only together with
        // the orientation.
        seam.index = stored.vertical ? stored.x + stored.y * (across + 1) : stored.x + stored.y * across;
        geometry.seams.push_back(seam);
    }
    geometry.modules.reserve(items->modules().size());
    for (IvraModule const& stored : items->modules()) {
        Module module;
        module.selected = stored.selected;
        module.highlighted = stored.highlighted;
        module.x = stored.x;
        module.y = stored.y;
        module.id = stored.id;
        module.index = stored.x + stored.y * across;
        geometry.modules.push_back(module);
    }
    // The whole-fixture item has no place in the grid, so its x, y and index stay 0.
    geometry.panel.id = items->panel().id;
    geometry.panel.selected = items->panel().selected;
    geometry.panel.highlighted = items->panel().highlighted;
    m_geometries.emplace(fixtureId, std::move(geometry));
}

// Updates flags in place and leaves ids, places and grid size as addFixture set them. Only a
// changed template leads to a rebuild, because the template decides the grid size.
void HalcyteIvraModeCache::syncIvraItems(IvraItems const& before, IvraItems const& after)
{
    unsigned int const fixtureId = after.getObjectId();
    if (before.templateId() != after.templateId()) {
        // The erase must come first, since addFixture returns at once for a cached id. If
        // addFixture then finds no usable items, the fixture stays uncached.
        m_geometries.erase(fixtureId);
        addFixture(fixtureId);
        return;
    }
    auto const found = m_geometries.find(fixtureId);
    // A changed items object does not bring an uncached fixture into the cache.
    if (found == m_geometries.end())
        return;
    IvraGeometry& geometry = found->second;
    if (ivraCacheListsDiffer(before.seams(), after.seams())) {
        // Records are matched by position, which relies on the cached list having been built in
        // stored order. The smaller size keeps the loop inside both lists; the cached list is
        // neither grown nor shortened.
        std::size_t const count = std::min(geometry.seams.size(), after.seams().size());
        for (std::size_t i = 0; i < count; ++i) {
            IvraSeam const& stored = after.seams()[i];
            Seam& seam = geometry.seams[i];
            seam.selected = stored.selected;
            seam.highlighted = stored.highlighted;
            // Unlike addFixture, which starts each seam enabled, a sync takes over the stored
            // enabled flag.
            seam.enabled = stored.enabled;
            seam.visible = stored.visible;
        }
    }
    if (ivraCacheListsDiffer(before.modules(), after.modules())) {
        std::size_t const count = std::min(geometry.modules.size(), after.modules().size());
        for (std::size_t i = 0; i < count; ++i) {
            geometry.modules[i].selected = after.modules()[i].selected;
            geometry.modules[i].highlighted = after.modules()[i].highlighted;
        }
    }
    if (before.panel() != after.panel()) {
        geometry.panel.selected = after.panel().selected;
        geometry.panel.highlighted = after.panel().highlighted;
    }
}

int HalcyteIvraModeCache::getFixtureId(int itemId)
{
    return getFixtureId(itemId, Halcyte::getIvraMode(itemId));
}

int HalcyteIvraModeCache::getFixtureId(int itemId, Halcyte::IvraModeFlags mode)
{
    // Integer division drops the seam's place within its fixture: 3 * ivraSeamIdsPerFixture plus
    // any smaller offset gives fixture 3. Module ids need their base taken off first, and a
    // whole-fixture id is just base plus fixture id.
    if (int(mode) & ivraCacheSeamBits)
        return itemId / Halcyte::ivraSeamIdsPerFixture;
    if (mode.testFlag(Halcyte::IvraModes::Modules))
        return (itemId - Halcyte::ivraModuleIdBase) / Halcyte::ivraModuleIdsPerFixture;
    return itemId - Halcyte::ivraPanelIdBase;
}

HalcyteIvraModeCache::IvraGeometry const& HalcyteIvraModeCache::getIvraGeometry(unsigned int fixtureId) const
{
    // The reference points into the map. Adding other fixtures does not disturb it, but erasing
    // this fixture or closing the project ends its life.
    auto const found = m_geometries.find(fixtureId);
    return found == m_geometries.end() ? ivraCacheEmptyGeometry() : found->second;
}

std::vector<HalcyteIvraModeCache::Seam> const& HalcyteIvraModeCache::getIvraSeams(unsigned int fixtureId) const
{
    return getIvraGeometry(fixtureId).seams;
}

std::vector<HalcyteIvraModeCache::Module> const& HalcyteIvraModeCache::getIvraModules(unsigned int fixtureId) const
{
    return getIvraGeometry(fixtureId).modules;
}

HalcyteIvraModeCache::Module const& HalcyteIvraModeCache::getIvraPanel(unsigned int fixtureId) const
{
    return getIvraGeometry(fixtureId).panel;
}

HalcyteIvraModeCache::Seam const& HalcyteIvraModeCache::getSeam(int seamId) const
{
    static Seam const fallback;
    // Without this test a small negative id would divide to 0 and search fixture 0.
    if (seamId < 0)
        return fallback;
    // The fixture is worked out from the id, then its seams are searched one by one, so the cost
    // grows with the seam count of that one fixture.
    for (Seam const& seam : getIvraSeams(unsigned(seamId / Halcyte::ivraSeamIdsPerFixture)))
        if (seam.id == seamId)
            return seam;
    return fallback;
}

HalcyteIvraModeCache::Module const& HalcyteIvraModeCache::getModule(int moduleId) const
{
    static Module const fallback;
    // An id below the module base would give a negative offset, which must not reach the division
    // and the unsigned conversion.
    if (moduleId < Halcyte::ivraModuleIdBase)
        return fallback;
    for (Module const& module :
         getIvraModules(unsigned((moduleId - Halcyte::ivraModuleIdBase) / Halcyte::ivraModuleIdsPerFixture)))
        if (module.id == moduleId)
            return module;
    return fallback;
}

// Turns the id into a column and row, adds the step, checks the result against the grid and turns
// it back into an id.
int HalcyteIvraModeCache::getNextItem(int dx, int dy, unsigned int fixtureId, int itemId, Halcyte::IvraModeFlags mode,
                                      bool switchOrientation) const
{
    IvraGeometry const& geometry = getIvraGeometry(fixtureId);
    int const across = geometry.modulesAcross;
    int const down = geometry.modulesDown;
    // A fixture without geometry has no neighbours (and nothing to divide by).
    bool const hasGrid = across >= 1 && down >= 1;
    int const seamBase = Halcyte::ivraSeamBase(fixtureId);
    // Both limits are inclusive, so callers pass the last valid column and row, not the counts.
    auto const inside = [](int column, int row, int lastColumn, int lastRow) {
        return column >= 0 && row >= 0 && column <= lastColumn && row <= lastRow;
    };
    if (int(mode) & ivraCacheSeamBits) {
        if (!hasGrid)
            return -1;
        // Seam ids count the vertical seams first, column by column, then the horizontal ones.
        // With 4 across and 3 down, offsets 0 to 14 are vertical (5 columns of 3) and 15 to 30
        // horizontal (4 columns of 4). Vertical offset 7 is column 2, row 1; one step right gives
        // column 3, hence 3 * 3 + 1 = 10.
        int const n = itemId - seamBase;
        int column = 0;
        int row = 0;
        if (getSeam(itemId).vertical) {
            column = dx + n / down;
            row = dy + n % down;
        } else {
            // Removes the vertical block first. In the same 4 by 3 grid, horizontal offset 20
            // becomes 5, which is column 1, row 1.
            int const m = n - (across + 1) * down;
            column = dx + m / (down + 1);
            row = dy + m % (down + 1);
        }
        // The limits and the id formula follow the orientation of the result, not of the start.
        // Switching horizontal offset 20 without a step keeps column 1, row 1 and gives vertical
        // offset 3 * 1 + 1 = 4.
        bool const resultVertical = getSeam(itemId).vertical != switchOrientation;
        if (resultVertical)
            return inside(column, row, across, down - 1) ? seamBase + down * column + row : -1;
        return inside(column, row, across - 1, down) ? seamBase + (across + 1) * down + (down + 1) * column + row : -1;
    }
    if (mode.testFlag(Halcyte::IvraModes::Modules)) {
        if (!hasGrid)
            return -1;
        // Modules form a single block of across columns with down entries each, so no orientation
        // is involved.
        int const moduleBase = Halcyte::ivraModuleBase(fixtureId);
        int const m = itemId - moduleBase;
        int const column = dx + m / down;
        int const row = dy + m % down;
        return inside(column, row, across - 1, down - 1) ? moduleBase + down * column + row : -1;
    }
    // Outside the seam and module modes the step and the item id are ignored; the result only
    // tells whether the fixture has a grid.
    return hasGrid ? 0 : -1;
}

int HalcyteIvraModeCache::convertIndexToItem(unsigned int fixtureId, int x, int y, bool vertical,
                                             Halcyte::IvraModeFlags mode) const
{
    IvraGeometry const& geometry = getIvraGeometry(fixtureId);
    int const across = geometry.modulesAcross;
    int const down = geometry.modulesDown;
    bool const module = mode.testFlag(Halcyte::IvraModes::Modules);
    // The same column-by-column numbering as in getNextItem, but without a range check, so x and y
    // must already lie in the grid. With 4 across and 3 down, x = 2, y = 1 gives 7 for a vertical
    // seam or a module and 15 + 4 * 2 + 1 = 24 for a horizontal seam.
    int const n = module || vertical ? down * x + y : (across + 1) * down + (down + 1) * x + y;
    if (int(mode) & ivraCacheSeamBits)
        return Halcyte::ivraSeamBase(fixtureId) + n;
    if (module)
        return Halcyte::ivraModuleBase(fixtureId) + n;
    // With neither a seam bit nor Modules set, the bare offset is returned without a fixture base.
    return n;
}

void HalcyteIvraModeCache::convertEdgeToSeamIds(std::vector<int>& seamIds, unsigned int fixtureId,
                                               Halcyte::IvraEdgeFlags edge) const
{
    IvraGeometry const& geometry = getIvraGeometry(fixtureId);
    int const e = int(edge);
    // The edge is compared as a whole value, not bit by bit, so a call handles one edge.
    bool const verticalEdge = e == int(Halcyte::IvraEdges::FirstColumnLine) || e == int(Halcyte::IvraEdges::LastColumnLine);
    // Stays 0 for the first column and first row lines; the last lines lie at the module count, as
    // there is one more line than modules.
    int reference = 0;
    if (e == int(Halcyte::IvraEdges::LastColumnLine))
        reference = geometry.modulesAcross;
    else if (e == int(Halcyte::IvraEdges::LastRowLine))
        reference = geometry.modulesDown;
    for (Seam const& seam : geometry.seams) {
        if (seam.vertical != verticalEdge)
            continue;
        // Column lines are told apart by x and row lines by y. The ids are appended, so what the
        // caller already has in the vector is kept.
        if ((verticalEdge ? seam.x : seam.y) == reference)
            seamIds.push_back(seam.id);
    }
}

// Only the coordinate across the seam's direction counts. With 4 modules across, a vertical seam
// at x = 0 or x = 4 lies on an edge whatever its y, and x = 1 to 3 is interior.
Halcyte::IvraEdgeFlags HalcyteIvraModeCache::convertSeamToEdge(IvraGeometry const& geometry, Seam const& seam)
{
    if (seam.vertical) {
        if (seam.x == 0)
            return Halcyte::IvraEdges::FirstColumnLine;
        if (seam.x == geometry.modulesAcross)
            return Halcyte::IvraEdges::LastColumnLine;
        return Halcyte::IvraEdges::Interior;
    }
    if (seam.y == 0)
        return Halcyte::IvraEdges::FirstRowLine;
    if (seam.y == geometry.modulesDown)
        return Halcyte::IvraEdges::LastRowLine;
    return Halcyte::IvraEdges::Interior;
}

std::pair<int, int> HalcyteIvraModeCache::getAdjacentSeam(int seamId) const
{
    Archive::ConstObjectPtr<IvraAdjacentFixtures> const adjacency(Archive::get(Halcyte::ivraAdjacentFixturesTag));
    // The local pointer holds the adjacency object for the length of the call. With no such object
    // the other overload returns (-1, -1).
    return getAdjacentSeam(seamId, adjacency.get());
}

std::pair<int, int> HalcyteIvraModeCache::getAdjacentSeam(int seamId, IvraAdjacentFixtures const* adjacency) const
{
    std::pair<int, int> const none(-1, -1);
    if (seamId < 0 || !adjacency)
        return none;
    unsigned int const fixtureId = unsigned(seamId / Halcyte::ivraSeamIdsPerFixture);
    IvraGeometry const& geometry = getIvraGeometry(fixtureId);
    // Searched here rather than through getSeam, because its default record could not be told from
    // a real seam at place 0, 0.
    auto const own = std::find_if(geometry.seams.begin(), geometry.seams.end(),
                                  [seamId](Seam const& seam) { return seam.id == seamId; });
    if (own == geometry.seams.end())
        return none;
    int const edge = int(convertSeamToEdge(geometry, *own));
    int wantedX = own->x;
    int wantedY = own->y;
    // Moves the place to the opposite edge and keeps the other coordinate. With 4 modules across,
    // a vertical seam at x = 4, y = 1 is looked for at x = 0, y = 1 in the neighbour. The counts
    // used are those of the seam's own fixture.
    switch (Halcyte::IvraEdges(edge)) {
    case Halcyte::IvraEdges::FirstRowLine:
        wantedY = geometry.modulesDown;
        break;
    case Halcyte::IvraEdges::LastRowLine:
        wantedY = 0;
        break;
    case Halcyte::IvraEdges::FirstColumnLine:
        wantedX = geometry.modulesAcross;
        break;
    case Halcyte::IvraEdges::LastColumnLine:
        wantedX = 0;
        break;
    default:
        // An interior seam has no continuation in another fixture.
        return none;
    }
    for (IvraAdjacency const& neighbour : adjacency->getAdjacentFixtures(fixtureId)) {
        // The recorded edge is the one on this fixture's side, so it is compared with the seam's
        // own edge, not with the opposite one.
        if (neighbour.edge != edge)
            continue;
        // An uncached neighbour yields an empty list and is passed over. The first match in
        // adjacency order is returned.
        for (Seam const& seam : getIvraSeams(neighbour.fixture))
            if (seam.x == wantedX && seam.y == wantedY && seam.vertical == own->vertical)
                return {int(neighbour.fixture), seam.id};
    }
    return none;
}
