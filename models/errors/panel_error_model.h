#pragma once

#include "abstract_error_model.h"

#include <halcyte_objects/device_parameters/pid.h>
#include <halcyte_objects/vocabulary/severity_level.h>

#include <gorvik_core/bitvector.h>
#include <gorvik_widgets/notifications/notification.h>

#include <QUuid>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class FixtureTemplate;
class Panel;
namespace Logging {
class LogBatch;
}
namespace Archive {
template <typename T>
struct ArrayChange;
}

// The errors that the discovered panels (array 6) report, one row per
// (panel, PID), in blocks of one panel each, ordered by panel id; a block
// keeps its rows in the order they were added. Besides the rows it logs every
// error raised or cleared, keeps one notification per panel in error, and
// tells which panels entered or left the warning and the error state. Owned
// by the platform configuration, which calls its hooks after each commit.
// GUI thread only.
class PanelErrorModel : public AbstractErrorModel
{
    Q_OBJECT

public:
    struct ErrorData {
        quint32 panelId = 0;
        PID pid;
        // Decoded from the panel's bytes; invalid when there is none.
        QVariant value;
    };
    // A panel id and the panel's own severity (Panel::getErrorSeverity).
    using PanelSeverity = std::pair<quint32, SeverityLevel>;

    // Panel object ids are below the panel array's capacity.
    static constexpr unsigned int panelCapacity = 2048;

    explicit PanelErrorModel(QObject* parent = nullptr);
    ~PanelErrorModel() override;

    void onProjectOpened();
    void onProjectClosed();
    void onPanelArrayChange(Archive::ArrayChange<Panel> const& change);

    // Whether any panel reports the code with instance 0.
    bool anyPanelHasError(ToskelProtocol::PID pid) const;

    int rowCount(QModelIndex const& parent = QModelIndex()) const override;
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

    // The display text of an error; "Unknown error" for a code outside the
    // panel error table.
    QString getErrorText(PID const& pid) const;

    // While the reset that ends onProjectOpened() is announced: every stored
    // panel's own severity, in id order, as the open worked it out. Null at
    // any other time.
    std::vector<PanelSeverity> const* openedSeverities() const { return m_openedSeverities; }

signals:
    // Sets of panel ids; emitted by onPanelArrayChange only, when one of the
    // four has a member.
    void errorsChanged(bitvector panelIdsClearedWarning, bitvector panelIdsSetWarning, bitvector panelIdsClearedError,
                       bitvector panelIdsSetError);

private:
    void addPanel(Panel const& panel);
    void removePanel(unsigned int panelId);
    void syncPanel(Panel const& before, Panel const& after);
    void syncError(unsigned int panelId, PID const& pid, QByteArray const& before, QByteArray const& after);
    // Fills the fresh row, logs the raised error into the batch and, with
    // notify, refreshes the panel's notification.
    void prepareAddError(ErrorData& row, Panel const& panel, PID const& pid, QByteArray const& bytes, bool notify,
                         Logging::LogBatch& log);
    void prepareRemoveError(unsigned int panelId, PID const& pid, Logging::LogBatch& log);
    void decodeError(ErrorData& row, QByteArray const& bytes) const;
    // The severity is the panel's (Panel::getErrorSeverity); the fixture
    // template is the panel type's, or null.
    std::optional<Notification> createNotification(Panel const& panel, SeverityLevel severity,
                                                   FixtureTemplate const* fixtureTemplate) const;
    void addNotification(Panel const& panel);
    void removeNotification(unsigned int panelId);
    // The id of the panel's notification; null when it has none.
    QUuid knownNotificationId(quint32 panelId);
    void storeNotificationId(quint32 panelId, QUuid const& id);
    // The panel's entry in m_notificationIds, or where it would go.
    std::vector<std::pair<quint32, QUuid>>::iterator notificationIdOf(quint32 panelId);
    int getRowIdx(ErrorData const& row) const;

    // The first row of the panel's block, or where it would start.
    int blockBegin(quint32 panelId) const;
    // The row after the panel's block.
    int blockEnd(quint32 panelId) const;
    // The row of (panel, PID), or -1.
    int findRow(quint32 panelId, PID const& pid) const;
    void updateStateSets(Panel const& panel);

    std::vector<ErrorData> m_rows;
    bitvector m_warningSet;
    bitvector m_errorSet;
    // By panel id; a project opens in panel id order, so it grows at its end.
    std::vector<std::pair<quint32, QUuid>> m_notificationIds;
    std::vector<PanelSeverity> const* m_openedSeverities = nullptr;
};
