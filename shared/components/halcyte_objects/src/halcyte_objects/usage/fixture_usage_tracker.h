#pragma once

#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <archive/object_base.h>

#include <gorvik_core/bitvector.h>

#include <map>
#include <set>

class Fixture;
class FixtureTemplate;
class FixtureTemplateState;

// What the project's fixtures and fixture types add up to, kept so that no
// one scans the arrays for it: how many fixtures and root nodes are placed,
// which fixture sits at a node address, which template and template state a
// key has, how many fixtures use each type and the types' pixel pitches. A
// live stored object of the usage-tracker array, never saved: filled in one
// pass when a project opens, then kept in step by the commands on the
// editable copy inside their edit contexts, on the thread that edits the
// database. It holds only ids, keys and addresses.
class FixtureUsageTracker : public Archive::ObjectBase
{
public:
    // What the tracker knows of one project template.
    struct FixtureTemplateData {
        quint32 templateId = 0xFFFFFFFF;
        quint32 useCount = 0;
        double horizontalPixelPitch = 0;
        double verticalPixelPitch = 0;

        static unsigned int _getClassTag() { return 171; }
        unsigned int getInstanceTag() const { return _getClassTag(); }
        void load(InStream& in);
        void save(OutStream& out) const;
    };

    // How many fixtures a project may place: ordinary ones and root nodes.
    static constexpr unsigned int fixtureCapacity = 2000;
    static constexpr unsigned int rootNodeCapacity = 200;
    // The fixture-template array's capacity: the width of the template bit sets.
    static constexpr unsigned int templateCapacity = 128;

    FixtureUsageTracker();

    // The same layout in every format version. Maps and sets are emptied
    // before they are read; template ids at or beyond the template
    // capacity and the empty node address are dropped.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 142; }

    // Records a project template, resetting its use count when its key was
    // recorded already.
    void addFixtureTemplate(FixtureTemplate const& fixtureTemplate);
    void removeFixtureTemplate(FixtureTemplate const& fixtureTemplate);
    // Rebuilds the pixel pitches from the recorded templates.
    void recacheCommonProperties();
    // 0xFFFFFFFF when the key has no record.
    quint32 getFixtureTemplateId(FixTemplateKey const& key) const;
    // Whether a placed fixture uses the template (array 1, read inside the
    // open edit context), for a root node also through its sub-device types.
    bool isFixtureTemplateUsed(unsigned int templateId) const;
    bool isFixtureTemplateUsed(FixTemplateKey const& key) const;
    // False for an id at or beyond the template capacity.
    bool isRootNodeTemplate(unsigned int templateId) const;

    void addFixtureTemplateState(FixtureTemplateState const& state);
    // 0xFFFFFFFF when the key has none.
    quint32 getFixtureTemplateStateId(FixTemplateKey const& key) const;

    // Counts a placed fixture and maps its node address; its template is
    // read inside the open edit context.
    void addFixture(Fixture const& fixture);
    // The reverse; the template is read as committed.
    void removeFixture(Fixture const& fixture);
    // Unmaps `from` when it maps to the fixture, then maps `to` (taking it
    // over from any other fixture); the empty address is never mapped.
    void swapNodeAddressForFixture(unsigned int fixtureId, NodeAddress const& from, NodeAddress const& to);
    // 0xFFFFFFFF when no fixture is at the address.
    quint32 fixtureIdForNodeAddress(NodeAddress const& address) const;

    // Never more than the capacity, and 0 once it is used up or exceeded.
    unsigned int getRemainingFixtureCapacity() const;
    unsigned int getRemainingRootNodeCapacity() const;

    // The root-node templates that no placed fixture uses, as a set of the
    // template capacity's width.
    bitvector getOrphanedRootNodes() const;

    quint16 fixtureCount() const { return m_fixtureCount; }
    quint16 rootNodeCount() const { return m_rootNodeCount; }
    std::map<FixTemplateKey, FixtureTemplateData> const& templates() const { return m_templates; }
    std::set<double> const& pixelPitches() const { return m_pixelPitches; }
    bitvector const& rootNodeTemplates() const { return m_rootNodeTemplates; }
    std::map<NodeAddress, quint32> const& nodeAddressFixtures() const { return m_nodeAddressFixtures; }

private:
    void setRootNodeTemplate(quint32 templateId, bool rootNode);

    quint16 m_fixtureCount = 0;
    quint16 m_rootNodeCount = 0;
    std::map<FixTemplateKey, FixtureTemplateData> m_templates;
    std::map<FixTemplateKey, quint32> m_templateStates;
    std::set<double> m_pixelPitches;
    bitvector m_rootNodeTemplates;
    std::map<NodeAddress, quint32> m_nodeAddressFixtures;
};

// The type registry's factories.
void* createFixtureUsageTracker_FixtureTemplateData();
