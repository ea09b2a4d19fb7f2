#include "panel_error_model.h"

#include "error_meta_types.h"
#include "panel_error_table.h"

#include <commands/operations/fixture_template_operations.h>

#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/device_parameters/panel_error_severity.h>
#include <halcyte_objects/device_parameters/parameter.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/panel/panel.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>
#include <halcyte_objects/vocabulary/node_address.h>

#include <gorvik_widgets/notifications/notification_controller.h>

#include <archive/array_change.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/typed_object_iterator.h>

#include <os/log_batch.h>
#include <os/logging.h>

#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <string>

namespace {

// The user-visible log levels of a raised and of a cleared error.
constexpr unsigned int panelErrorRaisedLogLevel = Logging::UserLogFlag | 4;
constexpr unsigned int panelErrorClearedLogLevel = Logging::UserLogFlag | 6;

Archive::ConstObjectPtr<Panel> panelErrorStoredPanel(unsigned int panelId)
{
    return Archive::get(Halcyte::PANEL_ARRAY_ID, panelId, Archive::CurrentDatabase);
}

// Logs into the batch; the caller checks Logging::hasSinks() first, so that
// nothing is formatted while nobody listens.
void panelErrorLog(Logging::LogBatch& log, unsigned int level, char const* format, Panel const& panel,
                   QString const& text)
{
    // A panel's errors come one after another: its address is written once.
    thread_local NodeAddress lastAddress = 0;
    thread_local std::string lastText = formatNodeAddress(0);
    if (panel.address() != lastAddress) {
        lastAddress = panel.address();
        lastText = formatNodeAddress(lastAddress);
    }
    std::string const& address = lastText;
    log.add(level, format, address.c_str(), panel.serialNumber().toLocal8Bit().constData(),
            text.toLocal8Bit().constData());
}

} // namespace

PanelErrorModel::PanelErrorModel(QObject* parent)
    : AbstractErrorModel(parent)
    , m_warningSet(panelCapacity)
    , m_errorSet(panelCapacity)
{
}

PanelErrorModel::~PanelErrorModel() = default;

