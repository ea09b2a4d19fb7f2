#pragma once

class QStringList;
class StackingCommunicationState;
class StackingMemberState;
class StackingProperties;

namespace Stacking {

// The stack as this processor sees it. For a leader, or for a member that
// knows its leader, the first line is the leader's label followed by a
// blank and the Leader mode text; then one line per known member, in
// identifier order. Empty while stacking is disabled.
QStringList summaryLines(StackingProperties const& properties, StackingMemberState const& memberState,
                         StackingCommunicationState const& communication);

// The processors of the stack: the known members, plus one for a leader,
// plus one for a member only while it knows its leader; 0 while stacking is
// disabled.
int processorCount(StackingProperties const& properties, StackingMemberState const& memberState,
                   StackingCommunicationState const& communication);

} // namespace Stacking
