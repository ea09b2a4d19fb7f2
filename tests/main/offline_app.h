#pragma once

#include "remote_app_arguments.h"
#include "sized_pack_library.h"

#include <main/remote_management_app.h>

#include <widgets/blank_slate/blank_slate_widget.h>
#include <widgets/blank_slate/create_project_widget.h>
#include <widgets/main_window/main_window.h>

#include <halcyte_objects/vocabulary/platform.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <QTest>

#include <optional>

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
        if (!app->isProjectOpen())
            return false;
        QCoreApplication::processEvents();
        return true;
    }

    RemoteManagementApp* const app;
    MainWindow* window = nullptr;
};