void PanelErrorModel::onProjectOpened()
{
    // Every error is logged, one line each, handed over at the end together.
    Logging::LogBatch log;
    std::vector<ErrorData> block;
    // One template look-up per type for the notifications: nothing changes
    // the project while it opens.
    std::map<FixTemplateKey, FixtureTemplate const*> templates;
    // Doubling would move the rows made so far many times over: when the
    // table is full, it grows to what the panels seen so far project for all.
    std::size_t const panels =
        std::size_t(std::max(0, Archive::getArrayObjectCount(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase)));
    std::size_t seen = 0;
    std::size_t const rowsBefore = m_rows.size();
    auto const makeRoom = [this, panels, &seen, rowsBefore] {
        std::size_t const made = m_rows.size() - rowsBefore;
        std::size_t const perPanel = (made + seen - 1) / seen;
        std::size_t const left = panels > seen ? panels - seen : 0;
        m_rows.reserve(std::max(2 * m_rows.capacity(), m_rows.size() + perPanel * (left + 1)));
    };
    // Fresh notification ids, drawn a few at a time: once one panel is in
    // error, others often are too.
    std::vector<QUuid> freshIds;
    std::size_t usedIds = 0;
    bool reserved = false;
    // Every panel's own severity, for the listeners of the reset: the combined
    // error model need not walk the panels and their errors once more.
    std::vector<PanelSeverity> severities;
    severities.reserve(panels);
    beginResetModel();
    Archive::TypedObjectIterator<Panel> it = Archive::getIterator(Halcyte::PANEL_ARRAY_ID, Archive::CurrentDatabase);
    while (it.next()) {
        ++seen;
        Panel const& panel = *it;
        quint32 const panelId = panel.getObjectId();
        // The rows listed already for the panel, which its errors leave alone.
        int const listedBegin = blockBegin(panelId);
        int const listedEnd = blockEnd(panelId);
        // The panel's new rows go straight after its listed ones when those
        // end the table, as they do while panels come in id order.
        bool const atEnd = std::size_t(listedEnd) == m_rows.size();
        std::vector<ErrorData>& added = atEnd ? m_rows : block;
        std::size_t const addedBegin = added.size();
        // The panel's severity, worked out on the way rather than by walking
        // its errors once more for the notification.
        SeverityLevel severity = SeverityLevel::None;
        for (unsigned int list = 0; list < Panel::errorSetCount; ++list) {
            // A list holds each code once: an error can only repeat one
            // listed already or one of an earlier list.
            std::size_t const earlierEnd = added.size();
            for (auto const& [pid, bytes] : panel.errors(list)) {
                if (severity != SeverityLevel::Error)
                    severity = std::max(severity, Halcyte::getErrorSeverity(pid.id));
                // An error listed already, or twice by the panel, gets one row.
                auto const same = [&pid = pid](ErrorData const& r) { return r.pid == pid; };
                bool const listed =
                    std::any_of(m_rows.begin() + listedBegin, m_rows.begin() + listedEnd, same) ||
                    std::any_of(added.begin() + std::ptrdiff_t(addedBegin), added.begin() + std::ptrdiff_t(earlierEnd),
                                same);
                if (listed) {
                    // Logged all the same.
                    ErrorData unused;
                    prepareAddError(unused, panel, pid, bytes, false, log);
                    continue;
                }
                if (atEnd && m_rows.size() == m_rows.capacity())
                    makeRoom();
                // Made in place: a row's value is not moved and destroyed once more.
                prepareAddError(added.emplace_back(), panel, pid, bytes, false, log);
            }
        }
        severities.emplace_back(panelId, severity);
        if (!block.empty()) {
            m_rows.insert(m_rows.begin() + listedEnd, std::make_move_iterator(block.begin()),
                          std::make_move_iterator(block.end()));
            block.clear();
        }
        // The panel's notification says the same whichever error raised it:
        // one per panel, not one per error.
        if (severity > SeverityLevel::Information) {
            FixTemplateKey const key = panel.templateKey();
            auto found = templates.find(key);
            if (found == templates.end())
                found = templates.emplace(key, HalcyteOperations::getFixtureTemplate(key)).first;
            if (std::optional<Notification> notification = createNotification(panel, severity, found->second)) {
                std::size_t const left = panels > seen ? panels - seen + 1 : 1;
                if (!reserved) {
                    // At most one notification for each panel still to come.
                    NotificationController::reserve(left);
                    reserved = true;
                }
                QUuid id = knownNotificationId(panelId);
                if (id.isNull()) {
                    if (usedIds == freshIds.size()) {
                        freshIds = NotificationController::createNotificationIds(std::min<std::size_t>(left, 64));
                        usedIds = 0;
                    }
                    id = freshIds[usedIds++];
                }
                storeNotificationId(panelId, NotificationController::notify(std::move(*notification), id));
            }
        }
    }
    m_openedSeverities = &severities;
    auto const announced = qScopeGuard([this] { m_openedSeverities = nullptr; });
    endResetModel();
}

void PanelErrorModel::onProjectClosed()
{
    beginResetModel();
    m_rows.clear();
    m_warningSet.reset();
    m_errorSet.reset();
    endResetModel();
}

void PanelErrorModel::onPanelArrayChange(Archive::ArrayChange<Panel> const& change)
{
    bitvector const oldWarnings = m_warningSet;
    bitvector const oldErrors = m_errorSet;

    for (Archive::ConstObjectPtr<Panel> const& removed : change.removed) {
        unsigned int const panelId = removed->getObjectId();
        removePanel(panelId);
        if (panelId < panelCapacity) {
            m_warningSet.reset(panelId);
            m_errorSet.reset(panelId);
        }
    }
    for (Archive::ConstObjectPtr<Panel> const& added : change.added) {
        addPanel(*added);
        updateStateSets(*added);
    }
    for (auto const& [before, after] : change.changed) {
        syncPanel(*before, *after);
        updateStateSets(*after);
    }

    bitvector const clearedWarnings = oldWarnings - m_warningSet;
    bitvector const setWarnings = m_warningSet - oldWarnings;
    bitvector const clearedErrors = oldErrors - m_errorSet;
    bitvector const setErrors = m_errorSet - oldErrors;
    if (clearedWarnings.any() || setWarnings.any() || clearedErrors.any() || setErrors.any())
        emit errorsChanged(clearedWarnings, setWarnings, clearedErrors, setErrors);
}

