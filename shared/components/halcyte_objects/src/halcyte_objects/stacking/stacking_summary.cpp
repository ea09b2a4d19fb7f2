/*
 * Derives the stack's display lines and its size from the properties, the leader state and the
 * known members. Both functions rest on isStacked and showsLeader, which keeps the number of lines
 * equal to the count.
 */
#include "stacking_summary.h"

#include "stacking_communication_state.h"
#include "stacking_member_state.h"
#include "stacking_properties.h"

#include <QStringList>

namespace Stacking {

namespace {

bool isStacked(StackingMode mode)
{
    // Names the two stacked modes instead of excluding Disabled, so an unknown value read from a
    // stream counts as not stacked.
    return mode == StackingMode::Leader || mode == StackingMode::Member;
}

bool showsLeader(StackingProperties const& properties, StackingMemberState const& memberState)
{
    return properties.stackingMode == StackingMode::Leader
        || (properties.stackingMode == StackingMode::Member && memberState.leaderPresent);
}

} // namespace

QStringList summaryLines(StackingProperties const& properties, StackingMemberState const& memberState,
                         StackingCommunicationState const& communication)
{
    QStringList lines;
    if (!isStacked(properties.stackingMode))
        return lines;
    if (showsLeader(properties, memberState))
        lines << memberState.leaderLabel() + QLatin1Char(' ') + toString(StackingMode::Leader);
    lines << communication.memberLabels();
    return lines;
}

int processorCount(StackingProperties const& properties, StackingMemberState const& memberState,
                   StackingCommunicationState const& communication)
{
    if (!isStacked(properties.stackingMode))
        return 0;
    // A member that knows its leader and has three entries in the member map gets 3 + 1 = 4;
    // without a known leader it gets 3.
    return int(communication.members.size()) + (showsLeader(properties, memberState) ? 1 : 0);
}

} // namespace Stacking
