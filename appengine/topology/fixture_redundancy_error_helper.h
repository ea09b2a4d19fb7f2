#pragma once

#include <halcyte_objects/data_model/configured_fixtures.h>
#include <halcyte_objects/fixture/fixture_error_updater.h>
#include <halcyte_objects/platform/redundancy_connection.h>

#include <map>

class QString;
class RedundancyErrorMonitor;

// Raises and clears the "Incorrect redundancy cabling" error of configured
// fixtures from the bad connections of its monitor. Owned by the monitor
// while a project is open.
class FixtureRedundancyErrorHelper : public FixtureErrorUpdater
{
public:
    explicit FixtureRedundancyErrorHelper(RedundancyErrorMonitor const& monitor);

    // In ascending fixture id: an error on each fixture whose output has a
    // bad connection, cleared on the others.
    void updateFixtureRedundancyErrors(std::map<quint32, ConfiguredFixtures::FixtureData> const& fixtures);
    // "<error>: <output>=><receivers>".
    QString errorText(unsigned int output, RedundancyConnection const& connection) const;

private:
    RedundancyErrorMonitor const& m_monitor;
};
