#pragma once

// A process-wide counter per (type, tag): each user takes the current value
// and increases it, so that values are handed out once, in the order asked.
// GUI thread only; the counters take no lock.
template <typename T, typename Tag>
struct UniqueInstance {
    static T nextKey;
};

// The tag of the merge identities of undoable commands.
struct CompressibleCommandTag {
};

// Defined once, in the commands library, so that every library that holds
// commands draws from the same counter.
template <>
int UniqueInstance<int, CompressibleCommandTag>::nextKey;
