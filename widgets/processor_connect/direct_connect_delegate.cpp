/*
 * Gives the table's port and address columns their own editors and carries values between these
 * and the model. The view calls createEditor, then setEditorData to fill the editor, and
 * setModelData when it is committed. Both transfers test the editor's type as well as the column,
 * and leave whatever does not match to the base class.
 */
#include "direct_connect_delegate.h"

#include "direct_connect_port_edit.h"

#include <gorvik_widgets/input/entry_refusal_notice.h>
#include <gorvik_widgets/input/ip_address_edit.h>
#include <processor_comms/direct_connect/direct_connect_model.h>

#include <QCoreApplication>

namespace DirectConnect {

QWidget* Delegate::createEditor(QWidget* parent, QStyleOptionViewItem const& option, QModelIndex const& index) const
{
    switch (index.column()) {
    case Model::PortColumn: {
        auto* const editor = new PortEdit(parent);
        // The editor lies over the cell, whose text would otherwise show through the gaps between
        // its children.
        editor->setAutoFillBackground(true);
        // The focus sits on a child of the port editor, so the delegate's usual watch on the
        // editor itself would miss its leaving.
        connect(editor, &PortEdit::editingFinished, this, &Delegate::commitAndClose);
        return editor;
    }
    case Model::AddressColumn:
        return new IPAddressEdit(parent);
    default:
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
}

void Delegate::setEditorData(QWidget* editor, QModelIndex const& index) const
{
    QVariant const value = index.data(Qt::EditRole);
    if (auto* const port = qobject_cast<PortEdit*>(editor); port && index.column() == Model::PortColumn)
        port->setPort(value);
    else if (auto* const address = qobject_cast<IPAddressEdit*>(editor); address && index.column() == Model::AddressColumn)
        address->setAddress(value.toUInt());
    else
        QStyledItemDelegate::setEditorData(editor, index);
}

void Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const
{
    if (auto* const port = qobject_cast<PortEdit*>(editor); port && index.column() == Model::PortColumn)
        model->setData(index, port->portVariant(), Qt::EditRole);
    else if (auto* const address = qobject_cast<IPAddressEdit*>(editor); address && index.column() == Model::AddressColumn)
        model->setData(index, address->address(), Qt::EditRole);
    else
        QStyledItemDelegate::setModelData(editor, model, index);
    // The cell keeps its value; without a word the operator would take the
    // refusal for a slip.
    if (auto* const list = dynamic_cast<Model*>(model); list && !list->sizeRefusal().isEmpty())
        EntryRefusalNotice::show(editor, QCoreApplication::translate("Widget", "The change was not made: %1.")
                                             .arg(list->sizeRefusal()));
}

void Delegate::commitAndClose()
{
    // Works only when called through a signal, as sender() is null on a direct call.
    auto* const editor = qobject_cast<QWidget*>(sender());
    if (!editor)
        return;
    // Committed before closing, since the view lets go of the editor once it is closed.
    emit commitData(editor);
    emit closeEditor(editor);
}

} // namespace DirectConnect
