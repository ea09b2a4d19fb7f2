#pragma once

#include <commands/creation/create_fixtures_command.h>

// Places fixtures on a circle about the array position, the first at the
// start angle straight above the centre and the rest clockwise, spaced by a
// whole turn over the fixture count (also when the maximum cuts the count
// short). Each fixture's centre lies on the circle, turned to face outwards
// plus the fixture rotation.
class CreateCircleFixturesCommand : public CreateFixturesCommand
{
public:
    CreateCircleFixturesCommand(FixTemplateKey const& key, unsigned int layerId, ArrayTopology topology,
                               FixtureArrayProperties const& properties, unsigned int previousFixtureId, quint8 port,
                               quint32 maximumFixtureCount);
    ~CreateCircleFixturesCommand() override;

protected:
    bool prepareFixtures() override;
    void addFixtures() override;

private:
    quint64 cells() const;
};
