/*
 * Holds the selected ids of each object kind and keeps selected fixtures, selected panels and the
 * node addresses that link them in step. The select methods for fixtures, panels, groups and
 * presets open a Hold, change the base class's sets, carry the change to the coupled kind where
 * there is one, and finish in setSelectedArrayId, which picks the property pages to show.
 * Selecting fixtures drops the groups, and selecting groups clears fixtures and panels. The array
 * change handlers mend the links when stored objects move, come or go, and onProjectClosed empties
 * everything.
 */
#include "halcyte_selection_manager.h"

#include "parts/property_widget_list.h"

#include <commands/operations/fixture_template_operations.h>

#include <appengine/topology/panel_topology.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

#include <archive/object_access.h>
#include <archive/object_tag.h>

#include <os/debug.h>

#include <optional>

namespace {

// A selection kind is the archive array id of its objects, which is why selectObject can switch on
// a tag's array id directly.
constexpr unsigned int selectionTemplateKind = Halcyte::FIXTURE_TEMPLATE_ARRAY_ID;
constexpr unsigned int selectionFixtureKind = Halcyte::FIXTURE_ARRAY_ID;
constexpr unsigned int selectionGroupKind = Halcyte::GROUP_ARRAY_ID;
constexpr unsigned int selectionPresetKind = Halcyte::PRESET_ARRAY_ID;
constexpr unsigned int selectionPanelKind = Halcyte::PANEL_ARRAY_ID;
constexpr unsigned int selectionVideoInputKind = Halcyte::VIDEO_INPUT_ARRAY_ID;
constexpr unsigned int selectionLayerKind = Halcyte::LAYER_ARRAY_ID;

// These sizes are given to the base class and to the bitvectors built below, so both must use the
// same constants. A capacity of 2200 takes the ids 0 to 2199.
constexpr unsigned int selectionFixtureCapacity = 2200;
constexpr unsigned int selectionGroupCapacity = 200;
constexpr unsigned int selectionPanelCapacity = 2048;

// Owned by initialise and cleanup; null before the first and after the second, so get() can return
// null.
HalcyteSelectionManager* selectionManagerInstance = nullptr;

Archive::ConstObjectPtr<Fixture> selectionFixture(unsigned int id)
{
    return Archive::ConstObjectPtr<Fixture>(Archive::get(Halcyte::FIXTURE_ARRAY_ID, id, Archive::CurrentDatabase));
}

Archive::ConstObjectPtr<Panel> selectionPanel(unsigned int id)
{
    return Archive::ConstObjectPtr<Panel>(Archive::get(Halcyte::PANEL_ARRAY_ID, id, Archive::CurrentDatabase));
}

// The fixture placed at the address, 0xFFFFFFFF when none (or no project).
unsigned int selectionFixtureAt(NodeAddress const& address)
{
    Archive::ConstObjectPtr<FixtureUsageTracker> const tracker(Archive::get(Halcyte::fixtureUsageTag));
    return tracker ? tracker->fixtureIdForNodeAddress(address) : HalcyteSelectionManager::noId;
}

} // namespace

// Defers the base's emission to the end of a request.
class HalcyteSelectionManager::Hold
{
public:
    // Holds nest: selectFixture opens one and may call clear, which opens another. The destructor
    // ends the hold on early returns too.
    explicit Hold(SelectionManager& manager)
        : m_manager(manager)
    {
        m_manager.lock();
    }
    ~Hold() { m_manager.unlock(); }
    // A copy would unlock a second time for a single lock.
    Hold(Hold const&) = delete;
    Hold& operator=(Hold const&) = delete;

private:
    SelectionManager& m_manager;
};

HalcyteSelectionManager* HalcyteSelectionManager::get()
{
    return selectionManagerInstance;
}

void HalcyteSelectionManager::initialise(PropertyWidgetList& propertyWidgets, PanelTopology& panelTopology)
{
    // The selector must let go of the old manager before it is deleted, and gets the new one only
    // when that is fully built.
    VideoInputSelector::install(nullptr);
    delete selectionManagerInstance;
    selectionManagerInstance = new HalcyteSelectionManager(propertyWidgets, panelTopology);
    VideoInputSelector::install(selectionManagerInstance);
}

