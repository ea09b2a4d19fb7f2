#pragma once

#include "canvas_interaction.h"
#include "canvas_item.h"

#include <QFlags>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>

class CanvasFixture;

// Hit testing and selection, the press side of the canvas: every press goes
// through here to start a state's gesture (a drag, a rubber band, an
// active-area edit, a placement), the overlap menu, the click bookkeeping
// with its pending selection changes, the group mask clicks of the record
// state and the rubber band. The press's bookkeeping stays the controller's
// (CanvasScenePrivate::pressScenePos and the fields beside it). GUI thread
// only.
class SelectionInteraction : public CanvasInteraction
{
public:
    // What a hit test may find.
    enum HitTestFlag : quint32 {
        HitFixtures = 0x1,
        HitGroups = 0x2,
        HitGroupAnchors = 0x4,
        ChooseOverlapping = 0x10,
    };
    Q_DECLARE_FLAGS(HitTestFlags, HitTestFlag)

    using CanvasInteraction::CanvasInteraction;

    // RubberBandSelect and RubberBandZoom: the band follows the mouse;
    // BlockedPress: the forbidden cursor, and the click is forgotten.
    void mouseMove(QGraphicsSceneMouseEvent& event) override;
    // The end of the band, or of the blocked press.
    void mouseRelease(QGraphicsSceneMouseEvent& event) override;
    // Repaints the band's rectangle (a thin band one pixel round).
    void invalidateRubberBand(QRectF const& rect);

    void handleMousePress(QGraphicsSceneMouseEvent* event);
    void updateClickCount(QGraphicsSceneMouseEvent* event);
    void handleMousePress(QGraphicsSceneMouseEvent* event, unsigned int clickCount);
    // The item under the point that the flags allow; `menuShown` (optional)
    // says whether the user was asked to choose among overlapping items.
    CanvasItem topMostItem(QPointF const& scenePos, HitTestFlags flags, bool* menuShown = nullptr);
    // Lets the user choose in a menu; the chosen index, -1 when dismissed.
    int selectItem(QList<CanvasItem> const& candidates);
    // The text of a fixture's entry in the overlap menu.
    static QString overlapMenuText(CanvasFixture const& item);
    void handleSelectionClick(unsigned int arrayId, unsigned int objectId, Qt::MouseButton button,
                              Qt::KeyboardModifiers modifiers, bool chosenFromMenu);
    // The release's selection changes: the pending tags are applied.
    void applyPendingClicks();
    void toggleGroupMask(unsigned int groupId);
    void selectItemsInRubberBand(bool additive, bool fixturesOnly, Qt::ItemSelectionMode mode);
    void finishRubberBandSelect(QGraphicsSceneMouseEvent* event);
    // Whether live control drives the geometry of any selected group.
    bool selectedGroupsLiveControlled() const;
    unsigned int selectedArrayId() const;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(SelectionInteraction::HitTestFlags)
