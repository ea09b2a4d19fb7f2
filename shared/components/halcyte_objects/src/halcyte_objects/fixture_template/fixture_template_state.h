#pragma once

#include <halcyte_objects/gravisk/gravisk_gamut.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <archive/object_base.h>

#include <set>

// What the connected processor reports for one fixture type: the gamuts it
// has found on panels of that type. A live stored object (the
// "fixture_template_state" array), one per template of the project, kept in
// step with the processor and never saved; used on the thread that owns the
// project database.
class FixtureTemplateState : public Archive::ObjectBase
{
public:
    FixtureTemplateState() = default;
    explicit FixtureTemplateState(FixTemplateKey const& key);

    // The key, then the gamuts as a set of tagged values; the same in every
    // format version. load empties the set first.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    Archive::ObjectBase* clone() const override;

    static unsigned int _getClassTag() { return 214; }

    FixTemplateKey const& key() const { return m_key; }
    void setKey(FixTemplateKey const& key) { m_key = key; }
    std::set<GraviskGamut> const& discoveredGamuts() const { return m_discoveredGamuts; }
    void setDiscoveredGamuts(std::set<GraviskGamut> const& gamuts) { m_discoveredGamuts = gamuts; }

private:
    FixTemplateKey m_key;
    std::set<GraviskGamut> m_discoveredGamuts;
};

// The type registry's factory: a new state of the unset key, as a stored object.
void* createFixtureTemplateState();