void HalcyteSelectionManager::cleanup()
{
    VideoInputSelector::install(nullptr);
    delete selectionManagerInstance;
    selectionManagerInstance = nullptr;
}

HalcyteSelectionManager::HalcyteSelectionManager(PropertyWidgetList& propertyWidgets, PanelTopology& panelTopology)
    : SelectionManager({{selectionTemplateKind, 128},
                        {selectionFixtureKind, selectionFixtureCapacity},
                        {selectionGroupKind, selectionGroupCapacity},
                        {selectionPanelKind, selectionPanelCapacity},
                        {selectionPresetKind, 129},
                        {selectionLayerKind, 999},
                        {selectionVideoInputKind, 20}},
                       nullptr)
    , m_propertyWidgets(propertyWidgets)
    , m_panelTopology(panelTopology)
{
}

// Keeps get() from returning a dangling pointer however the manager is destroyed.
HalcyteSelectionManager::~HalcyteSelectionManager()
{
    if (selectionManagerInstance == this)
        selectionManagerInstance = nullptr;
}

// Applies one address to the address set and carries it over to the other kind. sourceKind names
// the kind the caller has already changed: a fixture source updates the panels, a panel source the
// fixtures. Another source kind changes the address set alone. If both Select and Deselect are
// given, Select wins.
void HalcyteSelectionManager::selectNodeAddress(NodeAddress const& address, Flags flags, unsigned int sourceKind)
{
    if (flags & ClearFirst) {
        m_selectedNodeAddresses.clear();
        if (sourceKind == selectionFixtureKind)
            SelectionManager::clear(selectionPanelKind);
        else if (sourceKind == selectionPanelKind)
            SelectionManager::clear(selectionFixtureKind);
    }
    // A bare ClearFirst is finished at this point. Address 0 is kept out of the set, since objects
    // that have it would otherwise be linked as if they shared one place.
    if (flags == Flags(ClearFirst) || address == 0)
        return;
    Flags coupled;
    if (flags & Select) {
        m_selectedNodeAddresses.insert(address);
        if (sourceKind == selectionPanelKind) {
            SelectionManager::select(selectionFixtureKind, selectionFixtureAt(address), Select);
            return;
        }
        // Only the plain flag goes on to the other kind, as ClearFirst has already been carried
        // out above.
        coupled = Select;
    } else if (flags & Deselect) {
        m_selectedNodeAddresses.erase(address);
        if (sourceKind == selectionPanelKind) {
            SelectionManager::select(selectionFixtureKind, selectionFixtureAt(address), Deselect);
            return;
        }
        coupled = Deselect;
    } else {
        return;
    }
    if (sourceKind == selectionFixtureKind)
        SelectionManager::select(selectionPanelKind, m_panelTopology.panelForNodeAddress(address), coupled);
}

void HalcyteSelectionManager::dropGroups()
{
    SelectionManager::clear(selectionGroupKind);
    // Must happen before the caller makes fixtures the active kind. Otherwise m_selectedArrayId
    // would be overwritten and the request to close the group pages would not be sent.
    if (m_selectedArrayId == selectionGroupKind)
        setSelectedArrayId(selectionGroupKind, ClearFirst);
}

void HalcyteSelectionManager::selectFixture(unsigned int id, Flags flags)
{
    Hold hold(*this);
    dropGroups();
    Archive::ConstObjectPtr<Fixture> const fixture = selectionFixture(id);
    SelectionManager::select(selectionFixtureKind, id, flags);
    if (fixture)
        selectNodeAddress(fixture->address(), flags, selectionFixtureKind);
    // With noId as the id, isSelected answers for the kind as a whole. Once the last fixture is
    // gone, the panels and addresses go as well, including panels that had been selected without a
    // fixture.
    if ((flags & Deselect) && !isSelected(selectionFixtureKind, noId))
        clear(selectionPanelKind);
    // Comes last, because it reads the sets and the addresses as they now stand to choose the
    // pages.
    setSelectedArrayId(selectionFixtureKind, flags);
}

