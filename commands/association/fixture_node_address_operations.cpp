/*
 * Applies a map of node addresses one fixture at a time, giving the fixture and then the usage
 * tracker the same change.
 */
#include <commands/association/fixture_node_address_operations.h>

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/usage/fixture_usage_tracker.h>

namespace HalcyteOperations {

void swapFixtureNodeAddresses(FixtureNodeAddresses& addresses)
{
    if (addresses.empty())
        return;
    Archive::ObjectPtr<FixtureUsageTracker> const tracker =
        detail::modify<FixtureUsageTracker>(Halcyte::fixtureUsageTag);
    for (auto& [fixtureId, address] : addresses) {
        Archive::ObjectPtr<Fixture> const fixture = detail::modify<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
        NodeAddress const previous = fixture->address();
        fixture->setAddress(address);
        tracker->swapNodeAddressForFixture(fixtureId, previous, address);
        // With fixture 7 at address 20 and 0 in the map, the fixture gets 0 and the map keeps 20
        // for the next call.
        address = previous;
    }
}

} // namespace HalcyteOperations
