/*
 * Walks the links behind a root node with one visited set shared by its ports, so a fixture
 * reachable from two ports is reported once.
 */
#include <commands/association/sub_fixture_chains.h>

#include <commands/operations/operation_access_p.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>

#include <algorithm>
#include <set>

namespace HalcyteOperations {

void forEachFixtureBehindRootNode(Fixture const& root, FixtureTemplate const& rootTemplate,
                                  std::function<void(Fixture const&)> const& visit)
{
    // Starting with the root's own id ends a chain that leads back to it.
    std::set<unsigned int> visited{root.getObjectId()};
    // The cap keeps the quint8 cast below from reaching the ordinary link: 300 ports walk 0 to
    // 254.
    unsigned int const ports = std::min<unsigned int>(rootTemplate.portCount(), 255);
    for (unsigned int port = 0; port < ports; ++port) {
        unsigned int fixtureId = root.nextId(quint8(port));
        while (fixtureId != detail::noId && visited.insert(fixtureId).second) {
            Archive::ConstObjectPtr<Fixture> const fixture =
                detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
            if (!fixture)
                break;
            visit(*fixture);
            fixtureId = fixture->nextId(255);
        }
    }
}

} // namespace HalcyteOperations
