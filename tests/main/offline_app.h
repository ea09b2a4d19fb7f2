#pragma once

#include "remote_app_arguments.h"
#include "sized_pack_library.h"

#include <main/project/project_session.h>
#include <main/remote_management_app.h>

#include <appengine/halcyte_actions.h>
#include <appengine/halcyte_app_engine.h>
#include <appengine/parts/add_fixture_proxy_model.h>
#include <appengine/processor_ui_core.h>
#include <fixture_library/fixture_library.h>
#include <fixture_library/models/fixture_library_model.h>
#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/canvas/view/halcyte_canvas_view.h>
#include <widgets/fixture_placement/add_fixture_widget.h>
#include <widgets/fixture_placement/fixture_types_widget_delegate.h>
#include <widgets/main_window/main_window.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

// The offline program as its start-up leaves it: the application object, its main window shown at the size
// given, and the selection manager over the engine's property widget list. `window` is null when the
// application made none.
class OfflineApp
{
    RemoteAppArguments m_arguments{"--offline"};

public:
    explicit OfflineApp(QSize windowSize)
        : app(static_cast<RemoteManagementApp*>(RemoteManagementApp::create(m_arguments.argc(), m_arguments.argv())))
    {
        QCoreApplication::sendPostedEvents(app);
        window = MainWindow::get();
        if (!window)
            return;
        window->resize(windowSize);
        window->show();
        initialiseSelection(*app);
    }

    // A new project named `name` in `directory`, made through the start page's form as the operator makes
    // it, for the form's first processor or the one given; whether it opened.
    bool createProject(QString const& directory, QString const& name, std::optional<Platform> platform = {})
    {
        BlankSlateWidget* const start = window->startPage();
        start->newAction()->trigger();
        CreateProjectWidget* const form = start->createProjectPage();
        if (platform) {
            int const index = form->platformEdit->findData(unsigned(*platform));
            if (index < 0)
                return false;
            form->platformEdit->setCurrentIndex(index);
            emit form->platformEdit->activated(index);
        }
        form->directoryEdit->setText(directory);
        form->nameEdit->clear();
        QTest::keyClicks(form->nameEdit, name);
        QTest::mouseClick(form->createButton, Qt::LeftButton);
        if (!app->projectSession().isOpen())
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    // Add Fixtures From Library, and the type of the library on disk picked in the LIBRARY panel's tree
    // with a click, as the operator picks it; the canvas then adds that type where it is clicked.
    ::testing::AssertionResult addFromLibrary(FixTemplateKey const& key)
    {
        FixtureLibrary* const library = FixtureLibrary::pInstance.get();
        if (!library || !HalcyteActions::addFixtureFromLibrary->isEnabled())
            return ::testing::AssertionFailure() << "no library, or Add Fixtures From Library is disabled";
        HalcyteActions::addFixtureFromLibrary->trigger();
        QCoreApplication::processEvents();
        auto* const panel = window->findChild<AddFixtureWidget*>();
        if (!panel || !panel->isVisible())
            return ::testing::AssertionFailure() << "the LIBRARY panel is not shown";
        QTreeView* const tree = panel->tree()->treeView();
        tree->expandAll();
        QModelIndex const type =
            app->engine().processorUiCore->addFixtureProxyModel->mapFromSource(library->model()->indexForKey(key, 0));
        if (!type.isValid())
            return ::testing::AssertionFailure() << "the LIBRARY panel does not offer the type";
        tree->scrollTo(type);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(type).center());
        if (panel->tree()->currentKey() != key)
            return ::testing::AssertionFailure() << "the click did not pick the type";
        return ::testing::AssertionSuccess();
    }

    RemoteManagementApp* const app;
    MainWindow* window = nullptr;
};

// A click at a point of the scene, as the operator's mouse gives it: over, down, up.
inline void clickCanvas(HalcyteCanvasView& view, QPointF const& scenePoint)
{
    QPoint const p = view.mapFromScene(scenePoint);
    for (auto const& [type, button, buttons] :
         {std::make_tuple(QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::NoButton)),
          std::make_tuple(QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)),
          std::make_tuple(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton))}) {
        QMouseEvent event(type, p, view.viewport()->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view.viewport(), &event);
        QCoreApplication::processEvents();
    }
}
