#pragma once

#include <processor_comms/models/shared_item_model_client.h>

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QObject>
#include <QStringList>

#include <memory>

// Rows as the processor sends them, and a record of what a list told its
// views, for the tests of the mirrored lists.
namespace SharedLists {

using Column = SharedItemModelClient::Column;
using Row = SharedItemModelClient::Row;
using Rows = SharedItemModelClient::Rows;

// A firmware row: the file's name and its version text as display values.
inline Row firmwareRow(QString const& name, QString const& version = QStringLiteral("1.0"))
{
    return {{{quint32(Qt::DisplayRole), name}}, {{quint32(Qt::DisplayRole), version}}};
}

inline Rows firmwareRows(QStringList const& names)
{
    Rows rows;
    for (QString const& name : names)
        rows.push_back(firmwareRow(name));
    return rows;
}

// The display texts of column `column`, row by row.
inline QStringList texts(QAbstractItemModel const& model, int column = 0, int role = Qt::DisplayRole)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row, column).data(role).toString();
    return out;
}

// What the views heard, one item per notice: "+first,last" for inserted
// rows, "-first,last" for removed rows, "reset" for a reset.
class Announcements
{
public:
    explicit Announcements(QAbstractItemModel& model)
        : m_tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context,
                         [this](QModelIndex const&, int first, int last) {
            m_heard << QStringLiteral("+%1,%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context,
                         [this](QModelIndex const&, int first, int last) {
            m_heard << QStringLiteral("-%1,%2").arg(first).arg(last);
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context,
                         [this] { m_heard << QStringLiteral("reset"); });
    }

    // What was heard since the last call.
    QStringList take()
    {
        QStringList out;
        out.swap(m_heard);
        return out;
    }

private:
    // Ends the connections with this record.
    QObject m_context;
    QAbstractItemModelTester m_tester;
    QStringList m_heard;
};

} // namespace SharedLists
