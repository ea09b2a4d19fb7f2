#include "direct_connect_import_read.h"

#include <os/happens_before.h>
#include <processor_comms/direct_connect/direct_connect_files.h>

#include <QByteArray>
#include <QFile>
#include <QJsonObject>
#include <QMetaObject>
#include <QThreadPool>

#include <mutex>
#include <utility>

namespace DirectConnect {

// What the pool thread works on. The read and the pool task each hold a
// reference, so the task keeps it alive when the read goes first; the pool
// thread writes the outcome before it queues the call that tells the read,
// and the GUI thread reads it only in that call.
struct ImportRead::Task {
    QString path;
    ImportedFile outcome;
    // The read to tell, null once it is gone.
    std::mutex lock;
    ImportRead* owner = nullptr;
};

ImportRead::ImportRead(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

ImportRead::~ImportRead()
{
    // A call the task queued already goes with this object; the task drops
    // its own reference when it ends.
    if (m_task) {
        std::lock_guard<std::mutex> const hold(m_task->lock);
        m_task->owner = nullptr;
    }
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
    m_task->owner = this;
    std::shared_ptr<Task> const task = m_task;
    QThreadPool::globalInstance()->start(HappensBefore::handedOver([task] {
        task->outcome = readFile(task->path);
        std::lock_guard<std::mutex> const hold(task->lock);
        if (ImportRead* const owner = task->owner)
            QMetaObject::invokeMethod(owner, HappensBefore::handedOver([owner] { owner->taskFinished(); }),
                                      Qt::QueuedConnection);
    }));
}

ImportedFile ImportRead::takeResult()
{
    return m_task ? std::move(m_task->outcome) : ImportedFile();
}

void ImportRead::taskFinished()
{
    emit finished();
}

} // namespace DirectConnect
