#pragma once

#include <halcyte_objects/panel/panel_interface.h>
#include <halcyte_objects/vocabulary/domain_enums.h>

#include <archive/object_base.h>

#include <QtGlobal>

#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

// Which canvas fixtures the processor has configured on real panels, and
// through which panel: the live singleton of array 9, object 1, replicated
// from the processor and never saved in a project. For every configured
// fixture it keeps the fixture's class, the panel that plays it, where that
// panel sits in the processor's network and the highest frame rate the panel
// supports; a second map lists the root nodes that are online. An index from
// panel to fixture, rebuilt on load and kept by the edits, leads from a
// discovered panel to its fixture. Used on the thread that owns the project
// database; the const frame-rate getters fill caches, so callers on one
// object must be serialised by the database.
class ConfiguredFixtures : public Archive::ObjectBase
{
public:
    static constexpr quint32 noId = 0xFFFFFFFF;

    // One configured fixture (or online root node) as the processor reports it.
    struct FixtureData {
        // No class: streamed as the 8-bit 0xFF, read back as this.
        static constexpr FixtureClass noClass = FixtureClass(-1);

        static unsigned int _getClassTag() { return 179; }
        unsigned int getInstanceTag() const { return _getClassTag(); }

        // The class (8-bit), the panel id, the panel's place framed by the
        // panel interface's tag (output, then distribution-unit index), and
        // the frame rate.
        void load(InStream& in);
        void save(OutStream& out) const;

        FixtureClass fixtureClass = noClass;
        // The object id of the panel (panel array) that plays the fixture.
        quint32 panelId = noId;
        // The panel's place in the processor's panel network.
        PanelInterface interface;
        // The highest frame rate in Hz the panel supports.
        double maxFrameRate = 0;
    };
    // Fixture id (object id in the fixture array) to its data.
    using FixtureMap = std::map<quint32, FixtureData>;

    static unsigned int _getClassTag() { return 122; }

    // Both maps, the count and the two cached frame rates. Streams of format
    // version 403 and below begin with an empty base-object block and carry
    // the cached rates without their optional-value frame. A map is emptied
    // before it is read; a repeated key keeps the data read last.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    ConfiguredFixtures* clone() const override;

    // Enters or replaces a configured fixture and empties the frame-rate caches.
    void addFixture(quint32 fixtureId, FixtureData const& data);
    // Nothing for an id that is not configured.
    void removeFixture(quint32 fixtureId);
    // As addFixture and removeFixture for the online root nodes, which do not
    // count as panels and leave the caches alone.
    void addOnlineRootNode(quint32 fixtureId, FixtureData const& data);
    void removeOnlineRootNode(quint32 fixtureId);
    // Drops the panel from the index only while it leads to that fixture.
    void removeConfiguredPanel(quint32 fixtureId, quint32 panelId);
    void removeConfiguredPanel(std::pair<quint32 const, FixtureData> const& entry);

    bool isPanelConfigured(quint32 panelId) const;
    // The fixture that the panel plays, or noId.
    quint32 getConfiguredFixture(quint32 panelId) const;
    // The panel of a configured fixture, else of an online root node, else noId.
    quint32 getConfiguredPanel(quint32 fixtureId) const;

    // The highest and the lowest of the configured fixtures' frame rates (0
    // for none); the lowest is the highest rate every configured panel can
    // follow. Computed together and cached until the fixtures change.
    double getMaxFrameRate() const;
    double getCommonMaxFrameRate() const;
    void cacheFrameRates() const;

    FixtureMap const& fixtures() const { return m_fixtures; }
    FixtureMap const& onlineRootNodes() const { return m_onlineRootNodes; }
    std::unordered_map<quint32, quint32> const& configuredPanels() const { return m_configuredPanels; }
    // Configured fixtures of class fixture or sub-device.
    quint32 panelFixtureCount() const { return m_panelFixtureCount; }
    std::optional<double> cachedMaxFrameRate() const { return m_maxFrameRate; }
    std::optional<double> cachedCommonMaxFrameRate() const { return m_commonMaxFrameRate; }

private:
    void rebuildIndex();
    void clearFrameRateCaches();

    FixtureMap m_fixtures;
    FixtureMap m_onlineRootNodes;
    // Panel id to fixture id over both maps; derived, not streamed.
    std::unordered_map<quint32, quint32> m_configuredPanels;
    quint32 m_panelFixtureCount = 0;
    mutable std::optional<double> m_maxFrameRate;
    mutable std::optional<double> m_commonMaxFrameRate;
};

bool operator==(ConfiguredFixtures::FixtureData const& a, ConfiguredFixtures::FixtureData const& b);
bool operator!=(ConfiguredFixtures::FixtureData const& a, ConfiguredFixtures::FixtureData const& b);

// The type registry's factories, each a new default object owned by the
// caller; the first as a stored object.
void* createConfiguredFixtures();
void* createConfiguredFixtures_FixtureData();
