#pragma once

#include <QPointer>
#include <QString>

#include <functional>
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
