#pragma once

#include <commands/archive_command.h>
#include <commands/canvas/canvas_properties_undo_data.h>
#include <commands/links/fixture_link_edits.h>
#include <commands/association/fixture_node_address_operations.h>
#include <commands/operations/fixture_template_undo_data.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/ivra/ivra_items.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <archive/object_ptr.h>

#include <gorvik_core/bitvector.h>

#include <boost/variant.hpp>

#include <QPointF>

#include <cstddef>
#include <limits>
#include <map>
#include <set>
#include <vector>

// Ties canvas fixtures to the panels discovered on the processor's network
// in one undoable step: existing fixtures get their panels' node addresses,
// panels without a fixture get new fixtures (grouped by their group index),
// fixtures that held those addresses before lose them, the fixtures chained
// behind a root node get its sub-addresses, and each discovered string is
// linked as one chain in list order. Everything is computed when the command
// is made and in prepare; the first redo creates the fixtures, groups and
// link edits, later runs exchange the same maps and restore the kept
// objects. GUI thread.
class AssociateFixturesCommand : public ArchiveCommand
{
public:
    struct ExistingFixture {
        quint32 fixtureId = 0xFFFFFFFF;
        NodeAddress address = 0;
    };
    struct NewFixture {
        FixTemplateKey key;
        quint32 layerId = 0xFFFFFFFF;
        // 0, 1, 2, ... in list order; 0xFFFFFFFF for none. Entries of one
        // index form one group wherever they stand in the list.
        quint32 groupIndex = 0xFFFFFFFF;
        QPointF position;
        double rotation = 0;
        NodeAddress address = 0;
    };
    using Element = boost::variant<ExistingFixture, NewFixture>;

    // One chain to make: the root node and port it hangs on (0xFFFFFFFF and
    // 255 for none) and its members as indexes into the entries.
    struct FixtureString {
        quint32 rootId = 0xFFFFFFFF;
        quint8 rootPort = 255;
        std::vector<std::size_t> members;
    };

    // `elements` in the order of the panels on their string; `linkAsString`
    // links them as one chain. Elements of types neither the project nor
    // the fixture library knows are skipped.
    AssociateFixturesCommand(std::vector<Element> const& elements, bool linkAsString,
                             QUndoCommand* parent = nullptr);
    ~AssociateFixturesCommand() override;

    // Refused silently without entries; with the capacity message when the
    // project has no room for the new types, fixtures or groups.
    bool prepare() override;

    HalcyteOperations::FixtureNodeAddresses const& nodeAddresses() const { return m_nodeAddresses; }
    HalcyteOperations::FixtureLinkEdits const& linkEdits() const { return m_linkEdits; }
    std::vector<FixtureString> const& strings() const { return m_strings; }
    // The fixtures the first redo made (2200 bits).
    bitvector newFixtureIds() const;
    // By group index; 0xFFFFFFFF until a group is made.
    std::vector<quint32> const& groupIds() const { return m_groupIds; }

protected:
    void doArchiveEdit() override;
    void undoArchiveEdit() override;
    // Before an undo, tells the application which fixtures and groups are
    // about to go.
    void aboutToCreateContext() override;

private:
    struct Entry {
        quint32 fixtureId = 0xFFFFFFFF;
        bool isNew = false;
        NewFixture newFixture;
        FixtureClass fixtureClass = FixtureClass::Fixture;
        Archive::ConstObjectPtr<Fixture> keptFixture;
        Archive::ConstObjectPtr<IvraItems> keptItems;
    };

    void addExistingFixtureAssociation(quint32 fixtureId, NodeAddress address, FixtureString& string);
    void clearExistingNodeAddressUsage(quint32 fixtureId, NodeAddress address);
    void addNewFixtureAssociation(NewFixture const& newFixture, FixtureString& string);
    void addSubfixtureAssociation(quint32 rootId, NodeAddress address);
    void clearSubfixtureAssociation(quint32 rootId);
    void initialiseTopologyEdits();

    void createNewFixture(Entry& entry);
    void restoreNewFixture(Entry& entry);
    void removeNewFixture(Entry& entry, bitvector& unusedTemplates);
    // The ids of the new fixtures of each group index.
    std::vector<bitvector> groupMembers() const;

    std::vector<Entry> m_entries;
    HalcyteOperations::FixtureNodeAddresses m_nodeAddresses;
    std::vector<FixtureString> m_strings;
    HalcyteOperations::FixtureLinkEdits m_linkEdits;
    quint32 m_newFixtureCount = 0;
    quint32 m_newRootNodeCount = 0;
    quint32 m_groupCount = 0;
    std::set<FixTemplateKey> m_newTypes;
    double m_smallestPitch = std::numeric_limits<double>::max();
    FixtureTemplateUndoData m_templateUndoData;
    std::vector<quint32> m_groupIds;
    std::vector<Archive::ConstObjectPtr<Group>> m_groupObjects;
    std::vector<PositionPreset::Transformation> m_groupTransformations;
    CanvasPropertiesUndoData m_canvasUndoData;
};
