#pragma once

#include <QFont>
#include <QSortFilterProxyModel>

class LogModel;

// The log as the log views show it: entries up to the chosen level, remote
// ones only while a processor is connected, the level column hidden and
// critical entries in bold red. Owned by the engine's user-interface core.
// GUI thread only. The engine's parts call the two virtual setters; doubles
// in tests replace them.
class LogFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    static constexpr unsigned int defaultLogLevel = 132;

    explicit LogFilterModel(LogModel* source = nullptr, QObject* parent = nullptr);
    ~LogFilterModel() override;

    // The highest level shown.
    virtual void setLogLevel(unsigned int level);
    // Whether a processor is connected; while none is, its messages are hidden.
    virtual void setConnected(bool connected);

    unsigned int logLevel() const { return m_logLevel; }
    bool isConnected() const { return m_connected; }

    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const override;
    bool filterAcceptsColumn(int sourceColumn, QModelIndex const& sourceParent) const override;

private:
    unsigned int m_logLevel = defaultLogLevel;
    bool m_connected = false;
    QFont m_criticalFont;
};
