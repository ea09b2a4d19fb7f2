/*
 * Orders keys by fixture first and asks for the live pack priorities only on a tie, while equality
 * compares the pack ids themselves.
 */
#include "fix_and_pack_key.h"

#include "pack_priority_source.h"

bool FixAndPackKey::operator<(FixAndPackKey const& other) const
{
    FixTemplateKey const mine = key();
    FixTemplateKey const theirs = other.key();
    if (mine != theirs)
        return mine < theirs;
    return PackPrioritySource::priorityOf(packId) < PackPrioritySource::priorityOf(other.packId);
}

bool FixAndPackKey::operator==(FixAndPackKey const& other) const
{
    return key() == other.key() && packId == other.packId;
}
