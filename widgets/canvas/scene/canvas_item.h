#pragma once

class QGraphicsItem;

// What a press on the canvas hit: a fixture, a group, a group's anchor or
// nothing, with the item that stands for it.
struct CanvasItem {
    enum Type : int {
        NoItem = 0,
        FixtureItem = 1,
        GroupItem = 2,
        GroupAnchorItem = 3,
    };

    int type = NoItem;
    QGraphicsItem* item = nullptr;
};
