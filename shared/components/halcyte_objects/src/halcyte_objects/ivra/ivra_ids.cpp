/*
 * Sorts item ids by comparing them with the two id bases in ascending order, so each test relies
 * on the ones before it.
 */
#include "ivra_ids.h"

namespace Halcyte {

IvraModeFlags getIvraMode(int id)
{
    if (id < ivraModuleIdBase)
        return IvraModes::AllSeams;
    if (id < ivraPanelIdBase)
        return IvraModes::Modules;
    return IvraModes::Panels;
}

int ivraFixtureOfItem(int id)
{
    // Must come first: integer division truncates towards zero and would turn -5 into fixture 0.
    if (id < 0)
        return -1;
    if (id < ivraModuleIdBase)
        return id / ivraSeamIdsPerFixture;
    // Id 2253312 lies 512 above the module base, and 512 / 256 gives fixture 2.
    if (id < ivraPanelIdBase)
        return (id - ivraModuleIdBase) / ivraModuleIdsPerFixture;
    return id - ivraPanelIdBase;
}

} // namespace Halcyte
