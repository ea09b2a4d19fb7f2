#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack_id.h>

// Where the ordering of fixture-and-pack keys learns each pack's place in
// the pack order: the installed fixture library implements it and installs
// itself for the process; tests install their own. Read on the GUI thread.
class PackPrioritySource
{
public:
    // The priority of a pack that is not in the pack order: after every other.
    static constexpr unsigned int notInOrder = 0xFFFFFFFF;

    virtual ~PackPrioritySource() = default;

    // The pack's position in the pack order, 0 the highest; notInOrder for a
    // pack outside it.
    virtual unsigned int getPackPriority(FixturePackId const& id) const = 0;

    // The installed source; null when none is.
    static PackPrioritySource const* installed();
    // Makes `source` the one asked (null: none); the caller keeps ownership
    // and uninstalls it before destroying it.
    static void install(PackPrioritySource const* source);
    // notInOrder when no source is installed.
    static unsigned int priorityOf(FixturePackId const& id);
};
