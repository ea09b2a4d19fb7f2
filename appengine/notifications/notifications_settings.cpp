/*
 * Holds the notification settings value, meaning the entries per condition and the recipient list,
 * and moves it between memory and the session archive. Whole replacements, from an import, a
 * stream or the archive, pass through replaceData, which swaps the value in and emits changed if
 * it differs. Small edits alter m_data in place without a signal, and listeners learn of them
 * through committed once updateSessionArchive has written them. Writing needs a write interface
 * and the object id that initialiseFromSessionArchive found. Archive changes reported on another
 * thread are queued to this object's own thread before they touch the value.
 */
#include "notifications_settings.h"

#include <halcyte_session_data/database_wrapper/archive_read_accessor.h>
#include <halcyte_session_data/database_wrapper/archive_write_accessor.h>
#include <halcyte_session_data/database_wrapper/session_arrays.h>
#include <halcyte_session_data/session_notifications_settings.h>

#include <archive/array_change.h>
#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/in_stream.h>
#include <gorvik_core/io/out_stream.h>
#include <os/debug.h>
#include <os/happens_before.h>

#include <QThread>

#include <algorithm>
#include <memory>

namespace NotificationsSettingsDetail {

constexpr unsigned int noSessionDatabase = 0xFFFFFFFFu;
constexpr std::chrono::seconds defaultNotifyAfter(5);

// Lets the arguments of the changed signal travel through queued connections. The static makes the
// registration run once, however many settings objects are created.
int registerDataMetaType()
{
    static int const id = qRegisterMetaType<NotificationsSettingsData>("NotificationsSettingsData");
    return id;
}

} // namespace NotificationsSettingsDetail

NotificationsSettings::NotificationsSettings()
{
    NotificationsSettingsDetail::registerDataMetaType();
}

// A QObject cannot be moved, so the new object starts with a fresh base: no parent, and none of
// the signal connections made to the other one.
NotificationsSettings::NotificationsSettings(NotificationsSettings&& other) noexcept
    : QObject()
    , m_data(std::move(other.m_data))
    , m_readInterface(std::move(other.m_readInterface))
    , m_writeInterface(std::move(other.m_writeInterface))
    , m_sessionObjectId(other.m_sessionObjectId)
{
    // A moved-from value is valid but unspecified, so the other object is given a default one.
    other.m_data = NotificationsSettingsData();
    NotificationsSettingsDetail::registerDataMetaType();
}

NotificationsSettings::~NotificationsSettings() = default;

// A replacement that is then written to the session calls the listener twice, once for changed and
// once for committed. The connections last as long as this object, so whatever the listener
// captures has to live that long too.
void NotificationsSettings::addChangeListener(std::function<void()> listener)
{
    connect(this, &NotificationsSettings::changed, this, [listener] { listener(); });
    connect(this, &NotificationsSettings::committed, this, [listener] { listener(); });
}

void NotificationsSettings::setSessionDatabase(unsigned int databaseId)
{
    // Detaching from the session removes just the writer; the value in memory stays, and later
    // calls of updateSessionArchive do nothing.
    if (databaseId == NotificationsSettingsDetail::noSessionDatabase) {
        setDatabaseWriteInterface(nullptr);
        return;
    }
    // Reading comes first because it finds the object id that later writes are addressed to.
    initialiseFromSessionArchive(
        std::make_unique<DatabaseWrapper::ArchiveInterface::ReadAccessor<SessionNotificationsSettings>>(databaseId));
    setDatabaseWriteInterface(
        std::make_unique<DatabaseWrapper::ArchiveInterface::WriteAccessor<SessionNotificationsSettings>>(databaseId));
}

// Swaps rather than assigns, so the replacement ends up holding the old value and can serve as the
// first argument of changed. Listeners run when the new value is already in place. Equal values
// cause no signal and return false.
bool NotificationsSettings::replaceData(NotificationsSettingsData& current, NotificationsSettingsData& replacement)
{
    if (current == replacement)
        return false;
    std::swap(current, replacement);
    emit changed(replacement, current);
    return true;
}

// The other object is left with this one's old value and emits nothing itself.
bool NotificationsSettings::replaceData(NotificationsSettings& other)
{
    return replaceData(m_data, other.m_data);
}

bool NotificationsSettings::setData(NotificationsSettingsData&& data)
{
    // The swap needs a named object to put the old value in; this local takes it and is then
    // dropped.
    NotificationsSettingsData replacement(std::move(data));
    return replaceData(m_data, replacement);
}

void NotificationsSettings::importData(NotificationsSettings& other)
{
    // Importing an equal value does not write to the session.
    if (replaceData(other))
        commit();
}

