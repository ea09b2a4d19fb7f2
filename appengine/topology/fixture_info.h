#pragma once

#include <halcyte_objects/vocabulary/domain_enums.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <QList>
#include <QtGlobal>

// What the fixture topology keeps of one fixture of the project: its id, its
// type, the panel it is associated with and how many ports are looked at for
// its links (the ordinary output and the root-node ports).
struct FixtureInfo {
    quint32 id = 0xFFFFFFFF;
    FixTemplateKey key;
    FixtureClass fixtureClass = FixtureClass::Fixture;
    NodeAddress address = 0;
    // The template's output port count plus one: ports 255, 0, 1, ... count - 1.
    quint32 portScanCount = 1;
};

// One string of linked fixtures, from its first fixture to its last; a string
// that hangs on a root-node port starts with that root node.
struct FixtureStringInfo {
    quint32 rootId = 0xFFFFFFFF;
    quint8 rootPort = 255;
    QList<FixtureInfo> fixtures;
};
