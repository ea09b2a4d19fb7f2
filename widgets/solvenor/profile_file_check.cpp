#include "profile_file_check.h"

#include <gorvik_core/progress_handler.h>
#include <halcyte_objects/solvenor/profile_bundle.h>
#include <os/happens_before.h>

#include <QFile>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace Solvenor::Widgets {

// What the pool thread works on. The check and the pool task each hold a
// reference, so the task keeps it alive when the check goes first; the pool
// thread writes the outcome and lets the medium go before its future
// finishes, and the GUI thread reads the outcome only once the watcher
// reports that. From the GUI thread only the handler's cancel flag is
// touched meanwhile.
struct ProfileFileCheck::Task {
    QString path;
    Loader loader;
    ProgressHandler progress;
    boost::shared_ptr<MountGuard> medium;
    bool loaded = false;
    QString error;
};

ProfileFileCheck::ProfileFileCheck(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_loader(&ProfileFileCheck::loadBundleFile)
{
}

ProfileFileCheck::~ProfileFileCheck()
{
    cancel();
}

bool ProfileFileCheck::loadBundleFile(QString const& path, ProgressHandler& progress, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("Cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    ProfileBundle bundle;
    return bundle.load(file, error, &progress);
}

void ProfileFileCheck::setLoader(Loader loader)
{
    m_loader = std::move(loader);
}

void ProfileFileCheck::holdMedium(boost::shared_ptr<MountGuard> medium)
{
    m_medium = std::move(medium);
}

void ProfileFileCheck::start()
{
    if (m_task)
        return;
    m_task = std::make_shared<Task>();
    m_task->path = m_path;
    m_task->loader = m_loader;
    m_task->medium = std::move(m_medium);
    m_watcher = new QFutureWatcher<void>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &ProfileFileCheck::taskFinished);
    std::shared_ptr<Task> const task = m_task;
    m_watcher->setFuture(QtConcurrent::run(HappensBefore::handedOver([task] {
        task->loaded = task->loader(task->path, task->progress, &task->error);
        // Nothing reads the file any more. Letting a guard go only drops a
        // count (MountGuard's registry is touched when one is made, on the
        // GUI thread), which is safe on any thread.
        task->medium.reset();
        HappensBefore::handOver(task.get());
    })));
}

void ProfileFileCheck::cancel()
{
    if (!m_watcher)
        return;
    // The watcher goes with its connection: a finish already queued is not
    // delivered. The task ends on its own and drops its reference.
    delete m_watcher;
    m_watcher = nullptr;
    m_task->progress.cancel();
}

void ProfileFileCheck::taskFinished()
{
    HappensBefore::takeOver(m_task.get());
    m_watcher->deleteLater();
    m_watcher = nullptr;
    emit finished(m_task->loaded, m_task->error);
}

} // namespace Solvenor::Widgets
