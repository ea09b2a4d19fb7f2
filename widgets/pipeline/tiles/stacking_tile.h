#pragma once

#include "pipeline_tile.h"

enum class StackingMode : quint8;

// A tile whose stage a stack of processors can share: it draws the stacking
// indicator in the bottom-right corner of its contents, lit for a leader
// while its stack group is enabled and for a member while stacking is
// active on it, and none while stacking is disabled. The stacking properties
// of the model: 1 the mode, 2 the stack group enabled, 3 stacking active.
class StackingTile : public PipelineTile
{
    Q_OBJECT

public:
    enum StackingProperty { StackingModeProperty = 1, StackGroupEnabledProperty = 2, StackingActiveProperty = 3 };

    explicit StackingTile(PropertyWidgetList& list);
    ~StackingTile() override;

    // Repaints for the three stacking properties; overrides call it first.
    void updatePropertyValue(int propertyId, QVariant const& value) override;
    // The switch, then the stacking indicator.
    void renderFooter(QPainter& painter) const override;
    QPixmap const& getStackingPixmap(StackingMode mode) const;
};