void HalcyteSelectionManager::selectFixtures(bitvector const& ids, Flags flags)
{
    // An empty set with ClearFirst still goes through, as that is how a caller empties the
    // selection.
    if (ids.none() && !(flags & ClearFirst))
        return;
    Hold hold(*this);
    dropGroups();
    SelectionManager::select(selectionFixtureKind, ids, flags);
    selectNodeAddressesForFixtures(ids, flags);
    if ((flags & Deselect) && !isSelected(selectionFixtureKind, noId))
        clear(selectionPanelKind);
    // Rebuilt from the whole address set and not from `ids`, so the panels of fixtures selected
    // earlier stay selected. The addresses must therefore be updated first.
    selectPanelsForNodeAddresses();
    setSelectedArrayId(selectionFixtureKind, flags);
}

// The mirror image of selectFixture, with the panel as the source, except that the group selection
// is left as it is.
void HalcyteSelectionManager::selectPanel(unsigned int id, Flags flags)
{
    Hold hold(*this);
    SelectionManager::select(selectionPanelKind, id, flags);
    if (Archive::ConstObjectPtr<Panel> const panel = selectionPanel(id))
        selectNodeAddress(panel->address(), flags, selectionPanelKind);
    if ((flags & Deselect) && !isSelected(selectionPanelKind, noId))
        clear(selectionFixtureKind);
    setSelectedArrayId(selectionPanelKind, flags);
}

void HalcyteSelectionManager::selectPanels(bitvector const& ids, Flags flags)
{
    if (ids.none() && !(flags & ClearFirst))
        return;
    Hold hold(*this);
    SelectionManager::select(selectionPanelKind, ids, flags);
    selectNodeAddressesForPanels(ids, flags);
    // When a Deselect leaves no panel, clear empties the fixtures and the addresses; in the other
    // cases the fixtures are rebuilt from the remaining addresses.
    if (!(flags & Deselect) || isSelected(selectionPanelKind, noId))
        selectFixturesForNodeAddresses();
    else
        clear(selectionFixtureKind);
    setSelectedArrayId(selectionPanelKind, flags);
}

// Changes the address set only. Its callers go through a whole batch of ids, and the coupled kind
// is rebuilt once afterwards.
void HalcyteSelectionManager::insertOrRemoveAddress(NodeAddress const& address, Flags flags)
{
    if (address == 0)
        return;
    if (flags & Select)
        m_selectedNodeAddresses.insert(address);
    else if (flags & Deselect)
        m_selectedNodeAddresses.erase(address);
}

void HalcyteSelectionManager::selectNodeAddressesForFixtures(bitvector const& ids, Flags flags)
{
    // Done once before the loop; inside it, each id would wipe the address of the one before.
    if (flags & ClearFirst)
        m_selectedNodeAddresses.clear();
    if (flags == Flags(ClearFirst))
        return;
    for (std::size_t id : make_bitvector_range(ids)) {
        if (Archive::ConstObjectPtr<Fixture> const fixture = selectionFixture(static_cast<unsigned int>(id)))
            insertOrRemoveAddress(fixture->address(), flags);
    }
}

void HalcyteSelectionManager::selectNodeAddressesForPanels(bitvector const& ids, Flags flags)
{
    if (flags & ClearFirst)
        m_selectedNodeAddresses.clear();
    if (flags == Flags(ClearFirst))
        return;
    for (std::size_t id : make_bitvector_range(ids)) {
        if (Archive::ConstObjectPtr<Panel> const panel = selectionPanel(static_cast<unsigned int>(id)))
            insertOrRemoveAddress(panel->address(), flags);
    }
}

void HalcyteSelectionManager::selectPanelsForNodeAddresses()
{
    bitvector panels(selectionPanelCapacity);
    for (NodeAddress const& address : m_selectedNodeAddresses) {
        unsigned int const panelId = m_panelTopology.panelForNodeAddress(address);
        // An address without a panel is passed over. The assertion is part of the condition, so an
        // id beyond the capacity is left out and not written past the end of the bitvector.
        if (panelId != noId && G_LOGIC_ASSERT(panelId < panels.size()))
            panels.set(panelId);
    }
    SelectionManager::select(selectionPanelKind, panels, ClearAndSelect);
}

