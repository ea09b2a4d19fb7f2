#pragma once

#include <QtGlobal>

#include <tuple>

// One data link named by its ends: the fixture, the output port it sends on
// (255 for its ordinary output) and the fixture linked there. Ordered sets of
// them describe the links a correction cuts and makes.
struct FixtureLinkDef {
    quint32 fixtureId = 0xFFFFFFFF;
    quint8 port = 255;
    quint32 linkedFixtureId = 0xFFFFFFFF;

    bool operator<(FixtureLinkDef const& other) const
    {
        return std::tie(fixtureId, port, linkedFixtureId)
            < std::tie(other.fixtureId, other.port, other.linkedFixtureId);
    }
    bool operator==(FixtureLinkDef const& other) const
    {
        return fixtureId == other.fixtureId && port == other.port && linkedFixtureId == other.linkedFixtureId;
    }
};
