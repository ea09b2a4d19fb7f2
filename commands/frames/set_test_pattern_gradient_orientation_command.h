#pragma once

#include <commands/frames/test_pattern_property_command.h>

#include <Qt>

// Sets the direction of the test patterns' gradients; refused when
// unchanged. Consecutive changes fold into one undo step, and a sequence that
// ends at the direction it started from leaves no step at all. GUI thread.
class SetTestPatternGradientOrientation : public TestPatternPropertyCommand<Qt::Orientation>
{
public:
    explicit SetTestPatternGradientOrientation(Qt::Orientation value);
    ~SetTestPatternGradientOrientation() override;

    bool prepare() override;
    int id() const override;
    // Called on the older command after the newer one ran: always absorbs
    // it, and marks this command obsolete when the stored direction is back
    // at the one this command started from.
    bool mergeWith(QUndoCommand const* other) override;
};
