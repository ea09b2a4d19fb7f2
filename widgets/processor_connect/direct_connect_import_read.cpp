#include "direct_connect_import_read.h"

#include <os/happens_before.h>
#include <processor_comms/direct_connect/direct_connect_files.h>

#include <QByteArray>
#include <QFile>
#include <QFutureWatcher>
#include <QJsonObject>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace DirectConnect {

// What the pool thread works on. The read and the pool task each hold a
// reference, so the task keeps it alive when the read goes first; the pool
// thread writes the outcome before its future finishes, and the GUI thread
// reads it only once the watcher reports that.
struct ImportRead::Task {
    QString path;
    ImportedFile outcome;
};

ImportRead::ImportRead(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

ImportRead::~ImportRead()
{
    // The watcher goes with the read: a finish already queued is not
    // delivered, and the task drops its own reference when it ends.
    delete m_watcher;
}

ImportedFile ImportRead::readFile(QString const& path)
{
    ImportedFile imported;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        imported.outcome = ImportedFile::NotOpened;
        imported.errorString = file.errorString();
        return imported;
    }
    // Read with the bound rather than measured: a device or a pipe has no
    // size, and a file may grow after it was measured.
    QByteArray const text = file.read(MaximumFileSize + 1);
    if (text.size() > MaximumFileSize) {
        imported.outcome = ImportedFile::TooLarge;
        return imported;
    }
    QJsonObject const object = parseDocument(text);
    imported.entries = entriesFromJson(object);
    imported.count = entriesCount(object);
    return imported;
}

void ImportRead::start()
{
    if (m_task)
        return;
    m_task = std::make_shared<Task>();
    m_task->path = m_path;
    m_watcher = new QFutureWatcher<void>(this);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &ImportRead::taskFinished);
    std::shared_ptr<Task> const task = m_task;
    m_watcher->setFuture(QtConcurrent::run(HappensBefore::handedOver([task] {
        task->outcome = readFile(task->path);
        HappensBefore::handOver(task.get());
    })));
}

ImportedFile ImportRead::takeResult()
{
    return m_task ? std::move(m_task->outcome) : ImportedFile();
}

void ImportRead::taskFinished()
{
    HappensBefore::takeOver(m_task.get());
    m_watcher->deleteLater();
    m_watcher = nullptr;
    emit finished();
}

} // namespace DirectConnect
