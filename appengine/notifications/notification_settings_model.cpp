/*
 * Lays the per-condition settings and the recipient list out as one table read straight from
 * NotificationsSettings: three fixed columns, then a check column for each recipient. Cell edits
 * go into the settings in place, after which the model informs its views and restarts the delayed
 * commit. An import replaces the whole value and commits at once, with m_importing holding back
 * the reset that the changed signal would otherwise cause. Recipient columns follow the settings'
 * list, so whoever changes that list has to announce the columns through insertColumns and
 * removeColumns.
 */
#include "notification_settings_model.h"

#include <os/logging.h>


NotificationSettingsModel::NotificationSettingsModel(NotificationsSettings& settings, QObject* parent)
    : QAbstractTableModel(parent)
    , m_settings(settings)
    , m_commit(settings, this, defaultCommitDelayMs)
{
    connect(&m_settings, &NotificationsSettings::changed, this, &NotificationSettingsModel::resetIfDataChanged);
}

NotificationSettingsModel::~NotificationSettingsModel()
{
    m_commit.flush([](NotificationsSettings const& settings) { return settings.conditionEntryCount() > 0; });
}

void NotificationSettingsModel::setCommitDelay(int milliseconds)
{
    m_commit.setDelay(milliseconds);
}

int NotificationSettingsModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : m_settings.conditionEntryCount();
}

// With two recipients there are five columns: 0 to 2 are fixed, 3 and 4 belong to recipients 0 and
// 1.
int NotificationSettingsModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : firstEmailColumn + m_settings.emailSettingCount();
}

QVariant NotificationSettingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Condition");
    if (section == notifyAfterColumn)
        return tr("Notify After (seconds)");
    if (section == notifyOnErrorClearedColumn)
        return tr("Notify On Error Cleared");
    // The header is the recipient's current address, so it follows an address edit without being
    // stored here.
    if (isColumnAnEmailAddress(section))
        return m_settings.data().emailSettings[std::size_t(section - firstEmailColumn)].emailAddress;
    return QVariant();
}

// Both bounds are checked against the settings as they are now, so an index kept from before a
// recipient was removed gives nullopt instead of reaching past the list.
std::optional<Condition> NotificationSettingsModel::cellCondition(QModelIndex const& index) const
{
    if (!index.isValid() || index.row() >= m_settings.conditionEntryCount()
        || index.column() >= firstEmailColumn + m_settings.emailSettingCount())
        return std::nullopt;
    return m_settings.getCondition(index.row());
}

QVariant NotificationSettingsModel::data(QModelIndex const& index, int role) const
{
    std::optional<Condition> const condition = cellCondition(index);
    if (!condition)
        return QVariant();
    int const column = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        if (column == 0)
            return m_settings.getConditionString(*condition);
        // The delay cell stays empty for a condition that is not time based, even if a delay is
        // stored for it, and for a time-based one without a stored delay.
        if (column == notifyAfterColumn && isEventTimeBased(*condition)) {
            if (auto const delay = m_settings.getNotifyAfter(*condition))
                return qlonglong(delay->count());
        }
        return QVariant();
    }
    // The condition and delay columns fall through to an empty value, which tells a view to draw
    // no check box there.
    if (role == Qt::CheckStateRole) {
        if (column == notifyOnErrorClearedColumn)
            return m_settings.getNotifyOnErrorCleared(*condition) ? int(Qt::Checked) : int(Qt::Unchecked);
        if (isColumnAnEmailAddress(column)) {
            std::optional<EmailSettings> const recipient = getEmailSetting(column - firstEmailColumn);
            return recipient && recipient->isEnabledForCondition(*condition) ? int(Qt::Checked) : int(Qt::Unchecked);
        }
    }
    return QVariant();
}

bool NotificationSettingsModel::setData(QModelIndex const& index, QVariant const& value, int role)
{
    std::optional<Condition> const condition = cellCondition(index);
    int const column = index.column();
    // The condition text is read only. An invalid index has column -1 and no condition, so it is
    // refused here as well.
    if (!condition
        || (column != notifyAfterColumn && column != notifyOnErrorClearedColumn && !isColumnAnEmailAddress(column)))
        return false;
    if (role == Qt::CheckStateRole) {
        static int const checkStateType = qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
        Q_UNUSED(checkStateType)
        bool ok = false;
        int const state = value.toInt(&ok);
        // Only a full check counts as checked: a partly checked state, or a value that is no
        // number, clears the setting.
        bool const checked = ok && state == int(Qt::Checked);
        if (column == notifyOnErrorClearedColumn) {
            m_settings.setNotifyOnErrorCleared(checked, *condition);
        } else if (isColumnAnEmailAddress(column)) {
            // This getter returns a reference into the settings, so the change reaches the stored
            // recipient. The model's own getEmailSetting returns a copy and would lose it.
            if (auto recipient = m_settings.getEmailSetting(column - firstEmailColumn))
                recipient->get().setEnabledForCondition(*condition, checked);
        }
    } else if (role == Qt::EditRole && column == notifyAfterColumn) {
        if (isEventTimeBased(*condition)) {
            bool ok = false;
            uint const seconds = value.toUInt(&ok);
            // A negative number wraps as the unsigned value it converts to.
            quint32 const delay = ok ? seconds : quint32(value.toLongLong(&ok));
            // Text that is no number, such as "abc", fails both conversions and is stored as a
            // delay of zero seconds.
            m_settings.setNotifyAfter(std::chrono::seconds(ok ? qint64(delay) : 0), *condition);
        } else {
            // A condition that is not time based has its delay cleared, whatever value was given.
            m_settings.setNotifyAfter(std::nullopt, *condition);
        }
    }
    // The settings' setters emit no changed signal, so the model informs its views and starts the
    // commit delay itself.
    emit dataChanged(index, index, {Qt::DisplayRole});
    m_commit.restart();
    return true;
}

