#pragma once

#include <QObject>
#include <QString>

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>

class MountGuard;
class ProgressHandler;

template <typename T>
class QFutureWatcher;

namespace Solvenor::Widgets {

// Checks a profile file the user chose before it is handed on: loads it as a
// profile bundle on Qt's global thread pool, so that a large or hostile file
// never holds the window, and reports the outcome on the thread that made the
// check. Made, started and destroyed on the GUI thread.
//
// The pool task touches only a record of its own (a copy of the path, a copy
// of the loader with whatever that captures, the progress handler, the hold
// on the file's medium and the outcome), which it shares with the check:
// whichever of the two lets go last frees it, so the check may go while the
// load runs. Nothing here waits for the task: a cancel only asks it to stop,
// and the application's end (which waits for the global pool) is what waits
// for a task still running. The medium is let go on the pool thread as soon
// as the load has returned, cancelled or not: never while it may still read
// the file.
class ProfileFileCheck : public QObject
{
    Q_OBJECT

public:
    // Loads the file at the path; true when it is a valid bundle, else the
    // cause goes to *error. Runs on a pool thread and must end soon once the
    // handler is cancelled.
    using Loader = std::function<bool(QString const& path, ProgressHandler& progress, QString* error)>;

    explicit ProfileFileCheck(QString path, QObject* parent = nullptr);
    // Cancels a load still running and lets it end on its own: nothing
    // waits for it, and finished() is no longer emitted.
    ~ProfileFileCheck() override;

    // The real load: ProfileBundle::load on the file.
    static bool loadBundleFile(QString const& path, ProgressHandler& progress, QString* error);

    // Before start(); loadBundleFile by default. What the loader captures must
    // stay valid until the load has returned, which may be after the check
    // has gone.
    void setLoader(Loader loader);
    // Before start(): the guard that keeps the file's medium mounted, held
    // until the load has ended (or with the check, when it never starts).
    void holdMedium(boost::shared_ptr<MountGuard> medium);
    void start();
    // Stops the load at its next check of the handler; finished() is not
    // emitted for it.
    void cancel();

    QString const& path() const { return m_path; }

signals:
    void finished(bool loaded, QString const& error);

private:
    struct Task;

    void taskFinished();

    QString m_path;
    Loader m_loader;
    boost::shared_ptr<MountGuard> m_medium;
    std::shared_ptr<Task> m_task;
    QFutureWatcher<void>* m_watcher = nullptr;
};

} // namespace Solvenor::Widgets
