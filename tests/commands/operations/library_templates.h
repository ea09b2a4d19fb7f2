/*
 * Fills the process-wide fixture library from a map of templates and shuts it down again when the
 * holder is destroyed.
 */
#pragma once

#include <library_test_packs.h>
#include <template_pack.h>
#include <test_fixture_library.h>

#include <fixture_library/fixture_library.h>

#include <gorvik_core/progress_handler.h>

#include <halcyte_objects/fixture_template/fixture_template.h>

#include <QStringList>

#include <map>
#include <memory>
#include <set>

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
        // Lives until the constructor ends, so it covers both the load and the sync.
        FixtureLibrary::ChangeGuard guard(*library, handler, false);
        library->load(std::make_shared<TemplatePack>(templates), handler);
        library->syncFromKeptPacks(handler, nullptr);
    }
    ~InstalledLibrary() { FixtureLibrary::shutdown(); }
    // A copy would shut the library down a second time.
    InstalledLibrary(InstalledLibrary const&) = delete;
    InstalledLibrary& operator=(InstalledLibrary const&) = delete;

private:
    // Outlives the shutdown call, since members are destroyed after the destructor's body.
    QStringList m_modelCalls;
};
