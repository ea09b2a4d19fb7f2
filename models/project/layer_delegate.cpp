/*
 * Opens a bare QLineEdit for each edited cell, whatever its data.
 */
#include "layer_delegate.h"

#include <QLineEdit>

QWidget* LayerDelegate::createEditor(QWidget* parent, QStyleOptionViewItem const&, QModelIndex const&) const
{
    return new QLineEdit(parent);
}
