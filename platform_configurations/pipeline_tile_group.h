#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

class PipelineTile;

// A titled group of tiles of the processing-pipeline bar. The title is a
// function, evaluated whenever the group is shown, so that it follows the
// language; the tiles are guarded, so a tile destroyed with its
// configuration reads as null.
struct PipelineTileGroup {
    std::function<QString()> title;
    std::vector<QPointer<PipelineTile>> tiles;
};

// The group titled `title` of the given tiles that exist, in that order.
PipelineTileGroup pipelineTileGroupOf(std::function<QString()> title, std::initializer_list<PipelineTile*> tiles);

// The tile a configuration holds, or null where its processor has none.
template <typename Tile>
PipelineTile* pipelineTileOrNull(std::optional<Tile>& tile)
{
    return tile ? &*tile : nullptr;
}