void HalcyteSelectionManager::selectFixturesForNodeAddresses()
{
    bitvector fixtures(selectionFixtureCapacity);
    for (NodeAddress const& address : m_selectedNodeAddresses) {
        unsigned int const fixtureId = selectionFixtureAt(address);
        // A selected address may have a panel but no fixture; it stays in the address set and adds
        // nothing here.
        if (fixtureId != noId && G_LOGIC_ASSERT(fixtureId < fixtures.size()))
            fixtures.set(fixtureId);
    }
    SelectionManager::select(selectionFixtureKind, fixtures, ClearAndSelect);
}

void HalcyteSelectionManager::selectGroup(unsigned int id, Flags flags)
{
    Hold hold(*this);
    // Empties the panels and addresses along with the fixtures, even when the flags only deselect
    // a group.
    clear(selectionFixtureKind);
    SelectionManager::select(selectionGroupKind, id, flags);
    setSelectedArrayId(selectionGroupKind, flags);
}

void HalcyteSelectionManager::selectGroups(bitvector const& ids, Flags flags)
{
    if (ids.none() && !(flags & ClearFirst))
        return;
    Hold hold(*this);
    clear(selectionFixtureKind);
    SelectionManager::select(selectionGroupKind, ids, flags);
    setSelectedArrayId(selectionGroupKind, flags);
}

// Touches the group set alone: unlike selectGroup with Deselect, it leaves the fixtures, the
// panels and the active kind as they are.
void HalcyteSelectionManager::deselectGroup(unsigned int id)
{
    Hold hold(*this);
    SelectionManager::select(selectionGroupKind, id, Deselect);
}

void HalcyteSelectionManager::deselectGroups(bitvector const& ids)
{
    if (ids.none())
        return;
    Hold hold(*this);
    SelectionManager::select(selectionGroupKind, ids, Deselect);
}

void HalcyteSelectionManager::selectGroupsForFixtures()
{
    bitvector groups(selectionGroupCapacity);
    for (std::size_t id : make_bitvector_range(getSelection(selectionFixtureKind))) {
        Archive::ConstObjectPtr<Fixture> const fixture = selectionFixture(static_cast<unsigned int>(id));
        if (fixture && fixture->groupId() != noId && G_LOGIC_ASSERT(fixture->groupId() < groups.size()))
            groups.set(fixture->groupId());
    }
    // Goes to the base directly, because selectGroups would clear the very fixtures the groups
    // were derived from. Selected fixtures in groups 4, 4 and 7 give the groups 4 and 7; fixtures
    // without a group add nothing.
    SelectionManager::select(selectionGroupKind, groups, ClearAndSelect);
}

// Presets aren't coupled to another kind, so no other selection is cleared; only the active kind
// and its pages change.
void HalcyteSelectionManager::selectPreset(unsigned int id, Flags flags)
{
    Hold hold(*this);
    SelectionManager::select(selectionPresetKind, id, flags);
    setSelectedArrayId(selectionPresetKind, flags);
}

void HalcyteSelectionManager::selectPresets(bitvector const& ids, Flags flags)
{
    Hold hold(*this);
    SelectionManager::select(selectionPresetKind, ids, flags);
    setSelectedArrayId(selectionPresetKind, flags);
}

// Templates, video inputs and layers have no pages in setSelectedArrayId and don't become the
// active kind, so a single call to the base is enough.
void HalcyteSelectionManager::selectFixtureTemplate(unsigned int id, Flags flags)
{
    SelectionManager::select(selectionTemplateKind, id, flags);
}

void HalcyteSelectionManager::selectFixtureTemplates(bitvector const& ids, Flags flags)
{
    SelectionManager::select(selectionTemplateKind, ids, flags);
}

void HalcyteSelectionManager::selectVideoInput(unsigned int id, Flags flags)
{
    SelectionManager::select(selectionVideoInputKind, id, flags);
}

void HalcyteSelectionManager::selectVideoInputs(bitvector const& ids, Flags flags)
{
    SelectionManager::select(selectionVideoInputKind, ids, flags);
}

void HalcyteSelectionManager::clearVideoInputs()
{
    clear(selectionVideoInputKind);
}

void HalcyteSelectionManager::selectLayer(unsigned int id, Flags flags)
{
    // ClearFirst is added to every request, so a newly selected layer replaces the previous one.
    SelectionManager::select(selectionLayerKind, id, flags | ClearFirst);
}

