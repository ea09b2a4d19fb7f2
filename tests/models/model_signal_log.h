/*
 * Records what a Qt item model announces and dumps what it holds, both as plain strings that a
 * test can compare. The log's constructor connects to four signals, whose handlers append to one
 * list in order of arrival, and take() empties that list. Signals sent before the log was made are
 * not in it.
 */
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QVector>

#include <string>
#include <vector>

// The structure signals of one model as text, in order: "insert f,l",
// "remove f,l", "reset", "data r1,c1-r2,c2 roles".
class ModelSignalLog
{
public:
    explicit ModelSignalLog(QAbstractItemModel* model)
    {
        // The parent index is dropped, so an insert below a child row logs the same text as one at
        // the top level.
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_context,
                         [this](QModelIndex const&, int first, int last) { add("insert", first, last); });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this](QModelIndex const&, int first, int last) { add("remove", first, last); });
        QObject::connect(model, &QAbstractItemModel::modelReset, &m_context, [this] { m_entries.push_back("reset"); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](QModelIndex const& from, QModelIndex const& to, QVector<int> const& roles) {
                             std::string entry = "data " + std::to_string(from.row()) + "," +
                                                 std::to_string(from.column()) + "-" + std::to_string(to.row()) +
                                                 "," + std::to_string(to.column());
                             for (int role : roles)
                                 entry += " " + std::to_string(role);
                             m_entries.push_back(entry);
                         });
    }

    // Swapping leaves the log empty, so each call returns just the signals since the previous one.
    std::vector<std::string> take()
    {
        std::vector<std::string> taken;
        taken.swap(m_entries);
        return taken;
    }

private:
    void add(char const* what, int first, int last)
    {
        m_entries.push_back(std::string(what) + " " + std::to_string(first) + "," + std::to_string(last));
    }

    // Receiver of all four connections: when it is destroyed Qt disconnects them, so the model may
    // outlive the log.
    QObject m_context;
    std::vector<std::string> m_entries;
};

// Each row's cells under a role, joined by "|".
inline std::vector<std::string> modelRows(QAbstractItemModel const& model, int role = Qt::DisplayRole)
{
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        std::string text;
        for (int column = 0; column < model.columnCount(); ++column) {
            if (column)
                text += "|";
            // A cell without data adds nothing between its separators, so three cells with an
            // empty middle one give "a||c".
            text += model.index(row, column).data(role).toString().toStdString();
        }
        rows.push_back(text);
    }
    return rows;
}
