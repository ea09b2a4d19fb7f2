#pragma once

#include <halcyte_session_data/session_fixture_library_data.h>

#include <QString>

#include <functional>
#include <optional>

class FixtureLibDeletePacksPacket;
class FixtureLibReorderPacksPacket;
class FixtureLibSetPrefPacket;

// The simulated processor's own fixture library: the library data it
// publishes in its session database, and the bundle files of its packs in
// a folder. Every library request changes the data; added bundles are read
// with the program's pack readers, and exports are sent from the stored
// files. Main thread of the simulator.
class SimulatedFixtureLibrary
{
public:
    explicit SimulatedFixtureLibrary(QString folder);

    SessionFixtureLibraryData const& data() const { return m_data; }
    // The data as it was first published, which a restore brings back.
    void setDefaults(SessionFixtureLibraryData const& data);

    // Takes a received bundle whose header names the pack id; false with a
    // reason when the bundle cannot be read.
    bool addBundle(QString const& receivedPath, QByteArray const& header, QString& error);
    void deletePacks(FixtureLibDeletePacksPacket const& request);
    void reorderPacks(FixtureLibReorderPacksPacket const& request);
    void setPackOrder(std::vector<FixturePack::Id> const& order);
    void setPreference(FixtureLibSetPrefPacket const& request);
    void restoreDefaults();
    // The stored bundle of a pack; empty when there is none.
    QString bundlePath(FixturePack::Id const& id) const;

private:
    void removePack(FixturePack::Id const& id);

    QString m_folder;
    SessionFixtureLibraryData m_data;
    SessionFixtureLibraryData m_defaults;
};
