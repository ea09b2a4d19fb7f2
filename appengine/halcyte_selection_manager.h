#pragma once

#include <gorvik_widgets/selection/selection_manager.h>

#include <models/video_input/video_input_selector.h>

#include <halcyte_objects/vocabulary/node_address.h>

#include <archive/array_change.h>
#include <archive/object_ptr.h>

#include <set>

class Fixture;
class FixtureTemplate;
class PanelTopology;
class Panel;
class PropertyWidgetList;

namespace Archive {
class ObjectTag;
}

// The application's one selection of fixture templates, fixtures, groups,
// presets, panels, video inputs and layers, with the rules of this domain: a
// fixture and the discovered panel at its node address are selected together
// (through the set of selected node addresses), fixtures and groups exclude
// each other, at most one layer is selected, the kind selected last decides
// the property panels shown, and the template common to the selected fixtures
// or panels is cached. Every request holds the base for its whole length, so
// it emits at most one selectionChanged. One per process, made by
// initialise() and deleted by cleanup(), and meanwhile the video input
// selection models' selector; GUI thread only.
class HalcyteSelectionManager : public SelectionManager, public VideoInputSelector
{
public:
    static constexpr unsigned int noId = 0xFFFFFFFF;

    // Null before initialise() and after cleanup().
    static HalcyteSelectionManager* get();
    // Neither the list nor the topology is owned; both must outlive the manager.
    static void initialise(PropertyWidgetList& propertyWidgets, PanelTopology& panelTopology);
    static void cleanup();

    HalcyteSelectionManager(PropertyWidgetList& propertyWidgets, PanelTopology& panelTopology);
    ~HalcyteSelectionManager() override;

    void onProjectClosed();
    void onFixtureArrayChange(Archive::ArrayChange<Fixture> const& change);
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);

    // Fixtures (kind 2): drop the groups, couple addresses and panels.
    void selectFixture(unsigned int id, Flags flags);
    void selectFixtures(bitvector const& ids, Flags flags);
    // Panels (kind 6): couple addresses and fixtures; groups are untouched.
    void selectPanel(unsigned int id, Flags flags);
    void selectPanels(bitvector const& ids, Flags flags);
    // One address and its coupled fixture (sourceKind 6) or panel (sourceKind 2).
    void selectNodeAddress(NodeAddress const& address, Flags flags, unsigned int sourceKind);
    // The address set only.
    void selectNodeAddressesForFixtures(bitvector const& ids, Flags flags);
    void selectNodeAddressesForPanels(bitvector const& ids, Flags flags);
    // The panels, or the fixtures, become exactly those at the selected addresses.
    void selectPanelsForNodeAddresses();
    void selectFixturesForNodeAddresses();

    // Groups (kind 3): clear fixtures, panels and addresses.
    void selectGroup(unsigned int id, Flags flags);
    void selectGroups(bitvector const& ids, Flags flags);
    void deselectGroup(unsigned int id);
    void deselectGroups(bitvector const& ids);
    // The groups become exactly those of the selected fixtures; no hold of its own.
    void selectGroupsForFixtures();

    void selectPreset(unsigned int id, Flags flags);
    void selectPresets(bitvector const& ids, Flags flags);
    void selectFixtureTemplate(unsigned int id, Flags flags);
    void selectFixtureTemplates(bitvector const& ids, Flags flags);
    void selectVideoInput(unsigned int id, Flags flags) override;
    void selectVideoInputs(bitvector const& ids, Flags flags) override;
    void clearVideoInputs() override;
    // At most one layer: a request naming several leaves none selected.
    void selectLayer(unsigned int id, Flags flags);
    void selectLayers(bitvector const& ids, Flags flags);

    // Fixtures, groups and presets by their tag; other arrays do nothing.
    void selectObject(Archive::ObjectTag const& tag, Flags flags);

    // Kinds 2 and 6 are cleared together; 0xFFFFFFFF clears every kind.
    void clear(unsigned int kind);

    // The selected array and the property panels that follow it.
    void setSelectedArrayId(unsigned int kind, Flags flags);
    unsigned int selectedArrayId() const { return m_selectedArrayId; }

    // Whether a fixture is placed at the address and it is selected.
    bool isFixtureForNodeAddressSelected(NodeAddress const& address) const;
    std::set<NodeAddress> const& selectedNodeAddresses() const { return m_selectedNodeAddresses; }
    // The template common to the selected fixtures (or panels) when they are
    // the selected array; null otherwise. Cached until the selection or a
    // selected fixture's template changes. Owned by the database or library.
    FixtureTemplate const* getSelectedFixtureTemplate() const;

protected:
    void aboutToEmitChange(IdChangeSet const& deselected, IdChangeSet const& selected) override;

private:
    class Hold;

    // Step 1 of every fixture request: the groups go.
    void dropGroups();
    void insertOrRemoveAddress(NodeAddress const& address, Flags flags);

    PropertyWidgetList& m_propertyWidgets;
    PanelTopology& m_panelTopology;
    std::set<NodeAddress> m_selectedNodeAddresses;
    mutable FixtureTemplate const* m_selectedFixtureTemplate = nullptr;
    // Keeps a project template alive while it is cached.
    mutable Archive::ConstObjectPtr<Archive::ObjectBase> m_selectedFixtureTemplateHolder;
    mutable bool m_selectedFixtureTemplateStale = false;
    unsigned int m_selectedArrayId = noId;
};