void HalcyteSelectionManager::selectLayers(bitvector const& ids, Flags flags)
{
    if (ids.none() && !(flags & ClearFirst))
        return;
    // Layers are selected one at a time. With two or more ids Select is taken out of the flags and
    // only the clearing remains, so ClearAndSelect with layers 3 and 5 leaves no layer selected.
    if (ids.count() <= 1)
        SelectionManager::select(selectionLayerKind, ids, flags | ClearFirst);
    else
        SelectionManager::select(selectionLayerKind, ids, (flags & ~Flags(ClearAndSelect)) | ClearFirst);
}

void HalcyteSelectionManager::selectObject(Archive::ObjectTag const& tag, Flags flags)
{
    // Panels, templates, video inputs and layers fall through to the default and are ignored,
    // although they have select methods of their own.
    switch (tag.getArrayId()) {
    case selectionFixtureKind:
        selectFixture(tag.getObjId(), flags);
        break;
    case selectionGroupKind: {
        Hold hold(*this);
        clear(selectionFixtureKind);
        SelectionManager::select(selectionGroupKind, tag.getObjId(), flags);
        setSelectedArrayId(selectionGroupKind, flags);
        break;
    }
    case selectionPresetKind: {
        Hold hold(*this);
        SelectionManager::select(selectionPresetKind, tag.getObjId(), flags);
        setSelectedArrayId(selectionPresetKind, flags);
        break;
    }
    default:
        break;
    }
}

void HalcyteSelectionManager::clear(unsigned int kind)
{
    Hold hold(*this);
    // Fixtures and panels are two views of the same addresses, so clearing either empties both. If
    // the addresses stayed, the next rebuild would bring the old selection back.
    if (kind == selectionFixtureKind || kind == selectionPanelKind) {
        SelectionManager::clear(selectionFixtureKind);
        SelectionManager::clear(selectionPanelKind);
        m_selectedNodeAddresses.clear();
    } else if (kind == noId) {
        SelectionManager::clear(noId);
        m_selectedNodeAddresses.clear();
        // Closes the pages of the active kind and resets it to noId. If there was no active kind,
        // the call ends without a request to the widgets.
        setSelectedArrayId(m_selectedArrayId, ClearFirst);
        return;
    } else {
        SelectionManager::clear(kind);
    }
    if (kind == m_selectedArrayId)
        setSelectedArrayId(kind, ClearFirst);
}

// Decides which kind is active, meaning whose pages are shown, and sends the property widgets at
// most one request. It tests the selection as it stands, so callers must change the sets first.
void HalcyteSelectionManager::setSelectedArrayId(unsigned int kind, Flags flags)
{
    unsigned int target = noId;
    PropertyWidgetList::SelectFlags panelFlags;
    // Prepares to close the pages, but a Select below can still override that. ClearAndSelect on
    // the active fixture kind ends as Select with Replace when a fixture is now selected, and
    // stays Deselect when none is.
    if ((flags & ClearFirst) && kind == m_selectedArrayId) {
        m_selectedArrayId = noId;
        target = kind;
        panelFlags = PropertyWidgetList::Deselect;
    }
    if (flags & Select) {
        if (isSelected(kind, noId)) {
            m_selectedArrayId = kind;
            target = kind;
            panelFlags = PropertyWidgetList::SelectFlags(PropertyWidgetList::Select | PropertyWidgetList::Replace);
        } else {
            m_selectedArrayId = noId;
        }
    } else if ((flags & Deselect) && kind == m_selectedArrayId) {
        target = kind;
        // While something of the kind is still selected its pages are requested again for the
        // smaller selection; they close with the last object.
        if (isSelected(kind, noId)) {
            panelFlags = PropertyWidgetList::SelectFlags(PropertyWidgetList::Select | PropertyWidgetList::Replace);
        } else {
            m_selectedArrayId = noId;
            panelFlags = PropertyWidgetList::Deselect;
        }
    }

    bool const selecting = panelFlags & PropertyWidgetList::Select;
    std::list<PropertyId> panels;
    switch (target) {
    case selectionFixtureKind:
        panels = {PropertyId::Fixture, PropertyId::Override};
        // When pages are opened, the panel page needs at least one address. When they are closed
        // it is always named, so one opened earlier goes too.
        if (!selecting || !m_selectedNodeAddresses.empty())
            panels.push_back(PropertyId::Panel);
        break;
    case selectionGroupKind:
        panels = {PropertyId::Group, PropertyId::Override};
        break;
    case selectionPresetKind:
        panels = {PropertyId::Preset};
        break;
    case selectionPanelKind:
        // The fixture pages join the panel page only if a fixture is selected as well; on closing,
        // all three are named.
        if (!selecting || isSelected(selectionFixtureKind, noId))
            panels = {PropertyId::Fixture, PropertyId::Override};
        panels.push_back(PropertyId::Panel);
        break;
    default:
        return;
    }
    m_propertyWidgets.handleSelection(panels, panelFlags);
}

