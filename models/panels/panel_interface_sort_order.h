#pragma once

#include <QMetaType>
#include <QtGlobal>

class PlatformDefinition;
struct PanelInterface;

// Where a row of the device table sits in the processor's output structure:
// the sort key of the table's Port column. Distribution units come first in
// their trunk, then the devices by output within the trunk and by their
// index behind it. A plain value that travels in a QVariant under the meta
// type name "PanelInterfaceSortOrder".
struct PanelInterfaceSortOrder {
    // The FixtureClass of the row's type (3 for a distribution unit).
    int fixtureClass = 0;
    quint32 trunk = 0;
    quint32 interfaceIndex = 0;
    quint32 outputWithinTrunk = 0;

    // Trunk, index and output within the trunk from the interface; the
    // class stays.
    void setPanelInterface(PanelInterface const& interface, PlatformDefinition const& definition);

    // Registers the meta type under its name; safe to call more than once.
    static void registerMetaType();
};

// The class is not compared: a row whose type changes keeps its place.
bool operator!=(PanelInterfaceSortOrder const& a, PanelInterfaceSortOrder const& b);
bool operator<(PanelInterfaceSortOrder const& a, PanelInterfaceSortOrder const& b);

Q_DECLARE_METATYPE(PanelInterfaceSortOrder)
