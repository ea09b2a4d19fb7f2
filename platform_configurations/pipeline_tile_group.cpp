/*
 * Collects raw tile pointers into a guarded group and skips null ones, so callers can list tiles
 * their processor lacks.
 */
#include "pipeline_tile_group.h"

#include <widgets/pipeline/tiles/pipeline_tile.h>

PipelineTileGroup pipelineTileGroupOf(std::function<QString()> title, std::initializer_list<PipelineTile*> tiles)
{
    PipelineTileGroup group{std::move(title), {}};
    for (PipelineTile* const tile : tiles)
        if (tile)
            group.tiles.emplace_back(tile);
    return group;
}