bool HalcyteSelectionManager::isFixtureForNodeAddressSelected(NodeAddress const& address) const
{
    unsigned int const fixtureId = selectionFixtureAt(address);
    // The noId test is needed because isSelected with noId would answer whether any fixture at all
    // is selected.
    return fixtureId != noId && isSelected(selectionFixtureKind, fixtureId);
}

// Returns the one template shared by the selection, or null when the selection is mixed or empty,
// or the active kind is neither panels nor fixtures. The result is cached until marked stale, and
// the holder is replaced when it is worked out again, so callers shouldn't keep the pointer across
// selection changes.
FixtureTemplate const* HalcyteSelectionManager::getSelectedFixtureTemplate() const
{
    if (!m_selectedFixtureTemplateStale)
        return m_selectedFixtureTemplate;
    m_selectedFixtureTemplate = nullptr;
    m_selectedFixtureTemplateHolder = Archive::ConstObjectPtr<Archive::ObjectBase>();

    if (m_selectedArrayId == selectionPanelKind) {
        // Plain values with agreement flags: an optional per field trips a
        // false uninitialised-use warning in optimised GCC builds.
        quint16 manufacturerId = 0;
        quint8 familyId = 0;
        quint8 productId = 0;
        bool sameManufacturer = false;
        bool sameFamily = false;
        bool sameProduct = false;
        bool first = true;
        for (std::size_t id : make_bitvector_range(getSelection(selectionPanelKind))) {
            Archive::ConstObjectPtr<Panel> const panel = selectionPanel(static_cast<unsigned int>(id));
            // The first panel sets the key that the others are compared with. If it has no stored
            // object the flags stay false and the result is null; later panels without one are
            // skipped.
            if (first) {
                first = false;
                if (panel) {
                    manufacturerId = panel->templateKey().manufacturerId;
                    familyId = panel->templateKey().familyId;
                    productId = panel->templateKey().productId;
                    sameManufacturer = sameFamily = sameProduct = true;
                }
                continue;
            }
            if (!panel)
                continue;
            sameManufacturer = sameManufacturer && manufacturerId == panel->templateKey().manufacturerId;
            sameFamily = sameFamily && familyId == panel->templateKey().familyId;
            sameProduct = sameProduct && productId == panel->templateKey().productId;
        }
        // Panels with the keys 1, 2, 3 and 1, 2, 4 agree on manufacturer and family but not on
        // product, so they have no common template.
        if (sameManufacturer && sameFamily && sameProduct) {
            unsigned int templateId = noId;
            m_selectedFixtureTemplate =
                HalcyteOperations::getFixtureTemplate(FixTemplateKey(manufacturerId, familyId, productId), &templateId);
            // The holder keeps the stored template alive while the plain pointer to it is cached.
            if (templateId != noId)
                m_selectedFixtureTemplateHolder = Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, templateId,
                                                               Archive::CurrentDatabase);
        }
    } else if (m_selectedArrayId == selectionFixtureKind) {
        std::optional<unsigned int> templateId;
        bool first = true;
        for (std::size_t id : make_bitvector_range(getSelection(selectionFixtureKind))) {
            Archive::ConstObjectPtr<Fixture> const fixture = selectionFixture(static_cast<unsigned int>(id));
            if (first) {
                first = false;
                if (fixture)
                    templateId = fixture->templateId();
                continue;
            }
            // An empty optional is unequal to every id, so once two fixtures differ the result
            // stays empty: templates 7, 9, 7 end with none.
            if (fixture && templateId != fixture->templateId())
                templateId.reset();
        }
        if (templateId) {
            Archive::ConstObjectPtr<FixtureTemplate> const stored(
                Archive::get(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, *templateId, Archive::CurrentDatabase));
            m_selectedFixtureTemplateHolder = stored;
            m_selectedFixtureTemplate = stored.get();
        }
    }
    // Set for a null result too, so a mixed selection isn't searched again on every call.
    m_selectedFixtureTemplateStale = false;
    return m_selectedFixtureTemplate;
}

