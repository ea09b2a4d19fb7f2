#pragma once

#include "engine_part_factories.h"

#include <memory>
#include <utility>

namespace EngineParts {

// Makes a part through its slot and installs it; a part already in the
// member is deleted after the new one is installed. An empty slot leaves the
// member as it is.
template <class Part>
void make(std::unique_ptr<Part>& member, EnginePartFactory<Part> const& factory, HalcyteAppEngine& engine)
{
    if (!factory)
        return;
    std::unique_ptr<Part> previous = std::exchange(member, factory(engine));
    previous.reset();
}

// Installs a part made here, deleting the previous one afterwards.
template <class Part>
void install(std::unique_ptr<Part>& member, std::unique_ptr<Part> made)
{
    std::unique_ptr<Part> previous = std::exchange(member, std::move(made));
    previous.reset();
}

} // namespace EngineParts
