#pragma once

#include <library_test_packs.h>
#include <test_fixture_library.h>

#include <fixture_library/fixture_library.h>

#include <gorvik_core/progress_handler.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QStringList>

#include <map>
#include <memory>
#include <set>

// A pack that hands out copies of the templates it was given.
class TemplatePack : public MemoryPack
{
public:
    explicit TemplatePack(std::map<FixTemplateKey, FixtureTemplate> const& templates)
        : MemoryPack(LibraryTestPacks::packId(0x41, 0x01000000), QStringLiteral("Operations"), keysOf(templates))
        , m_templates(templates)
    {
    }

    bool getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType) const override
    {
        auto const found = m_templates.find(key);
        if (found == m_templates.end())
            return false;
        out = found->second;
        return true;
    }

private:
    static std::set<FixTemplateKey> keysOf(std::map<FixTemplateKey, FixtureTemplate> const& templates)
    {
        std::set<FixTemplateKey> keys;
        for (auto const& entry : templates)
            keys.insert(entry.first);
        return keys;
    }

    std::map<FixTemplateKey, FixtureTemplate> m_templates;
};

// Installs the process's fixture library holding the templates for the
// holder's lifetime.
class InstalledLibrary
{
public:
    explicit InstalledLibrary(std::map<FixTemplateKey, FixtureTemplate> const& templates)
    {
        auto* library = new TestFixtureLibrary;
        library->setModels(std::make_unique<RecordingModels>(m_modelCalls));
        FixtureLibrary::initialise(library);
        ProgressHandler handler;
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->load(std::make_shared<TemplatePack>(templates), handler);
        library->syncFromKeptPacks(handler, nullptr);
    }
    ~InstalledLibrary() { FixtureLibrary::shutdown(); }
    InstalledLibrary(InstalledLibrary const&) = delete;
    InstalledLibrary& operator=(InstalledLibrary const&) = delete;

private:
    QStringList m_modelCalls;
};