// Replaces everything with a default value completed by fixupData, so the present recipients are
// lost too. Nothing is committed here; listeners just hear changed.
void NotificationsSettings::resetToDefaults()
{
    NotificationsSettings defaults;
    defaults.fixupData();
    replaceData(defaults);
}

void NotificationsSettings::addMissingData()
{
    // The counter is a quint8, so the last condition has to stay below 255; otherwise the counter
    // would wrap to 0 and the loop would not end.
    for (quint8 number = 0; number <= lastNotificationCondition; ++number) {
        Condition const condition = Condition(number);
        if (condition != Condition::TestNotification && !containsSettingsForCondition(condition))
            m_data.notificationSettings.emplace(condition, NotificationsSystem::Settings());
        NotificationsSystem::Settings& entry = m_data.notificationSettings[condition];
        // Only a missing delay is filled in; one already set, even zero, is kept. A time-based
        // condition whose delay was cleared therefore gets five seconds again.
        if (!entry.notifyAfter && isNotificationConditionTimeBased(condition))
            entry.notifyAfter = NotificationsSettingsDetail::defaultNotifyAfter;
    }
}

void NotificationsSettings::fixupData()
{
    addMissingData();
    // Has to come after addMissingData, whose operator[] also creates an entry for the test
    // condition.
    m_data.notificationSettings.erase(Condition::TestNotification);
}

// The reference points into the stored list, so it must not be kept across an insertion, a removal
// or a replacement. Changes made through it emit no signal.
std::optional<std::reference_wrapper<EmailSettings>> NotificationsSettings::getEmailSetting(int index)
{
    if (index < 0 || index >= emailSettingCount())
        return std::nullopt;
    return std::ref(m_data.emailSettings[std::size_t(index)]);
}

std::optional<std::reference_wrapper<EmailSettings>> NotificationsSettings::getEmailSetting(
    QString const& smtpServer, QString const& emailAddress)
{
    auto const found = findEmailSetting(smtpServer, emailAddress);
    if (found == m_data.emailSettings.cend())
        return std::nullopt;
    // The search yields a const iterator, so its position is used to reach the same recipient for
    // writing.
    return std::ref(m_data.emailSettings[std::size_t(found - m_data.emailSettings.cbegin())]);
}

// Compares both texts exactly, including case, and returns the first match. emailSettingExists
// asks isDuplicateOf instead, so the two searches need not agree.
NotificationsSettings::EmailSettingsList::const_iterator NotificationsSettings::findEmailSetting(
    QString const& smtpServer, QString const& emailAddress) const
{
    return std::find_if(m_data.emailSettings.cbegin(), m_data.emailSettings.cend(), [&](EmailSettings const& s) {
        return s.smtpServer == smtpServer && s.emailAddress == emailAddress;
    });
}

// An exceptIndex of -1 leaves out no recipient, since positions start at 0.
bool NotificationsSettings::emailSettingExists(EmailSettings const& candidate, int exceptIndex) const
{
    for (int index = 0; index < emailSettingCount(); ++index) {
        if (index != exceptIndex && m_data.emailSettings[std::size_t(index)].isDuplicateOf(candidate))
            return true;
    }
    return false;
}

// Appends a recipient whose server and address pair is new, and otherwise renames the copy and
// puts it right after its match. No signal is emitted: a caller with views on the list has to
// announce the row itself.
void NotificationsSettings::insertEmailSetting(EmailSettings&& settings)
{
    auto const matched = findEmailSetting(settings.smtpServer, settings.emailAddress);
    if (matched == m_data.emailSettings.cend()) {
        m_data.emailSettings.push_back(std::move(settings));
        return;
    }
    std::size_t const position = std::size_t(matched - m_data.emailSettings.cbegin()) + 1;
    // Each try starts again from this text, so suffixes do not pile up. A copy of a@b becomes
    // a_1@b, or a_2@b if the first is taken, and not a_1_2@b. A second blank address becomes "_1".
    QString const original = matched->emailAddress;
    bool const hasAt = original.contains(QLatin1Char('@'));
    // An address without "@" takes its suffix at the end, so that a second
    // blank recipient is still told apart from the first.
    for (int n = 1;; ++n) {
        QString const suffix = QStringLiteral("_") + QString::number(n);
        if (hasAt) {
            settings.emailAddress = original;
            settings.emailAddress.replace(QLatin1Char('@'), suffix + QLatin1Char('@'));
        } else {
            settings.emailAddress = original + suffix;
        }
        // The copy is not in the list yet, so it is compared with every recipient there.
        if (!emailSettingExists(settings, -1))
            break;
    }
    m_data.emailSettings.insert(m_data.emailSettings.begin() + std::ptrdiff_t(position), std::move(settings));
}

