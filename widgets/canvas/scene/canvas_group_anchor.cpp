/*
 * Centres the ellipse on the item's own origin, so that its position is the anchor point itself.
 */
#include "canvas_group_anchor.h"

#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/preset/position_preset.h>
#include <halcyte_objects/preset/preset.h>

#include <archive/object_access.h>

#include <QBrush>

CanvasGroupAnchor::CanvasGroupAnchor(QGraphicsItem* parent)
    : QGraphicsEllipseItem(-5, -5, 10, 10, parent)
{
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIgnoresTransformations);
}

CanvasGroupAnchor::~CanvasGroupAnchor() = default;

void CanvasGroupAnchor::initialise(Archive::ConstObjectPtr<Group> const& group)
{
    if (!group)
        return;
    m_groupId = group->getObjectId();
    setBrush(QBrush(group->colour()));
    Archive::ConstObjectPtr<Preset> const preset(Archive::get(Halcyte::editPresetTag));
    // CanvasGroup::initialise runs cacheShape first, so without a position preset the handle stays
    // where that put it; otherwise an offset of (3, 4) and an anchor of (10, 0) move it to (13,
    // 4).
    if (preset && preset->positionPreset()) {
        PositionPreset::Transformation const t = preset->positionPreset()->transformation(m_groupId);
        setPos(t.offset + t.anchor);
    }
}
