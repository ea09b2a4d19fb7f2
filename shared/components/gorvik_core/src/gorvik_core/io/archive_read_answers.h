#pragma once

#include "archive_reading.h"
#include "extraction_recovery.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

struct ReadingMessage;

// The program's side of one archive read that a reading process makes:
// each message of the process taken as outside input, checked within the
// request's bounds as it comes (no message of an archive read passes a
// descriptor; names and journal entries bounded in count and length, and
// what is kept of them in bytes), and the extraction's journal kept for
// what is to be undone or finished should the process end without its
// result. Owned by one read; one thread.
class ArchiveReadAnswers
{
public:
    // keptBytes: what the names, and apart the journal, may hold here, as
    // they are kept (a name's characters as its string holds them). Made
    // before the read begins (ExtractionRecovery).
    // names: where a listing's names go once its result came, and none
    // when the read is refused; may be null.
    ArchiveReadAnswers(ArchiveReadRequest const& request, bool pulled, QStringList* names, qint64 keptBytes);
    ArchiveReadAnswers(ArchiveReadAnswers const&) = delete;
    ArchiveReadAnswers& operator=(ArchiveReadAnswers const&) = delete;

    // One message of the process; false, with refusal(), when it is not
    // what the read gives. After a refusal every message is refused.
    bool take(ReadingMessage const& message);
    // What the process still had to say once it ended, or was ended: its
    // journal, checked as before; anything else goes unread.
    void takeLeft(ReadingMessage const& message);
    // Refuses the read for a cause found beside its messages (what the
    // connection carried that is not one), unless refused already.
    void refuse(QString const& cause);

    QString refusal() const { return m_refusal; }
    bool answered() const { return m_answered; }
    // The result, once answered.
    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    bool notOpened() const { return m_notOpened; }
    // The steps of progress the process told it has made.
    quint64 done() const { return m_done; }
    // The process ended without its result: see ExtractionRecovery::recover.
    // A process that sent what the read does not give has its commit
    // undone, not finished.
    bool recover(QString& error);
    // The process answered that it read whole: see ExtractionRecovery::settle.
    bool settle(QString& error) { return m_recovery.settle(error); }

    // The names that one message of a listing holds at most.
    static constexpr int namesPerMessage = 1024;

private:
    QString takeName(ReadingMessage const& message);

    ArchiveReadRequest m_request;
    bool m_pulled;
    QStringList* m_names;
    // The listing's names until its result comes.
    QStringList m_listing;
    qint64 m_keptBytes;
    ExtractionRecovery m_recovery;
    quint64 m_listed = 0;
    qint64 m_listedBytes = 0;
    quint64 m_done = 0;
    bool m_answered = false;
    bool m_ok = false;
    bool m_notOpened = false;
    QString m_error;
    QString m_refusal;
};
