/*
 * Makes the value types behind the library's roles and signals known to Qt's meta-type system by
 * name.
 */
#include "library_model_roles.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <vector>

namespace LibraryModelRoles {

void registerMetaTypes()
{
    qRegisterMetaType<FixTemplateKey>("FixTemplateKey");
    qRegisterMetaType<FixtureClass>("FixtureClass");
    qRegisterMetaType<FixturePack::Id>("FixturePack::Id");
    // Registered under the alias because reorderPacksRequest spells its parameter that way, and
    // queued connections look types up by the spelled name.
    qRegisterMetaType<std::vector<FixturePack::Id>>("FixturePackIdVec");
}

} // namespace LibraryModelRoles
