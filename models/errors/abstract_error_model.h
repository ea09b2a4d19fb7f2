#pragma once

#include <QAbstractTableModel>

// The table layout that every error model shares: column 0 "Alerts" (the
// error text, decorated with the severity icon), column 1 "Value", and the
// roles below. Subclasses hold the rows and answer everything but the
// decoration, which they pass on to data() here. GUI thread only.
class AbstractErrorModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        // The object the error belongs to (unsigned int).
        ObjectIdRole = Qt::UserRole + 1,
        // The error's key: a PID or a FixtureErrorType.
        KeyRole = Qt::UserRole + 2,
        // The error's value; invalid when there is none.
        ValueRole = Qt::UserRole + 3,
        // The row's SeverityLevel.
        SeverityRole = Qt::UserRole + 4,
    };
    enum Column {
        AlertsColumn = 0,
        ValueColumn = 1,
    };

    explicit AbstractErrorModel(QObject* parent = nullptr);

    int columnCount(QModelIndex const& parent = QModelIndex()) const override;
    // The decoration of column 0: the icon of the row's SeverityRole, or the
    // transparent colour when that severity has no icon.
    QVariant data(QModelIndex const& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
