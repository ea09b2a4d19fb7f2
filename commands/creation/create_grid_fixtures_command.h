#pragma once

#include <commands/creation/create_fixtures_command.h>

// Places fixtures on a grid of columns x rows: each cell one template size
// plus the spacing from the last, the whole grid turned by the array rotation
// about the first cell's origin, which lies on the array position.
class CreateGridFixturesCommand : public CreateFixturesCommand
{
public:
    CreateGridFixturesCommand(FixTemplateKey const& key, unsigned int layerId, ArrayTopology topology,
                               FixtureArrayProperties const& properties, unsigned int previousFixtureId, quint8 port,
                               quint32 maximumFixtureCount);
    ~CreateGridFixturesCommand() override;

protected:
    bool prepareFixtures() override;
    void addFixtures() override;

private:
    quint64 cells() const;
};
