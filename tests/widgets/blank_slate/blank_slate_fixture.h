#pragma once

#include <appengine/project_management_delegate.h>
#include <halcyte_objects/data_model/new_project_data.h>
#include <halcyte_objects/vocabulary/platform.h>
#include <platform_configurations/create_platform_definition.h>
#include <platform_configurations/platform_configuration.h>

#include "../../platform_configurations/test_platform_configuration.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <list>
#include <memory>
#include <vector>

// Records every project operation asked of it.
class RecordingDelegate : public ProjectManagementDelegate
{
public:
    bool createProject(NewProjectData const& data) override
    {
        created.push_back(data);
        return true;
    }
    bool openProject() override
    {
        ++browsed;
        return false;
    }
    bool openProject(QString const& path) override
    {
        opened.push_back(path);
        return true;
    }
    void importProject() override { ++imported; }
    void exportProject(QString const& name) override { exported.push_back(name); }
    void deleteProjects(std::list<QString> const& names) override { deleted.push_back(names); }

    std::vector<NewProjectData> created;
    int browsed = 0;
    std::vector<QString> opened;
    int imported = 0;
    std::vector<QString> exported;
    std::vector<std::list<QString>> deleted;
};


// The settings and the home folder (and so the documents folder) in a
// temporary folder for the test's life.
class TemporaryUserFolders
{
public:
    TemporaryUserFolders()
        : m_oldHome(qgetenv("HOME"))
    {
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        QDir(m_home.path()).mkpath(QStringLiteral("Documents"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path() + QStringLiteral("/settings"));
        QCoreApplication::setOrganizationName(QStringLiteral("QvTests"));
        QCoreApplication::setApplicationName(QStringLiteral("BlankSlateTests"));
        QSettings().clear();
    }
    ~TemporaryUserFolders() { qputenv("HOME", m_oldHome); }

    QString home() const { return m_home.path(); }
    QString documents() const { return m_home.path() + QStringLiteral("/Documents"); }

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

// Answers the first modal window of type T that comes up while it lives:
// polls from the event loop, so it also serves windows opened by nested
// exec() calls. One per expected window.
template <class T>
class ModalAnswerer
{
public:
    explicit ModalAnswerer(std::function<void(T*)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            T* const window = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible())
                return;
            m_timer.stop();
            answered = true;
            m_answer(window);
        });
        m_timer.start();
    }

    bool answered = false;

private:
    std::function<void(T*)> m_answer;
    QTimer m_timer;
};
