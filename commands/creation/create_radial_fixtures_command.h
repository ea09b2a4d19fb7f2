#pragma once

#include <commands/creation/create_fixtures_command.h>

// Places fixtures on spokes about the array position, the first spoke at the
// start angle straight above the centre and the rest clockwise. Along a spoke
// the fixtures lie one template height plus the spacing apart, the innermost
// at the radius; sub-fixtures also get adjustment items here.
class CreateRadialFixturesCommand : public CreateFixturesCommand
{
public:
    CreateRadialFixturesCommand(FixTemplateKey const& key, unsigned int layerId, ArrayTopology topology,
                               FixtureArrayProperties const& properties, unsigned int previousFixtureId, quint8 port,
                               quint32 maximumFixtureCount);
    ~CreateRadialFixturesCommand() override;

protected:
    bool prepareFixtures() override;
    void addFixtures() override;

private:
    quint64 cells() const;
};