bool PanelErrorModel::anyPanelHasError(ToskelProtocol::PID pid) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [pid](ErrorData const& row) {
        return row.pid.id == quint16(pid) && row.pid.instance == 0;
    });
}

int PanelErrorModel::rowCount(QModelIndex const& parent) const
{
    // A cell has no children: views and testers walk every index's rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant PanelErrorModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || std::size_t(index.row()) >= m_rows.size())
        return QVariant();
    ErrorData const& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return index.column() == AlertsColumn ? QVariant(getErrorText(row.pid)) : row.value;
    case ObjectIdRole:
        return QVariant(row.panelId);
    case KeyRole:
        return QVariant::fromValue(row.pid);
    case ValueRole:
        return row.value;
    case SeverityRole:
        return QVariant::fromValue(Halcyte::getErrorSeverity(unsigned(row.pid.id)));
    default:
        return AbstractErrorModel::data(index, role);
    }
}

QString PanelErrorModel::getErrorText(PID const& pid) const
{
    Parameter const* const parameter = PanelErrorTable::parameter(pid.id);
    if (!parameter)
        return tr("Unknown error");
    QString const text = parameter->name();
    if (!PanelErrorTable::textTakesInstance(pid.id))
        return text;
    return text.arg(unsigned(pid.instance) + 1);
}

void PanelErrorModel::addPanel(Panel const& panel)
{
    quint32 const panelId = panel.getObjectId();
    Logging::LogBatch log;
    std::vector<ErrorData> block;
    for (unsigned int list = 0; list < Panel::errorSetCount; ++list) {
        for (auto const& entry : panel.errors(list)) {
            auto const& pid = entry.first;
            auto const& bytes = entry.second;
            // An error already listed is neither logged nor announced again.
            bool const listed = findRow(panelId, pid) >= 0 ||
                                std::any_of(block.begin(), block.end(), [&pid](ErrorData const& r) { return r.pid == pid; });
            if (!listed)
                prepareAddError(block.emplace_back(), panel, pid, bytes, false, log);
        }
    }
    log.flush();
    if (block.empty())
        return;
    addNotification(panel);
    int const first = blockEnd(panelId);
    beginInsertRows(QModelIndex(), first, first + int(block.size()) - 1);
    m_rows.insert(m_rows.begin() + first, std::make_move_iterator(block.begin()), std::make_move_iterator(block.end()));
    endInsertRows();
}

void PanelErrorModel::removePanel(unsigned int panelId)
{
    int const first = blockBegin(panelId);
    int const end = blockEnd(panelId);
    if (end > first) {
        Logging::LogBatch log;
        for (int row = first; row < end; ++row)
            prepareRemoveError(panelId, m_rows[std::size_t(row)].pid, log);
        log.flush();
        beginRemoveRows(QModelIndex(), first, end - 1);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + end);
        endRemoveRows();
    }
    removeNotification(panelId);
}