// Removes from first up to, but not including, last: 1 and 3 remove positions 1 and 2. Equal
// bounds remove nothing, and a range outside the list is ignored without a report.
void NotificationsSettings::removeEmailSettings(int first, int last)
{
    if (m_data.emailSettings.empty() || first < 0 || first > last || last > emailSettingCount())
        return;
    m_data.emailSettings.erase(m_data.emailSettings.begin() + first, m_data.emailSettings.begin() + last);
}

// Checks one edited text for both setters; the candidate is the recipient as it would look after
// the edit. Emptiness is tested first, then the format, then duplicates, and the first failure is
// the one returned.
std::optional<NotificationsSettings::ErrorType> NotificationsSettings::validateEmailInput(
    QString const& input, EmailSettings&& candidate) const
{
    if (input.isEmpty())
        return ErrorType::Empty;
    // The comparison tells an address edit from a server edit. Entering the server "smtp1" while
    // the address is still blank skips the pattern check, so a new recipient can be filled in one
    // cell at a time.
    if (input == candidate.emailAddress && !EmailSettings::matchesAddressPattern(candidate.emailAddress))
        return ErrorType::FormatInvalid;
    if (emailSettingExists(candidate, -1))
        return ErrorType::AlreadyExists;
    return std::nullopt;
}

std::optional<NotificationsSettings::ErrorType> NotificationsSettings::setSmtpServer(EmailSettings const& current,
                                                                                      QString const& smtpServer)
{
    EmailSettings candidate;
    candidate.smtpServer = smtpServer;
    candidate.emailAddress = current.emailAddress;
    if (auto const error = validateEmailInput(smtpServer, std::move(candidate)))
        return error;
    // Looks the recipient up by its pair before the edit, so current has to hold the old server.
    // Nothing is stored until the validation has passed.
    if (auto stored = getEmailSetting(current.smtpServer, current.emailAddress))
        stored->get().smtpServer = smtpServer;
    return std::nullopt;
}

std::optional<NotificationsSettings::ErrorType> NotificationsSettings::setEmailAddress(EmailSettings const& current,
                                                                                        QString const& emailAddress)
{
    EmailSettings candidate;
    candidate.smtpServer = current.smtpServer;
    candidate.emailAddress = emailAddress;
    // The input is the candidate's own address here, so any text that is not empty has to match
    // the address pattern.
    if (auto const error = validateEmailInput(emailAddress, std::move(candidate)))
        return error;
    if (auto stored = getEmailSetting(current.smtpServer, current.emailAddress))
        stored->get().emailAddress = emailAddress;
    return std::nullopt;
}

std::optional<Condition> NotificationsSettings::getCondition(int row) const
{
    // The last condition is itself a valid row, hence the > rather than >=.
    if (row < 0 || row > int(lastNotificationCondition))
        return std::nullopt;
    return Condition(row);
}

QString NotificationsSettings::getConditionString(Condition condition) const
{
    return notificationConditionTranslatedString(condition);
}

bool NotificationsSettings::containsSettingsForCondition(Condition condition) const
{
    return m_data.notificationSettings.count(condition) != 0;
}

void NotificationsSettings::addNotificationSetting(Condition condition, NotificationsSystem::Settings&& settings)
{
    // Replaces the entry if the condition already has one.
    m_data.notificationSettings[condition] = std::move(settings);
}

// Gives nullopt both for a condition without an entry and for an entry that has no delay.
std::optional<std::chrono::seconds> NotificationsSettings::getNotifyAfter(Condition condition) const
{
    auto const found = m_data.notificationSettings.find(condition);
    if (found == m_data.notificationSettings.end())
        return std::nullopt;
    return found->second.notifyAfter;
}

void NotificationsSettings::setNotifyAfter(std::optional<std::chrono::seconds> notifyAfter, Condition condition)
{
    // A condition without an entry gets a default one here, so setting a value can enlarge the
    // map.
    m_data.notificationSettings[condition].notifyAfter = notifyAfter;
}

bool NotificationsSettings::getNotifyOnErrorCleared(Condition condition) const
{
    auto const found = m_data.notificationSettings.find(condition);
    // A missing entry reads as false and, unlike in the setter, is not created by asking.
    return found != m_data.notificationSettings.end() && found->second.notifyOnErrorCleared;
}

void NotificationsSettings::setNotifyOnErrorCleared(bool notify, Condition condition)
{
    m_data.notificationSettings[condition].notifyOnErrorCleared = notify;
}

