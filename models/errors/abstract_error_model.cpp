/*
 * Supplies the two-column layout, the headers and the severity decoration, while subclasses supply
 * the rows and the severity of each.
 */
#include "abstract_error_model.h"

#include "error_meta_types.h"

#include <halcyte_objects/vocabulary/severity_icon.h>

#include <QColor>
#include <QIcon>

AbstractErrorModel::AbstractErrorModel(QObject* parent)
    : QAbstractTableModel(parent)
{
    ErrorModels::registerMetaTypes();
}

int AbstractErrorModel::columnCount(QModelIndex const& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() ? 0 : 2;
}

QVariant AbstractErrorModel::data(QModelIndex const& index, int role) const
{
    if (!index.isValid() || role != Qt::DecorationRole || index.column() != AlertsColumn)
        return QVariant();
    // Asks through the index, so the subclass's data() answers; should that call end up here, the
    // role test above stops it from recursing.
    auto const severity = index.data(SeverityRole).value<SeverityLevel>();
    QIcon const icon = Halcyte::toIcon(severity);
    if (icon.isNull())
        return QColor(Qt::transparent);
    return icon;
}

QVariant AbstractErrorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case AlertsColumn:
        return tr("Alerts");
    case ValueColumn:
        return tr("Value");
    default:
        return QVariant();
    }
}