void PanelErrorModel::syncPanel(Panel const& before, Panel const& after)
{
    quint32 const panelId = after.getObjectId();
    for (unsigned int list = 0; list < Panel::errorSetCount; ++list) {
        Panel::ValueMap const& old = before.errors(list);
        Panel::ValueMap const& now = after.errors(list);
        auto o = old.begin();
        auto n = now.begin();
        while (o != old.end() || n != now.end()) {
            bool const onlyBefore = n == now.end() || (o != old.end() && o->first < n->first);
            bool const onlyAfter = !onlyBefore && (o == old.end() || n->first < o->first);
            if (onlyBefore) {
                int const row = findRow(panelId, o->first);
                if (row >= 0) {
                    beginRemoveRows(QModelIndex(), row, row);
                    Logging::LogBatch log;
                    prepareRemoveError(panelId, o->first, log);
                    log.flush();
                    m_rows.erase(m_rows.begin() + row);
                    endRemoveRows();
                }
                if (blockBegin(panelId) == blockEnd(panelId))
                    removeNotification(panelId);
                ++o;
            } else if (onlyAfter) {
                if (findRow(panelId, n->first) < 0) {
                    Logging::LogBatch log;
                    ErrorData row;
                    prepareAddError(row, after, n->first, n->second, true, log);
                    log.flush();
                    int const at = blockEnd(panelId);
                    beginInsertRows(QModelIndex(), at, at);
                    m_rows.insert(m_rows.begin() + at, std::move(row));
                    endInsertRows();
                }
                ++n;
            } else {
                syncError(panelId, n->first, o->second, n->second);
                ++o;
                ++n;
            }
        }
    }
}

void PanelErrorModel::syncError(unsigned int panelId, PID const& pid, QByteArray const& before,
                                QByteArray const& after)
{
    if (before == after)
        return;
    int const row = findRow(panelId, pid);
    if (row >= 0) {
        decodeError(m_rows[std::size_t(row)], after);
        QModelIndex const changed = index(row, ValueColumn);
        emit dataChanged(changed, changed, {ValueRole, Qt::DisplayRole});
    }
    if (Archive::ConstObjectPtr<Panel> const panel = panelErrorStoredPanel(panelId))
        addNotification(*panel);
}

void PanelErrorModel::prepareAddError(ErrorData& row, Panel const& panel, PID const& pid, QByteArray const& bytes,
                                      bool notify, Logging::LogBatch& log)
{
    row.panelId = panel.getObjectId();
    row.pid = pid;
    // Without bytes the fresh row's value stays invalid whatever the code.
    if (!bytes.isEmpty())
        decodeError(row, bytes);
    if (Logging::hasSinks())
        panelErrorLog(log, panelErrorRaisedLogLevel, "%s (%s) reported an error: %s", panel, getErrorText(pid));
    if (notify)
        addNotification(panel);
}

void PanelErrorModel::prepareRemoveError(unsigned int panelId, PID const& pid, Logging::LogBatch& log)
{
    if (!Logging::hasSinks())
        return;
    // A panel removed from the database has no address or serial left to name.
    if (Archive::ConstObjectPtr<Panel> const panel = panelErrorStoredPanel(panelId))
        panelErrorLog(log, panelErrorClearedLogLevel, "%s (%s) cleared an error: %s", *panel, getErrorText(pid));
}

void PanelErrorModel::decodeError(ErrorData& row, QByteArray const& bytes) const
{
    Parameter const* const parameter = PanelErrorTable::parameter(row.pid.id);
    if (!parameter)
        return;
    row.value = bytes.isEmpty() ? QVariant() : parameter->decode(bytes);
}

std::optional<Notification> PanelErrorModel::createNotification(Panel const& panel, SeverityLevel severity,
                                                                FixtureTemplate const* fixtureTemplate) const
{
    if (severity <= SeverityLevel::Information)
        return std::nullopt;
    FixtureClass const fixtureClass = fixtureTemplate ? fixtureTemplate->fixtureClass() : FixtureClass(-1);
    QString const serial = panel.serialNumber();
    Notification notification;
    notification.type = severity == SeverityLevel::Warning ? Notification::Warning : Notification::Error;
    // Made when shown, so that the text follows the current language.
    notification.text = [type = notification.type, fixtureClass, serial] {
        QString const format =
            type == Notification::Warning ? tr("%1 %2 is reporting warnings.") : tr("%1 %2 is reporting errors.");
        return format.arg(HalcyteOperations::getFixtureClassString(fixtureClass, 1), serial);
    };
    return notification;
}

