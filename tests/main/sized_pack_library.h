#pragma once

#include "test_fixture_library.h"

#include <main/management_app.h>

#include <appengine/halcyte_app_engine.h>
#include <appengine/halcyte_selection_manager.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/parts/property_widget_list.h>
#include <appengine/processor_ui_core.h>
#include <gorvik_core/progress_handler.h>

#include <widgets/fixture_library/fixture_library_widget.h>

#include <QAbstractProxyModel>
#include <QApplication>
#include <QTreeView>
#include <QUuid>

#include <memory>
#include <set>

// A pack of plain fixture types that all have one size, so that placed
// fixtures show: 8 by 4 pixels over `width` by `height`.
class SizedPack : public MemoryPack
{
public:
    SizedPack(QUuid const& id, QString const& name, std::set<FixTemplateKey> const& keys, int width, int height)
        : MemoryPack(FixturePack::Id(id, 0x01000000, 0), name, keys)
        , m_width(width)
        , m_height(height)
    {
        // Plain fixture types, which the library panel offers first.
        for (auto& entry : fixtures)
            entry.second.fixtureClass = FixtureClass::Fixture;
    }
    bool getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType scope) const override
    {
        bool const found = MemoryPack::getFixtureTemplate(key, out, scope);
        out.setDimensions(8, 4, m_width, m_height);
        return found;
    }

private:
    int m_width;
    int m_height;
};

// The test library that the application uses instead of its disk library,
// with one pack loaded.
class SizedPackLibrary : public TestFixtureLibrary
{
public:
    void loadPack(std::shared_ptr<FixturePack> pack)
    {
        ProgressHandler handler;
        FixtureLibrary::ChangeGuard guard(*this, handler, false);
        load(std::move(pack), handler);
        syncFromKeptPacks(handler, nullptr);
    }
};

// The selection manager over the engine's property widget list, its changes
// reaching the application as its start-up would connect them; kept where one
// is already made.
inline void initialiseSelection(ManagementApp& app)
{
    if (HalcyteSelectionManager::get())
        return;
    HalcyteSelectionManager::initialise(*app.engine().processorUiCore->propertyWidgetList,
                                        *app.engine().panelTopology);
    QObject::connect(HalcyteSelectionManager::get(), &SelectionManager::selectionChanged, &app,
                     &ManagementApp::handleSelectionChange);
}

// A library holding `pack` in place of the application's disk library, with
// the library panel's filter following it as at start-up.
inline SizedPackLibrary* installSizedPackLibrary(ManagementApp& app, std::shared_ptr<FixturePack> pack)
{
    // The library panel lets go of the start-up library's model (which holds
    // the shipped pack's rows) before that library goes.
    app.engine().processorUiCore->addFixtureProxyModel->setLibraryModel(nullptr);
    // So do the library pages made at start-up, which the test's library
    // does not replace.
    for (QWidget* const widget : QApplication::allWidgets()) {
        if (auto* const page = qobject_cast<FixtureLibraryWidget*>(widget)) {
            if (auto* const proxy = qobject_cast<QAbstractProxyModel*>(page->tree()->model()))
                proxy->setSourceModel(nullptr);
        }
    }
    QCoreApplication::processEvents();
    FixtureLibrary::shutdown();
    auto* const library = new SizedPackLibrary;
    FixtureLibrary::initialise(library);
    app.engine().fixtureLibrary = library;
    library->loadPack(std::move(pack));
    app.engine().processorUiCore->addFixtureProxyModel->setLibraryModel(library->model());
    return library;
}
