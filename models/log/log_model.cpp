#include "log_model.h"

#include <gorvik_widgets/models/model_writer.h>

#include <gorvik_core/bitvector.h>

#include <os/happens_before.h>
#include <os/logging.h>

#include <QMetaObject>
#include <QSaveFile>

#include <algorithm>

namespace {

// Marked for translation, but shown as written: the names are fixed when the
// program starts, before any translation is loaded.
char const* const logModelLevelNames[] = {
    QT_TRANSLATE_NOOP("QObject", "???"),    QT_TRANSLATE_NOOP("QObject", "???"),
    QT_TRANSLATE_NOOP("QObject", "Critical"), QT_TRANSLATE_NOOP("QObject", "Terse"),
    QT_TRANSLATE_NOOP("QObject", "Normal"), QT_TRANSLATE_NOOP("QObject", "Extended"),
    QT_TRANSLATE_NOOP("QObject", "Verbose"), QT_TRANSLATE_NOOP("QObject", "Debug"),
};

} // namespace

LogModel::LogModel(QObject* parent)
    : QAbstractListModel(parent)
{
    Logging::installLogCallback(&LogModel::logCallback, this);
}

LogModel::~LogModel()
{
    // Taken under the logging lock: once it returns no callback runs or will
    // run with this model, and the calls it queued die with the object.
    Logging::removeLogCallback(&LogModel::logCallback, this);
}

void LogModel::logCallback(unsigned int level, long time, char const* text, void* model)
{
    if (level < firstLevel || level > lastLevel)
        return;
    auto* const self = static_cast<LogModel*>(model);
    // Runs under the logging lock, which every logging thread waits for:
    // only the bytes are kept here, the text and time are made on the
    // model's thread.
    bool first = false;
    {
        std::lock_guard<std::mutex> const lock(self->m_pendingMutex);
        PendingBatch& pending = self->m_pending;
        first = pending.messages.empty();
        std::size_t const begin = pending.texts.size();
        pending.texts.append(text);
        pending.messages.push_back(Pending{level, qint64(quint32(time)), begin, pending.texts.size() - begin});
    }
    // Queued even on the model's own thread: the sink runs under the logging
    // lock, and a listener of the model's signals that logged would wait for
    // that lock for ever. The call already queued takes later messages too.
    // The model outlives the call: its destructor removes this sink before
    // it goes, and Qt drops the calls still posted to it.
    if (first)
        QMetaObject::invokeMethod(self, HappensBefore::handedOver([self] { self->addPendingMessages(); }),
                                  Qt::QueuedConnection);
}

void LogModel::addPendingMessages()
{
    // Taken from the member, so that a listener that runs this again (by
    // processing events) works on a batch of its own.
    PendingBatch batch = std::move(m_adding);
    batch.messages.clear();
    batch.texts.clear();
    {
        std::lock_guard<std::mutex> const lock(m_pendingMutex);
        std::swap(batch, m_pending);
    }
    std::vector<Pending> const& pending = batch.messages;
    auto const textOf = [&batch](Pending const& message) {
        return QString::fromUtf8(batch.texts.data() + message.textBegin, int(message.textSize));
    };
    // Messages of one second share their time.
    qint64 madeSeconds = -1;
    QDateTime made;
    auto timeOf = [&madeSeconds, &made](qint64 seconds) -> QDateTime const& {
        if (seconds != madeSeconds) {
            made = QDateTime::fromSecsSinceEpoch(seconds);
            madeSeconds = seconds;
        }
        return made;
    };
    std::size_t next = 0;
    while (next < pending.size()) {
        // A run of messages each no older than the one before and than the
        // newest entry: one by one, each would go to the top.
        std::size_t end = next;
        if (m_entries.empty() || !(timeOf(pending[next].seconds) < m_entries.front().time)) {
            end = next + 1;
            while (end < pending.size() && pending[end].seconds >= pending[end - 1].seconds)
                ++end;
        }
        if (end == next) {
            Pending const& message = pending[next];
            prependMessage(message.level, timeOf(message.seconds), textOf(message), true);
            ++next;
            continue;
        }
        bool critical = false;
        for (std::size_t i = next; i < end; ++i)
            critical = critical || pending[i].level == criticalLevel;
        // Of a run longer than the table only its newest messages stay: the
        // older ones would be added only to be pushed out at once.
        std::size_t const first = end - std::min(end - next, std::size_t(maximumEntries));
        beginInsertRows(QModelIndex(), 0, int(end - first) - 1);
        for (std::size_t i = first; i < end; ++i) {
            Pending const& message = pending[i];
            m_entries.push_front(Entry{message.level, timeOf(message.seconds), textOf(message).trimmed(), true});
        }
        endInsertRows();
        if (critical)
            setCriticalAlert();
        if (m_entries.size() > std::size_t(maximumEntries))
            removeRows(unsigned(maximumEntries), unsigned(m_entries.size()) - 1);
        next = end;
    }
    batch.messages.clear();
    batch.texts.clear();
    m_adding = std::move(batch);
}

