/*
 * Builds and compares the sort key of the Port column: setPanelInterface splits a device's output
 * number into trunk and remainder, and operator< ranks keys by trunk, unit class, output and
 * index.
 */
#include "panel_interface_sort_order.h"

#include <halcyte_objects/panel/panel_interface.h>
#include <halcyte_objects/platform/platform_definition.h>

namespace {

constexpr int panelSortDistributionUnitClass = 3;

} // namespace

void PanelInterfaceSortOrder::setPanelInterface(PanelInterface const& interface, PlatformDefinition const& definition)
{
    trunk = definition.getTrunkIndexForOutputIndex(interface.output);
    interfaceIndex = interface.quibIndex;
    // What is left after the full trunks before it: with ten outputs per trunk, output 23 in trunk
    // 2 becomes 3.
    outputWithinTrunk = interface.output - definition.getOutputsPerTrunk() * trunk;
}

void PanelInterfaceSortOrder::registerMetaType()
{
    qRegisterMetaType<PanelInterfaceSortOrder>("PanelInterfaceSortOrder");
}

bool operator!=(PanelInterfaceSortOrder const& a, PanelInterfaceSortOrder const& b)
{
    return a.trunk != b.trunk || a.interfaceIndex != b.interfaceIndex || a.outputWithinTrunk != b.outputWithinTrunk;
}

bool operator<(PanelInterfaceSortOrder const& a, PanelInterfaceSortOrder const& b)
{
    if (a.trunk != b.trunk)
        return a.trunk < b.trunk;
    bool const aUnit = a.fixtureClass == panelSortDistributionUnitClass;
    bool const bUnit = b.fixtureClass == panelSortDistributionUnitClass;
    // When both or neither are units, the class decides nothing and the output does.
    if (aUnit != bUnit)
        return aUnit;
    if (a.outputWithinTrunk != b.outputWithinTrunk)
        return a.outputWithinTrunk < b.outputWithinTrunk;
    return a.interfaceIndex < b.interfaceIndex;
}
