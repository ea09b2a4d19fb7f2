/*
 * Presents the recipient list of a NotificationsSettings object as a table and keeps no copy of
 * it: row r is emailSettings[r], read afresh on each call. Cell edits, insertions and removals
 * change that list in place, and the settings emit no changed signal for them, so these methods
 * tell the views themselves and then restart m_commit. A replacement of the whole value comes the
 * other way, through the changed signal, and resets the table. The settings are held by reference
 * and must outlive the model.
 */
#include "email_settings_model.h"

#include <QBrush>
#include <QColor>

EmailSettingsModel::EmailSettingsModel(NotificationsSettings& settings, QObject* parent)
    : QAbstractTableModel(parent)
    , m_settings(settings)
    , m_commit(settings, this, defaultCommitDelayMs)
{
    // invalidDataEntered carries this type, and Qt has to know it by name before a queued
    // connection can deliver it.
    qRegisterMetaType<NotificationsSettings::ErrorType>("NotificationsSettings::ErrorType");
    connect(&m_settings, &NotificationsSettings::changed, this, &EmailSettingsModel::resetIfDataChanged);
}

EmailSettingsModel::~EmailSettingsModel()
{
    m_commit.flush();
}

void EmailSettingsModel::setCommitDelay(int milliseconds)
{
    m_commit.setDelay(milliseconds);
}

int EmailSettingsModel::rowCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : m_settings.emailSettingCount();
}

int EmailSettingsModel::columnCount(QModelIndex const& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant EmailSettingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case SmtpServerColumn:
        return tr("SMTP Server");
    case EmailAddressColumn:
        return tr("Email Address");
    case TestColumn:
        return tr("Test");
    default:
        return QVariant();
    }
}

// Guards the unchecked list access in data and setData. A valid index has no negative row or
// column, so comparing the upper bounds is enough. The count is the current one, so an index kept
// from before a removal is turned away.
bool EmailSettingsModel::validCell(QModelIndex const& index) const
{
    return index.isValid() && index.row() < m_settings.emailSettingCount() && index.column() < ColumnCount;
}

QVariant EmailSettingsModel::data(QModelIndex const& index, int role) const
{
    if (!validCell(index))
        return QVariant();
    EmailSettings const& recipient = m_settings.data().emailSettings[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == SmtpServerColumn)
            return recipient.smtpServer;
        if (index.column() == EmailAddressColumn)
            return recipient.emailAddress;
        return QVariant();
    case Qt::BackgroundRole: {
        if (index.column() == TestColumn)
            return QVariant();
        bool const ownValueInvalid = index.column() == SmtpServerColumn ? recipient.smtpServer.isEmpty()
                                                                        : !recipient.isAddressValid();
        // A duplicate turns both the server and the address cell of the row red. The row itself is
        // left out of the search, or a recipient could be found to duplicate itself.
        if (ownValueInvalid || m_settings.emailSettingExists(recipient, index.row()))
            return QColor(Qt::darkRed);
        return QVariant();
    }
    default:
        return QVariant();
    }
}

bool EmailSettingsModel::setData(QModelIndex const& index, QVariant const& value, int role)
{
    if (role != Qt::EditRole || !validCell(index))
        return false;
    // Taken by value: the setters below look the recipient up by its old server and address while
    // they change the stored one.
    EmailSettings const recipient = m_settings.data().emailSettings[std::size_t(index.row())];
    // A write to this column stores nothing, so it neither emits dataChanged nor starts the commit
    // delay.
    if (index.column() == TestColumn) {
        if (recipient.isValid())
            emit testNotificationEventRequested(recipient.smtpServer, recipient.emailAddress);
        return true;
    }
    QString const text = value.toString().trimmed();
    QString const current = data(index, Qt::DisplayRole).toString();
    // Unchanged text ends here because the settings compare a new value with every stored
    // recipient, this one included. Retyping the same address could otherwise be refused as
    // already existing. A cell that was blank and stays blank is still reported as empty.
    if (text == current) {
        if (!current.isEmpty())
            return true;
        emit invalidDataEntered(NotificationsSettings::ErrorType::Empty);
        return false;
    }
    std::optional<NotificationsSettings::ErrorType> const error = index.column() == SmtpServerColumn
                                                                      ? m_settings.setSmtpServer(recipient, text)
                                                                      : m_settings.setEmailAddress(recipient, text);
    if (error) {
        emit invalidDataEntered(*error);
        return false;
    }
    // Reached when the settings have accepted the text. They emit no changed signal for such an
    // edit, so the cell is announced here.
    emit dataChanged(index, index, {Qt::EditRole});
    m_commit.restart();
    return true;
}

Qt::ItemFlags EmailSettingsModel::flags(QModelIndex const& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The test column gets no editable flag, although setData accepts a write to it.
    if (index.column() == SmtpServerColumn || index.column() == EmailAddressColumn)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool EmailSettingsModel::insertRows(int row, int count, QModelIndex const& parent)
{
    int const recipients = m_settings.emailSettingCount();
    if (row < 0 || row > recipients || count != 1 || parent.isValid())
        return false;
    EmailSettings recipient;
    // A row inside the list names the recipient to copy, not the place of the new row. A row equal
    // to the count keeps the blank recipient made above.
    if (row < recipients) {
        recipient = m_settings.data().emailSettings[std::size_t(row)];
        if (!recipient.isValid())
            return false;
    }
    // The settings put an exact copy right after the recipient it copies
    // (also a second blank one), and anything else at the end; the views
    // are told where it lands.
    auto const matched = m_settings.findEmailSetting(recipient.smtpServer, recipient.emailAddress);
    // Works out the place by the same search as insertEmailSetting, and must stay in step with it,
    // since beginInsertRows needs the row before the list changes. With three distinct recipients,
    // copying row 1 lands at 2; a new blank one lands at 3, or at 1 if row 0 is already blank.
    int const lands = matched == m_settings.data().emailSettings.cend()
                          ? recipients
                          : int(matched - m_settings.data().emailSettings.cbegin()) + 1;
    beginInsertRows(parent, lands, lands);
    m_settings.insertEmailSetting(std::move(recipient));
    endInsertRows();
    m_commit.restart();
    return true;
}

bool EmailSettingsModel::removeRows(int row, int count, QModelIndex const& parent)
{
    // The bound is written as a subtraction so that a large count cannot overflow row + count.
    // With three recipients, row 2 and count 2 give 2 > 1, and the call is refused.
    if (row < 0 || count < 1 || row > m_settings.emailSettingCount() - count || parent.isValid())
        return false;
    // Qt takes the last row inclusively, while removeEmailSettings takes the end exclusively: row
    // 1 with count 2 announces rows 1 to 2 and removes the range from 1 up to 3.
    beginRemoveRows(parent, row, row + count - 1);
    m_settings.removeEmailSettings(row, row + count);
    endRemoveRows();
    m_commit.restart();
    return true;
}

// Returns a copy, so changing the result does not touch the settings.
std::optional<EmailSettings> EmailSettingsModel::getEmailSetting(int row) const
{
    if (row < 0 || row >= m_settings.emailSettingCount())
        return std::nullopt;
    return m_settings.data().emailSettings[std::size_t(row)];
}

void EmailSettingsModel::resetIfDataChanged(NotificationsSettingsData const& oldData,
                                            NotificationsSettingsData const& newData)
{
    if (oldData == newData)
        return;
    beginResetModel();
    endResetModel();
}
