/*
 * Compares two versions of a directory by walking their number-to-id maps side by side, gathers
 * the differences per object, and emits the signals only after the walk. The id-to-number maps are
 * not consulted.
 */
#include "directory_transponder_base.h"

#include <limits>
#include <map>
#include <utility>

DirectoryTransponderBase::DirectoryTransponderBase(unsigned int arrayId, unsigned int objId, unsigned int dbId)
    : Archive::ObjectTransponder(arrayId, objId, dbId)
{
}

void DirectoryTransponderBase::checkChanges(unsigned int arrayId, DirectoryBase const& oldDirectory,
                                            DirectoryBase const& newDirectory)
{
    constexpr decimal none = std::numeric_limits<decimal>::infinity();
    // Per affected id: (new number, old number).
    std::map<Archive::ObjectId, std::pair<decimal, decimal>> changes;
    // emplace leaves an existing entry alone, so the half found earlier is kept when the same id
    // turns up under another number.
    auto entryOf = [&](Archive::ObjectId id) -> std::pair<decimal, decimal>& {
        return changes.emplace(id, std::make_pair(none, none)).first->second;
    };

    auto const& oldMap = oldDirectory.numberToId();
    auto const& newMap = newDirectory.numberToId();
    auto oldIt = oldMap.begin();
    auto newIt = newMap.begin();
    // Both maps ascend by number, so the smaller one is missing from the other side. With old 1 to
    // 10, 2 to 20 and new 1 to 10, 3 to 20, the first pair is skipped, 2 is noted as old and 3 as
    // new for id 20, and one signal carries (20, 3, 2).
    while (oldIt != oldMap.end() && newIt != newMap.end()) {
        // Comparisons with NaN are false, so a NaN number counts as different.
        bool const sameNumber = newIt->first == oldIt->first;
        if (sameNumber && newIt->second == oldIt->second) {
            ++oldIt;
            ++newIt;
        } else if (newIt->first < oldIt->first) {
            entryOf(newIt->second).first = newIt->first;
            ++newIt;
        } else if (newIt->first > oldIt->first) {
            entryOf(oldIt->second).second = oldIt->first;
            ++oldIt;
        } else {
            // The same number now belongs to another object: one id gains it and the other loses
            // it.
            entryOf(newIt->second).first = newIt->first;
            entryOf(oldIt->second).second = oldIt->first;
            ++oldIt;
            ++newIt;
        }
    }
    for (; newIt != newMap.end(); ++newIt)
        entryOf(newIt->second).first = newIt->first;
    for (; oldIt != oldMap.end(); ++oldIt)
        entryOf(oldIt->second).second = oldIt->first;

    for (auto const& change : changes)
        emit objectChanged(arrayId, change.first, change.second.first, change.second.second);
}
