#pragma once

#include <processor_comms/direct_connect/direct_connect_entry.h>

#include <QObject>
#include <QString>

#include <memory>

namespace DirectConnect {

// What the import found in a file: the entries read and the number of
// elements of its list (the entries of a document that is not a version-1
// list: none), or why the file itself could not be taken.
struct ImportedFile
{
    enum Outcome { Read, NotOpened, TooLarge };
    Outcome outcome = Read;
    QString errorString; // the file's own error text when it was not opened
    Entries entries;
    int count = 0;
};

// Reads a file chosen for import on Qt's global thread pool, so that a large
// or hostile file never holds the window, and tells on the thread that
// started it when it is done (finished). Made, started and destroyed on the
// GUI thread.
//
// The pool task touches only a record of its own (a copy of the path, the
// outcome, and under its lock the read to tell), which it shares with the
// read: whichever of the two lets go last frees it, so the read, and the
// page that owns it, may go while the task runs. The task tells the read by
// a call queued to it under that lock, and the read's destructor clears
// itself from the record under the same lock: a read that is gone is not
// told, and a call queued before it went is dropped with it. The task cannot
// be stopped part way (the JSON reader has no such point; the file is
// bounded by MaximumFileSize); it then ends on its own, and the
// application's end, which waits for the global pool, waits for one still
// running. The GUI thread reads the outcome only once the queued call says
// the task has written it.
class ImportRead : public QObject
{
    Q_OBJECT

public:
    explicit ImportRead(QString path, QObject* parent = nullptr);
    // A task still running is left to end on its own; finished() is not
    // emitted for it.
    ~ImportRead() override;

    // Reads the file at the path as the import takes it; on any thread.
    static ImportedFile readFile(QString const& path);

    void start();
    QString const& path() const { return m_path; }
    // After finished(): what the file held, handed over once.
    ImportedFile takeResult();

signals:
    void finished();

private:
    struct Task;

    void taskFinished();

    QString m_path;
    std::shared_ptr<Task> m_task;
};

} // namespace DirectConnect
