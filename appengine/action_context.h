#pragma once

#include <QPointF>

#include <optional>

// What a canvas context menu was opened on: where (in scene coordinates, when
// known), and the array and object clicked. Array 0 object 0 is the empty
// canvas, array 0 object 5 a module in on-screen colour adjustment, arrays 2,
// 3 and 6 a fixture, a group and a panel. A plain value.
struct ActionContext
{
    static constexpr unsigned int noId = 0xFFFFFFFF;

    ActionContext() = default;
    ActionContext(std::optional<QPointF> const& position, unsigned int arrayId, unsigned int objectId)
        : scenePosition(position)
        , arrayId(arrayId)
        , objectId(objectId)
    {
    }

    void clear() { *this = ActionContext(); }
    bool isEmpty() const { return !scenePosition && arrayId == noId && objectId == noId; }

    std::optional<QPointF> scenePosition;
    unsigned int arrayId = noId;
    unsigned int objectId = noId;
};