void HalcyteSelectionManager::aboutToEmitChange(IdChangeSet const& deselected, IdChangeSet const& selected)
{
    // Only marks the cache; the search waits for the next getSelectedFixtureTemplate. Fixtures and
    // panels both count, since either can be the active kind.
    if (deselected.contains(selectionFixtureKind) || deselected.contains(selectionPanelKind) ||
        selected.contains(selectionFixtureKind) || selected.contains(selectionPanelKind))
        m_selectedFixtureTemplateStale = true;
}

void HalcyteSelectionManager::onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change)
{
    Hold hold(*this);
    for (auto const& [before, after] : change.changed) {
        unsigned int const id = after->getObjectId();
        bool const selected = isSelected(selectionFixtureKind, id);
        // A new template id changes the answer while the selected ids stay the same, so the
        // selection change alone wouldn't mark the cache.
        if (!m_selectedFixtureTemplateStale && selected && before->templateId() != after->templateId())
            m_selectedFixtureTemplateStale = true;
        if (before->address() == after->address())
            continue;
        if (selected) {
            // A selected fixture takes its panel selection along: moving from address 10 to 12
            // deselects the panel at 10 and selects the one at 12.
            selectNodeAddress(before->address(), Deselect, selectionFixtureKind);
            selectNodeAddress(after->address(), Select, selectionFixtureKind);
        } else {
            // The address now belongs to a fixture that isn't selected, so it and its panel leave
            // the selection.
            selectNodeAddress(after->address(), Deselect, selectionFixtureKind);
        }
    }
}

void HalcyteSelectionManager::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    bitvector deselect(selectionPanelCapacity);
    bitvector select(selectionPanelCapacity);
    for (Archive::ConstObjectPtr<Panel> const& panel : change.removed) {
        if (G_LOGIC_ASSERT(panel->getObjectId() < deselect.size()))
            deselect.set(panel->getObjectId());
        // If the fixture at the address is selected, the address is kept although its panel is
        // gone. A panel that appears there later is then found by the loop over added panels and
        // selected again.
        if (!isFixtureForNodeAddressSelected(panel->address()))
            m_selectedNodeAddresses.erase(panel->address());
    }
    for (Archive::ConstObjectPtr<Panel> const& panel : change.added) {
        if (m_selectedNodeAddresses.count(panel->address()) && G_LOGIC_ASSERT(panel->getObjectId() < select.size()))
            select.set(panel->getObjectId());
    }
    Hold hold(*this);
    // Deselecting comes first, so an id that is removed and added again in one change ends up
    // selected if its new address is.
    SelectionManager::select(selectionPanelKind, deselect, Deselect);
    SelectionManager::select(selectionPanelKind, select, Select);
}

void HalcyteSelectionManager::onProjectClosed()
{
    m_propertyWidgets.clear();
    {
        // The inner scope releases the hold before the cache is reset. Listeners that run on
        // release may call back into the manager, so the addresses are cleared again and the
        // template cache is emptied afterwards.
        Hold hold(*this);
        SelectionManager::clear(noId);
        m_selectedNodeAddresses.clear();
        setSelectedArrayId(m_selectedArrayId, ClearFirst);
    }
    m_selectedNodeAddresses.clear();
    // The cached template belongs to the project that closes.
    m_selectedFixtureTemplate = nullptr;
    m_selectedFixtureTemplateHolder = Archive::ConstObjectPtr<Archive::ObjectBase>();
    // Not stale with a null pointer is a complete answer, no template, so the next call doesn't
    // search the database.
    m_selectedFixtureTemplateStale = false;
}
