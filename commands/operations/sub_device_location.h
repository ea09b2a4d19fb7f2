#pragma once

#include <QtGlobal>

// Where a sub-device sits behind its root node: the root node's fixture, the
// output port and the index on that port. Not found is (0xFFFFFFFF, 255, 0).
struct SubDeviceLocation {
    quint32 fixtureId = 0xFFFFFFFF;
    quint8 port = 255;
    quint8 index = 0;

    bool found() const { return fixtureId != 0xFFFFFFFF; }
    bool operator==(SubDeviceLocation const& other) const
    {
        return fixtureId == other.fixtureId && port == other.port && index == other.index;
    }
};