void PanelErrorModel::addNotification(Panel const& panel)
{
    // Only a panel in error needs its type.
    SeverityLevel const severity = panel.getErrorSeverity();
    if (severity <= SeverityLevel::Information)
        return;
    std::optional<Notification> notification =
        createNotification(panel, severity, HalcyteOperations::getFixtureTemplate(panel.templateKey()));
    if (!notification)
        return;
    quint32 const panelId = panel.getObjectId();
    storeNotificationId(panelId, NotificationController::notify(std::move(*notification), knownNotificationId(panelId)));
}

QUuid PanelErrorModel::knownNotificationId(quint32 panelId)
{
    auto const found = notificationIdOf(panelId);
    return found != m_notificationIds.end() && found->first == panelId ? found->second : QUuid();
}

void PanelErrorModel::storeNotificationId(quint32 panelId, QUuid const& id)
{
    // Looked up again: the listeners that notify() called may have changed the ids.
    auto const stored = notificationIdOf(panelId);
    if (stored != m_notificationIds.end() && stored->first == panelId)
        stored->second = id;
    else
        m_notificationIds.emplace(stored, panelId, id);
}

void PanelErrorModel::removeNotification(unsigned int panelId)
{
    auto const stored = notificationIdOf(panelId);
    if (stored == m_notificationIds.end() || stored->first != panelId)
        return;
    // A null id would clear every notification.
    if (!stored->second.isNull()) {
        NotificationController::clear(QUuid(stored->second));
        // Looked up again: the listeners that clear() called may have changed the ids.
        auto const still = notificationIdOf(panelId);
        if (still != m_notificationIds.end() && still->first == panelId)
            m_notificationIds.erase(still);
        return;
    }
    m_notificationIds.erase(stored);
}

std::vector<std::pair<quint32, QUuid>>::iterator PanelErrorModel::notificationIdOf(quint32 panelId)
{
    // Opening appends: the last entry is checked before a search.
    if (m_notificationIds.empty() || m_notificationIds.back().first < panelId)
        return m_notificationIds.end();
    return std::lower_bound(m_notificationIds.begin(), m_notificationIds.end(), panelId,
                            [](std::pair<quint32, QUuid> const& entry, quint32 id) { return entry.first < id; });
}

int PanelErrorModel::getRowIdx(ErrorData const& row) const
{
    return findRow(row.panelId, row.pid);
}

int PanelErrorModel::blockBegin(quint32 panelId) const
{
    // A project opens in panel id order: each panel comes after the table.
    if (m_rows.empty() || m_rows.back().panelId < panelId)
        return int(m_rows.size());
    auto const found = std::lower_bound(m_rows.begin(), m_rows.end(), panelId,
                                        [](ErrorData const& row, quint32 id) { return row.panelId < id; });
    return int(found - m_rows.begin());
}

int PanelErrorModel::blockEnd(quint32 panelId) const
{
    if (m_rows.empty() || m_rows.back().panelId < panelId)
        return int(m_rows.size());
    auto const found = std::upper_bound(m_rows.begin(), m_rows.end(), panelId,
                                        [](quint32 id, ErrorData const& row) { return id < row.panelId; });
    return int(found - m_rows.begin());
}

int PanelErrorModel::findRow(quint32 panelId, PID const& pid) const
{
    int const end = blockEnd(panelId);
    for (int row = blockBegin(panelId); row < end; ++row) {
        if (m_rows[std::size_t(row)].pid == pid)
            return row;
    }
    return -1;
}

void PanelErrorModel::updateStateSets(Panel const& panel)
{
    unsigned int const panelId = panel.getObjectId();
    if (panelId >= panelCapacity)
        return;
    m_warningSet.set(panelId, panel.hasError(SeverityLevel::Warning));
    m_errorSet.set(panelId, panel.hasError(SeverityLevel::Error));
}
