/*
 * Serves fixture templates from a map in memory. The constructor copies the map and passes its
 * keys to MemoryPack, which makes one fixture entry for each, so the listed fixtures and the
 * templates found later agree.
 */
#pragma once

#include <library_test_packs.h>
#include <test_fixture_library.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QString>

#include <map>
#include <set>

// A pack that hands out copies of the templates it was given.
class TemplatePack : public MemoryPack
{
public:
    explicit TemplatePack(std::map<FixTemplateKey, FixtureTemplate> const& templates, int packSeed = 0x41,
                          QString const& name = QStringLiteral("Operations"))
        : MemoryPack(LibraryTestPacks::packId(packSeed, 0x01000000), name, keysOf(templates))
        , m_templates(templates)
    {
    }

    // An unknown key leaves `out` untouched. This lookup doesn't raise `loads` or consult
    // `failing`, `classes` or `subDevices`.
    bool getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType) const override
    {
        auto const found = m_templates.find(key);
        if (found == m_templates.end())
            return false;
        out = found->second;
        return true;
    }

private:
    // Static because it runs for the base class's constructor, before m_templates exists.
    static std::set<FixTemplateKey> keysOf(std::map<FixTemplateKey, FixtureTemplate> const& templates)
    {
        std::set<FixTemplateKey> keys;
        for (auto const& entry : templates)
            keys.insert(entry.first);
        return keys;
    }

    std::map<FixTemplateKey, FixtureTemplate> m_templates;
};
