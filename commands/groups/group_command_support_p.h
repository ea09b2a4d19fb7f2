#pragma once

// What the group commands share: reading groups, fixtures and group
// placements as the project holds them, opening the edit preset's position
// part, and the width of group id sets.

#include <commands/operations/operation_access_p.h>
#include <commands/transforms/transform_command_support_p.h>

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_access.h>
#include <archive/object_ptr.h>

#include <gorvik_core/smart_ptr.h>

namespace GroupCommandSupport {

// The group array's capacity: group ids and group id sets run below it.
constexpr unsigned int groupCapacity = 200;
constexpr unsigned int noGroup = 0xFFFFFFFF;

inline Archive::ConstObjectPtr<Group> storedGroup(unsigned int groupId)
{
    return HalcyteOperations::detail::read<Group>(Halcyte::GROUP_ARRAY_ID, groupId);
}

inline Archive::ConstObjectPtr<Fixture> storedFixture(unsigned int fixtureId)
{
    return HalcyteOperations::detail::read<Fixture>(Halcyte::FIXTURE_ARRAY_ID, fixtureId);
}

// Root nodes never join a group; a fixture whose type is missing counts as
// an ordinary fixture.
inline bool isRootNode(Fixture const& fixture)
{
    Archive::ConstObjectPtr<FixtureTemplate> const fixtureTemplate =
        HalcyteOperations::detail::read<FixtureTemplate>(Halcyte::FIXTURE_TEMPLATE_ARRAY_ID, fixture.templateId());
    return fixtureTemplate && fixtureTemplate->fixtureClass() == FixtureClass::RootNode;
}

// The group's placement in the committed edit preset; all zero when it is
// not placed.
inline PositionPreset::Transformation placement(unsigned int groupId)
{
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    PositionPreset const* const position = preset ? preset->positionPreset() : nullptr;
    return position ? position->transformation(groupId) : PositionPreset::Transformation();
}

// The edit preset's position part inside the open edit context, made when
// the preset has none.
inline PositionPreset& modEditPositionPart()
{
    Archive::ObjectPtr<Preset> const preset = HalcyteOperations::detail::modify<Preset>(Halcyte::editPresetTag);
    if (!preset->positionPreset()) {
        smart_ptr<PositionPreset> part(new PositionPreset);
        preset->swapContents(part);
    }
    return *preset->positionPreset();
}

// Half the canvas pixel pitch: a group turns about its anchor less this in
// both coordinates.
inline double halfPixel()
{
    return HalcyteOperations::detail::effectiveCanvasPitch() / 2;
}

// The set's bits whose groups the project holds.
inline bitvector existingGroups(bitvector const& groupIds)
{
    bitvector existing(groupIds.size());
    HalcyteOperations::detail::forEachId(groupIds, [&](unsigned id) {
        if (storedGroup(id))
            existing.set(id);
    });
    return existing;
}

} // namespace GroupCommandSupport