bool LogModel::saveLog(QString const& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    ModelWriter::write(&file, const_cast<LogModel*>(this), ModelWriter::CommaSeparated, bitvector(), Qt::DisplayRole);
    return file.commit();
}

void LogModel::prependMessage(unsigned int level, QDateTime const& time, QString const& text, bool local)
{
    if (level < firstLevel || level > lastLevel)
        return;
    // Newest first: the message goes after every strictly newer entry, so
    // among equal times the one added last comes first.
    auto const at = std::partition_point(m_entries.begin(), m_entries.end(),
                                         [&time](Entry const& entry) { return entry.time > time; });
    int const row = int(at - m_entries.begin());
    if (row >= maximumEntries)
        return;
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(at, Entry{level, time, text.trimmed(), local});
    endInsertRows();
    if (level == criticalLevel)
        setCriticalAlert();
    if (m_entries.size() > std::size_t(maximumEntries))
        removeRows(unsigned(maximumEntries), unsigned(m_entries.size()) - 1);
}

void LogModel::removeRemoteMessages()
{
    // Runs from the top; each removal moves the later runs up by its size.
    int removed = 0;
    int const count = int(m_entries.size());
    int row = 0;
    while (row < count) {
        if (m_entries[std::size_t(row - removed)].local) {
            ++row;
            continue;
        }
        int const first = row;
        while (row < count && !m_entries[std::size_t(row - removed)].local)
            ++row;
        removeRows(unsigned(first - removed), unsigned(row - 1 - removed));
        removed += row - first;
    }
}

void LogModel::removeRows(unsigned int first, unsigned int last)
{
    if (first > last || last >= m_entries.size())
        return;
    beginRemoveRows(QModelIndex(), int(first), int(last));
    m_entries.erase(m_entries.begin() + first, m_entries.begin() + last + 1);
    endRemoveRows();
}

void LogModel::setCriticalAlert()
{
    if (m_criticalAlert)
        return;
    m_criticalAlert = true;
    emit criticalAlert(true);
}

void LogModel::acknowledgeCriticalAlert()
{
    if (!m_criticalAlert)
        return;
    m_criticalAlert = false;
    emit criticalAlert(false);
}

int LogModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

int LogModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant LogModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_entries.size()))
        return QVariant();
    Entry const& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case TimestampColumn:
            return entry.time;
        case LevelColumn:
            return levelName(entry.level);
        case MessageColumn:
            return entry.text;
        default:
            return QVariant();
        }
    case LevelRole:
        return QVariant(entry.level);
    case LocalRole:
        return QVariant(entry.local);
    default:
        return QVariant();
    }
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case TimestampColumn:
        return tr("Timestamp");
    case LevelColumn:
        return tr("Level");
    case MessageColumn:
        return tr("Message");
    default:
        return QVariant();
    }
}

QString LogModel::levelName(unsigned int level)
{
    if (level < firstLevel || level > lastLevel)
        return QString();
    return QString::fromLatin1(logModelLevelNames[level - firstLevel]);
}
