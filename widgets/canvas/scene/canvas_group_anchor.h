#pragma once

#include <archive/object_ptr.h>

#include <QGraphicsEllipseItem>

class Group;

// The round handle of a group's anchor, the origin of the group's offset
// and rotation; 10 screen pixels wide at any zoom. Shown while its group is
// selected.
class CanvasGroupAnchor : public QGraphicsEllipseItem
{
public:
    explicit CanvasGroupAnchor(QGraphicsItem* parent = nullptr);
    ~CanvasGroupAnchor() override;

    // Colour and position from the group and the edit preset.
    void initialise(Archive::ConstObjectPtr<Group> const& group);

    unsigned int groupId() const { return m_groupId; }

private:
    unsigned int m_groupId = 0xFFFFFFFF;
};
