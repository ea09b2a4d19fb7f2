#pragma once

#include <gorvik_core/bitvector_fwd.h>

#include <halcyte_objects/preset/preset.h>

#include <set>

// The groups a preset recording takes (the group mask of the preset
// editor), and the warning shown while a position preset is being recorded
// with none. GUI thread only.
class RecordedGroups
{
public:
    // Replaces the groups with the ids set in `groupIds`.
    void setAll(bitvector const& groupIds);
    void set(unsigned int groupId, bool recorded);
    void erase(unsigned int groupId) { m_ids.erase(groupId); }
    void clear() { m_ids.clear(); }
    bool contains(unsigned int groupId) const { return m_ids.count(groupId) != 0; }
    std::set<unsigned int> const& ids() const { return m_ids; }

    // Shows the warning while recording a preset of `kinds` that include
    // positions takes no group, and takes it away otherwise.
    void updateWarning(bool recording, Preset::Kinds kinds) const;

private:
    std::set<unsigned int> m_ids;
};
