/*
 * Defines the shared merge-identity counter once; the first key is 0.
 */
#include <commands/unique_instance.h>

template <>
int UniqueInstance<int, CompressibleCommandTag>::nextKey = 0;
