#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QString>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

// The user-visible log: the newest messages logged at levels 128 to 135, by
// this application (local) and, in the remote client, by the connected
// processor (remote), newest first, with a critical-alert flag. It is the
// logging sink the engine installs: messages logged on any thread are queued
// to the model's thread, where every change and signal happens. Owned by the
// engine. The engine's parts call the three virtual operations; doubles in
// tests replace them.
class LogModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        LevelRole = Qt::UserRole + 1,
        LocalRole = Qt::UserRole + 2,
    };
    enum Column {
        TimestampColumn = 0,
        LevelColumn = 1,
        MessageColumn = 2,
    };
    static constexpr unsigned int firstLevel = 128;
    static constexpr unsigned int criticalLevel = 130;
    static constexpr unsigned int lastLevel = 135;
    static constexpr int maximumEntries = 1000;

    explicit LogModel(QObject* parent = nullptr);
    ~LogModel() override;

    // Writes every entry (not just the filtered ones) as RFC 4180
    // comma-separated text: the column titles, then one line per entry,
    // newest first. False, with the file left as it was, when it cannot be
    // written.
    virtual bool saveLog(QString const& path) const;

    // Adds the message where its time puts it (after every strictly newer
    // entry); ignores levels outside 128 to 135 and, with a full table,
    // messages no newer than every kept one. Text is trimmed.
    Q_INVOKABLE virtual void prependMessage(unsigned int level, QDateTime const& time, QString const& text,
                                            bool local);

    // Removes every entry that came from a processor, one notification per
    // run of adjacent rows.
    virtual void removeRemoteMessages();

    // Removes the rows first to last with one notification; the base's
    // overload (views asking to remove rows) stays refused.
    using QAbstractListModel::removeRows;
    void removeRows(unsigned int first, unsigned int last);
    void setCriticalAlert();
    void acknowledgeCriticalAlert();
    bool criticalAlertRaised() const { return m_criticalAlert; }

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The name of a level from 128 to 135; empty for any other.
    static QString levelName(unsigned int level);

signals:
    void criticalAlert(bool raised);

private:
    struct Entry {
        unsigned int level = 0;
        QDateTime time;
        QString text;
        bool local = true;
    };

    static void logCallback(unsigned int level, long time, char const* text, void* model);
    // Adds the messages logged since the last call, in the order they came:
    // a run that all goes to the top is inserted with one notification.
    void addPendingMessages();

    std::deque<Entry> m_entries;
    // Messages logged and not yet added, filled on any thread; one queued
    // call adds all that gathered before it runs. The texts follow each
    // other in one buffer, so that a message costs no allocation of its own
    // under the logging lock.
    struct Pending {
        unsigned int level = 0;
        qint64 seconds = 0;
        std::size_t textBegin = 0;
        std::size_t textSize = 0;
    };
    struct PendingBatch {
        std::vector<Pending> messages;
        std::string texts;
    };
    std::mutex m_pendingMutex;
    PendingBatch m_pending;
    // The batch being added, swapped with m_pending and kept with its
    // capacity for the next one.
    PendingBatch m_adding;
    bool m_criticalAlert = false;
};
