#pragma once

#include <halcyte_session_data/session_fixture_library_data.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QString>

#include <functional>
#include <map>
#include <optional>

class FixtureLibDeletePacksPacket;
class FixtureLibReorderPacksPacket;
class FixtureLibSetPrefPacket;

// The simulated processor's own fixture library: the library data it
// publishes in its session database, and the bundle files of its packs in
// a folder. Every library request changes the data; added bundles are read
// with the program's pack readers, and exports are sent from the stored
// files. Like a processor it publishes the template of every type its packs
// hold, from the pack that wins the type (the preferred pack, else the first
// in the order), so that clients can draw them. Main thread of the simulator.
class SimulatedFixtureLibrary
{
public:
    explicit SimulatedFixtureLibrary(QString folder);

    SessionFixtureLibraryData const& data() const { return m_data; }
    // The data as it was first published, which a restore brings back.
    void setDefaults(SessionFixtureLibraryData const& data);

    // Takes a received bundle whose header names the pack id; false with a
    // reason (why the bundle does not read, or that it is another pack than
    // the header names) when it cannot be taken.
    bool addBundle(QString const& receivedPath, QByteArray const& header, QString& error);
    void deletePacks(FixtureLibDeletePacksPacket const& request);
    void reorderPacks(FixtureLibReorderPacksPacket const& request);
    void setPackOrder(std::vector<FixturePack::Id> const& order);
    void setPreference(FixtureLibSetPrefPacket const& request);
    void restoreDefaults();
    // The stored bundle of a pack; empty when there is none.
    QString bundlePath(FixturePack::Id const& id) const;
    // The published template of a type; null when no pack holds it.
    FixtureTemplate const* fixtureTemplate(FixTemplateKey const& key) const;

private:
    void removePack(FixturePack::Id const& id);
    // Publishes each type's template from the pack that wins it.
    void rebuildTemplateCache();

    QString m_folder;
    SessionFixtureLibraryData m_data;
    SessionFixtureLibraryData m_defaults;
    // The templates of every pack taken so far (a restore may bring back a
    // deleted pack, whose files are gone by then).
    std::map<FixturePack::Id, std::map<FixTemplateKey, FixtureTemplate>> m_templates;
};
