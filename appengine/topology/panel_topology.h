#pragma once

#include "id_hash_map.h"
#include "panel_string.h"
#include "small_pointer_set.h"
#include "stable_slots.h"

#include <halcyte_objects/panel/panel_interface.h>
#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <archive/array_change.h>

#include <gorvik_core/bitvector.h>

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <bitset>
#include <map>
#include <memory>
#include <memory_resource>
#include <vector>

class FixtureLibrary;
class FixtureTemplateLookupCache;
class Panel;
class ProjectProperties;
class PlatformDefinition;

namespace Archive {
class ObjectChangeSignal;
} // namespace Archive

// The live picture of the panel network the connected processor has
// discovered: the panels of the live panel array turned into devices linked
// by cable segments, grouped into strings (unbranched runs), with the usage
// counts, online fixture types, sub-fixtures behind root nodes, distribution
// units and string codes derived from them. Kept up to date incrementally
// from panel array changes. One per application, owned by the engine and
// reused for every project; GUI thread only, no locks. The engine may hold a
// test double in its place, hence the virtual queries it uses.
class PanelTopology : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned int none = 0xFFFFFFFF;

    struct Device;

    // One cable segment; a segment with two or more fed devices is a branch.
    struct Segment {
        quint64 id = 0;
        Device* feeder = nullptr;
        SmallPointerSet<Device> fed;
    };

    // One discovered panel other than a distribution unit.
    struct Device {
        unsigned int panelId = none;
        NodeAddress address = 0;
        unsigned int output = none;
        quint8 port = 0;
        bool viaBackup = false;
        unsigned int flags = 0;
        FixTemplateKey key;
        FixtureClass fixtureClass = FixtureClass::Fixture;
        Segment* upstream = nullptr;
        Segment* downstream = nullptr;
        unsigned int stringId = none;
        // The walk that last visited the device; walks stop where they have been.
        mutable quint64 visit = 0;
    };

    // The two-way table of string codes, both sides ascending.
    struct StringCodes {
        std::map<unsigned int, quint16> codeByString;
        std::map<quint16, unsigned int> stringByCode;
    };

    // Stands for the unlinked side of a device; never in the segment map.
    static Segment orphanSegment;

    explicit PanelTopology(QObject* parent = nullptr);
    ~PanelTopology() override;

    // The library whose templates decide fixture classes and support, and
    // whose pack changes rebuild the topology; may be null. Not owned.
    void setFixtureLibrary(FixtureLibrary* library);
    FixtureLibrary* fixtureLibrary() const;
    virtual void setPlatformDefinition(std::shared_ptr<PlatformDefinition const> const& definition);

    // Reads the panel array of the current database; emits no change.
    void onProjectOpened();
    // Forgets what was discovered, and emits changed().
    virtual void onProjectClosed();
    void init();
    void clear();
    // Rebuilds after a fixture library change when forced or when the number
    // of installed packs changed since the change began.
    void refresh(bool force);
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);
    // Copy the redundant-loop mask of the project properties into the
    // enabled loops; no signal, no rebuild.
    void onProjectPropertiesChange(Archive::ObjectChangeSignal const& signal);
    void refreshProjectProperties(ProjectProperties const& properties);
    // Bit n: redundant network loop n is enabled.
    void setEnabledRedundantLoops(unsigned int mask) { m_enabledLoops = mask; }
    unsigned int enabledRedundantLoops() const { return m_enabledLoops; }

    // Queries.
    unsigned int panelForNodeAddress(NodeAddress const& address) const;
    virtual bool hasStrings() const;
    PanelString discoveredString(unsigned int stringId) const;
    QList<PanelString> discoveredStrings(PanelInterface const& interface, bool includeSubfixtureStrings) const;
    bool anyOnline(FixTemplateKey const& key) const;
    unsigned int getQuibCountOnInterface(unsigned int output) const;
    // The cached string, built on demand; every id asked for is kept.
    PanelString const& findString(unsigned int stringId) const;
    // The device of a panel id; null when none. For views and tests.
    Device const* device(unsigned int panelId) const;
    std::size_t segmentCount() const { return m_segments.size(); }

    // Counts.
    virtual unsigned int allPanelCount() const;
    unsigned int trunkPanelCount(unsigned int trunk) const;
    unsigned int interfacePanelCount(PanelInterface const& interface, bool ignoreRedundancy) const;
    virtual unsigned int allStringCount() const;
    unsigned int trunkStringCount(unsigned int trunk) const;
    unsigned int interfaceStringCount(PanelInterface const& interface) const;
    bitvector usedTrunks() const;
    // Every output when `trunk` is 0xFFFFFFFF.
    bitvector usedOutputs(unsigned long trunk) const;

    // Sub-fixtures.
    unsigned int subfixtureCountForRootNode(unsigned int rootPanelId) const;
    unsigned int subfixtureCountForString(unsigned int stringId) const;
    QList<unsigned int> getSubfixtureStringIds(unsigned int rootPanelId) const;
    unsigned int getSubfixtureStringId(unsigned int rootPanelId, unsigned char port, unsigned char portCount) const;
    unsigned int getSubfixtureStringId(NodeAddress const& root, unsigned char port, unsigned char portCount) const;

    // String codes.
    StringCodes const& getStringCodes(bool reset) const;
    // 0 when the string has no code.
    unsigned int getCodeForString(unsigned int stringId) const;
    // 0xFFFFFFFF when no string has the code; brings the codes up to date first.
    unsigned int getStringForCode(unsigned short code) const;
    unsigned int stringCodeLength() const { return m_codeLength; }