Qt::ItemFlags NotificationSettingsModel::flags(QModelIndex const& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    std::optional<Condition> const condition = m_settings.getCondition(index.row());
    if (!condition)
        return flags;
    int const column = index.column();
    // The delay cell of a condition that is not time based stays enabled but cannot be edited. In
    // the cleared column, a condition that is not reversible loses all its flags, so the cell
    // appears disabled rather than merely without a check box.
    if (column == notifyAfterColumn && isEventTimeBased(*condition))
        flags |= Qt::ItemIsEditable;
    else if (column == notifyOnErrorClearedColumn)
        flags = isNotificationConditionReversible(*condition) ? flags | Qt::ItemIsUserCheckable : Qt::NoItemFlags;
    else if (isColumnAnEmailAddress(column))
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool NotificationSettingsModel::insertColumns(int column, int count, QModelIndex const& parent)
{
    if (count != 1 || column < 0 || column > columnCount() || parent.isValid())
        return false;
    // Nothing is inserted between the two calls: the columns come from the recipient list, and
    // this pair only tells the views to ask again.
    beginInsertColumns(parent, column, column);
    endInsertColumns();
    return true;
}

bool NotificationSettingsModel::removeColumns(int column, int count, QModelIndex const& parent)
{
    // The bound uses the current recipient count, so the call has to come before the recipient
    // leaves the list. With two recipients there are five columns and removing column 4 passes;
    // with one already gone there are four, 4 > 3 holds and the call is refused.
    if (count < 1 || column < 0 || column > columnCount() - count || parent.isValid())
        return false;
    beginRemoveColumns(parent, column, column + count - 1);
    endRemoveColumns();
    return true;
}

bool NotificationSettingsModel::importNotificationsSettings(QString const& path, QStringList* messages)
{
    auto [loaded, loadMessages] = NotificationsSettings::loadFromFile(path);
    // A single message is enough to refuse the file, and this check comes before anything touches
    // m_settings.
    if (!loadMessages.isEmpty()) {
        Logging::_gLog(Logging::UserLogFlag | 4, QStringLiteral("Errors while parsing XML data in imported file '%1':\n %2")
                                                     .arg(path, loadMessages.join(QStringLiteral("\n "))));
        if (messages)
            *messages = loadMessages;
        return false;
    }
    // A file that matches the current settings counts as imported, but causes neither a reset nor
    // a commit.
    if (*loaded != m_settings) {
        beginResetModel();
        // importData emits changed while the reset is still open. The flag makes
        // resetIfDataChanged ignore that signal, which would otherwise start a second reset inside
        // this one.
        m_importing = true;
        m_settings.importData(*loaded);
        m_importing = false;
        endResetModel();
    }
    return true;
}

bool NotificationSettingsModel::exportNotificationsSettings(QString const& path) const
{
    if (m_settings.saveToFile(path))
        return true;
    Logging::_gLog(Logging::UserError, QStringLiteral("Could not write notifications settings file '%1'").arg(path));
    return false;
}

// Takes a recipient's position in the list, not a table column; callers holding a column subtract
// firstEmailColumn first.
std::optional<EmailSettings> NotificationSettingsModel::getEmailSetting(int index) const
{
    if (index < 0 || index >= m_settings.emailSettingCount())
        return std::nullopt;
    return m_settings.data().emailSettings[std::size_t(index)];
}

bool NotificationSettingsModel::isColumnAnEmailAddress(int column) const
{
    return column >= firstEmailColumn && column < firstEmailColumn + m_settings.emailSettingCount();
}

bool NotificationSettingsModel::isEventTimeBased(Condition condition) const
{
    return isNotificationConditionTimeBased(condition);
}

void NotificationSettingsModel::resetIfDataChanged(NotificationsSettingsData const& oldData,
                                                   NotificationsSettingsData const& newData)
{
    // An import resets the model around the whole replacement itself.
    if (m_importing || oldData == newData)
        return;
    beginResetModel();
    endResetModel();
}
