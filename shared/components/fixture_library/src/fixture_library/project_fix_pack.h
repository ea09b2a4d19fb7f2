#pragma once

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <map>

// The project pack: the fixture templates stored in the open project, held
// as a fixture pack with a fixed identity so that the library treats a
// project's own fixture types like those of an installed pack. Its fixture
// entries mirror the project templates; it holds no files, so its templates
// come from memory rather than from a pack folder. Owned by the disk
// library, filled and emptied with the project, used on the GUI thread.
class ProjectFixPack : public FixturePack
{
public:
    // "50505050-4040-3030-2020-101010101010", firmware version 0, issue 0.
    static FixturePack::Id const projectPackId;

    // Empty, with the fixed identity; created now.
    ProjectFixPack();

    // Sets the entry of the template's key from the template (creating it)
    // and keeps a copy of the template, replacing one held under that key.
    void addOrUpdateFixtureTemplate(FixtureTemplate const& fixtureTemplate);
    // Drops the entry and the template of the template's key, where held.
    void removeFixtureTemplate(FixtureTemplate const& fixtureTemplate);
    // The held template of the key, whatever the scope; false, with `out`
    // untouched, for a key the project does not hold.
    bool getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType scope) const override;
    // Empties the entries, the manufacturer names and the templates; the
    // identity and descriptive fields stay.
    void clear();

    std::map<FixTemplateKey, FixtureTemplate> const& projectTemplates() const { return m_projectTemplates; }

private:
    std::map<FixTemplateKey, FixtureTemplate> m_projectTemplates;
};