signals:
    void changed();
    void onlineTypesChanged();
    void stringCodeLengthChanged(uint codeLength);

private:
    // `templates` answers for the current pass over the panels.
    void addDevice(Panel const& panel, FixtureTemplateLookupCache& templates);
    void removeDevice(Panel const& panel);
    bool updateDevice(Panel const& before, Panel const& after, FixtureTemplateLookupCache& templates);
    static FixtureClass fixtureClassOf(FixTemplateKey const& key, FixtureTemplateLookupCache& templates);

    unsigned int arrivalString(unsigned int panelId, quint64 upstream, quint64 downstream) const;
    void labelString(unsigned int label, Device* start);
    void incrementStringUsage(unsigned int stringId);
    void decrementStringUsage(unsigned int stringId);
    Segment& findOrAddSegment(quint64 id);
    void dropSegment(Segment* segment);
    void addDeviceToDownstreamSegment(Device& device, quint64 segmentId);
    void addDeviceToUpstreamSegment(Device& device, quint64 segmentId);
    void removeDeviceFromDownstreamSegment(Device& device);
    void removeDeviceFromUpstreamSegment(Device& device);
    void incrementTypeUsage(FixTemplateKey const& key);
    void decrementTypeUsage(FixTemplateKey const& key);
    void addSubfixture(NodeAddress const& address);
    void removeSubfixture(NodeAddress const& address);
    void updateQuibUsage(PanelInterface const& interface, bool add);

    std::vector<unsigned int> const& stringIds() const;
    bool isSubfixtureString(PanelString const& string) const;
    bool onTrunk(unsigned int output, unsigned int trunk) const;
    void computeStringCodes(bool reset) const;

    // Devices and segments sit in slots that never move, found through flat
    // maps: building the topology touches every one of them per panel.
    StableSlots<Segment> m_segmentSlots;
    StableSlots<Device> m_deviceSlots;
    IdHashMap<quint64, Segment*> m_segments;
    IdHashMap<unsigned int, Device*> m_devicesById;
    IdHashMap<NodeAddress, Device*> m_devicesByAddress;
    std::map<unsigned int, std::bitset<256>> m_subfixtures;
    // The cached strings' nodes come from a pool of the topology's own.
    std::pmr::unsynchronized_pool_resource m_memory;
    mutable std::pmr::map<unsigned int, PanelString> m_strings{&m_memory};
    // Panels per string id; the queries go through the ids in ascending
    // order, sorted when they ask after a string came or went.
    IdHashMap<unsigned int, unsigned int> m_stringUsage;
    mutable std::vector<unsigned int> m_stringIds;
    mutable bool m_stringIdsDirty = false;
    std::map<FixTemplateKey, unsigned int> m_typeUsage;
    std::map<unsigned int, std::map<quint8, unsigned int>> m_quibUsage;
    mutable StringCodes m_codes;
    mutable bool m_codesDirty = false;
    mutable unsigned int m_nextCode = 1;
    mutable unsigned int m_codeLength = 0;
    std::shared_ptr<PlatformDefinition const> m_definition;
    unsigned int m_enabledLoops = 0;
    // Guarded: the library may be replaced and deleted while the topology lives on.
    QPointer<FixtureLibrary> m_library;
    int m_libraryPackCount = 0;
    QMetaObject::Connection m_beginChange;
    QMetaObject::Connection m_endChange;
    // Counts the walks; findString walks too, hence mutable.
    mutable quint64 m_walk = 0;
};