void NotificationsSettings::initialiseFromSessionArchive(std::unique_ptr<ReadInterface> reader)
{
    if (!reader)
        return;
    bitvector const indexes = reader->getIndexes();
    // The session is expected to hold exactly one settings object. With none or several it is
    // unclear which to use, so the value and the object id stay as they were.
    if (indexes.count() != 1) {
        G_LOGIC_ERROR("Trap: 'indexes.size() != 1' is TRUE");
        return;
    }
    ObjectId const id(unsigned(indexes.find_first()));
    Archive::ConstObjectPtr<SessionNotificationsSettings> const object = reader->get(id);
    if (!object)
        return;
    // Kept for updateNotificationsSettingsInSessionArchive, which modifies the object under this
    // id.
    m_sessionObjectId = id;
    // replaceData swaps the old value into its argument, so it has to work on a copy and not on
    // the archive's constant object.
    NotificationsSettingsData copy = object->data;
    replaceData(m_data, copy);
}

void NotificationsSettings::setDatabaseReadInterface(std::unique_ptr<ReadInterface> reader)
{
    m_readInterface = std::move(reader);
    if (m_readInterface) {
        m_readInterface->addChangeCallback([this](Archive::ArrayChange<SessionNotificationsSettings> const& change) {
            updateNotificationsSettingsFromSessionArchiveData(change);
        });
    }
}

void NotificationsSettings::setDatabaseWriteInterface(std::unique_ptr<WriteInterface> writer)
{
    m_writeInterface = std::move(writer);
}

void NotificationsSettings::updateNotificationsSettingsFromSessionArchiveData(
    Archive::ArrayChange<SessionNotificationsSettings> const& changes)
{
    if (QThread::currentThread() != thread()) {
        // The session database reports on its synchronisation thread; the
        // value and its listeners belong to this object's thread. The copy
        // keeps the change's objects alive; the queued call is dropped when
        // this object goes first, and nothing else waits for it.
        auto const copy = std::make_shared<Archive::ArrayChange<SessionNotificationsSettings> const>(changes);
        QMetaObject::invokeMethod(
            this, HappensBefore::handedOver([this, copy] { updateNotificationsSettingsFromSessionArchiveData(*copy); }),
            Qt::QueuedConnection);
        return;
    }
    // The session's one settings object may change but not come or go. These checks let through
    // exactly one changed entry; anything else is reported and leaves the value alone.
    if (!changes.added.empty()) {
        G_LOGIC_ERROR("Trap: 'changes.added.size()' is TRUE");
        return;
    }
    if (!changes.removed.empty()) {
        G_LOGIC_ERROR("Trap: 'changes.removed.size()' is TRUE");
        return;
    }
    if (changes.changed.size() > 1) {
        G_LOGIC_ERROR("Trap: 'changes.changed.size() > 1' is TRUE");
        return;
    }
    if (changes.changed.empty()) {
        G_LOGIC_ERROR("Trap: '\"We do not support adding or removing notifications settings.\"' is TRUE");
        return;
    }
    NotificationsSettingsData copy = changes.changed.front().second->data;
    // A change that brings a value equal to the current one, such as the result of this object's
    // own commit, ends in replaceData without a signal, so the models are not reset by it.
    replaceData(m_data, copy);
}

void NotificationsSettings::updateSessionArchive() const
{
    // Without a writer nothing is stored, and committed is not emitted either, so listeners are
    // not told of edits made in place.
    if (!m_writeInterface)
        return;
    std::unique_ptr<Transaction> const transaction = m_writeInterface->createTransaction();
    updateNotificationsSettingsInSessionArchive(*transaction);
    transaction->commit();
    // Edits through the models change the value in place without `changed`;
    // this is how listeners hear of them. Committing changes no value here.
    emit const_cast<NotificationsSettings*>(this)->committed();
}

void NotificationsSettings::updateNotificationsSettingsInSessionArchive(Transaction& transaction) const
{
    NotificationsSettingsData const copy = m_data;
    // Writes the whole value into the object, not just the fields that were edited. The caller
    // still has to commit the transaction.
    transaction.modifyObject(m_sessionObjectId,
                             [&copy](ObjectId const&, SessionNotificationsSettings& object) { object.data = copy; });
}

// Only the value is streamed; the object id and the archive interfaces stay with the object.
OutStream& operator<<(OutStream& out, NotificationsSettings const& settings)
{
    return out << settings.data();
}

InStream& operator>>(InStream& in, NotificationsSettings& settings)
{
    NotificationsSettingsData data;
    in >> data;
    settings.setData(std::move(data));
    // A stream may lack entries for some conditions. This adds them with defaults and drops an
    // entry for the test condition.
    settings.fixupData();
    return in;
}
