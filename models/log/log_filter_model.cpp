/*
 * Filters and styles log rows without copying them. Row acceptance reads level and origin from the
 * source, so both setters invalidate the filter to have every row judged again. Font and colour of
 * critical entries are answered here, and other requests go on to the base.
 */
#include "log_filter_model.h"

#include "log_model.h"

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QApplication>
#include <QGuiApplication>

LogFilterModel::LogFilterModel(LogModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // The application font exists only in a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_criticalFont = QApplication::font();
    m_criticalFont.setWeight(QFont::Bold);
    if (source)
        setSourceModel(source);
}

LogFilterModel::~LogFilterModel() = default;

void LogFilterModel::setLogLevel(unsigned int level)
{
    m_logLevel = level;
    invalidateFilter();
}

void LogFilterModel::setConnected(bool connected)
{
    m_connected = connected;
    invalidateFilter();
}

QVariant LogFilterModel::data(QModelIndex const& index, int role) const
{
    // The source answers LevelRole for every column, so the whole row is styled although the level
    // column itself is hidden.
    if ((role == Qt::FontRole || role == Qt::ForegroundRole) && index.isValid() &&
        index.data(LogModel::LevelRole).toUInt() == LogModel::criticalLevel) {
        if (role == Qt::FontRole)
            return m_criticalFont;
        return HalcyteColours::red;
    }
    return QSortFilterProxyModel::data(index, role);
}

bool LogFilterModel::filterAcceptsRow(int sourceRow, QModelIndex const& sourceParent) const
{
    QModelIndex const entry = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!m_connected && !entry.data(LogModel::LocalRole).toBool())
        return false;
    // Lower numbers are graver: at the default 132 an entry of level 130 passes and one of 133 is
    // dropped.
    return entry.data(LogModel::LevelRole).toUInt() <= m_logLevel;
}

bool LogFilterModel::filterAcceptsColumn(int sourceColumn, QModelIndex const&) const
{
    return sourceColumn != LogModel::LevelColumn;
}
