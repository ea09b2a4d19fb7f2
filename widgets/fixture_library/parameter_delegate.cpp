/*
 * Creates, fills and reads back the editors of table cells. createEditor, setEditorData and
 * setModelData each fetch the cell's edit value afresh and test its type in the same order, so
 * that an editor is filled and read by the branch that made it. A user's change reaches
 * commitEditor or commitAndCloseEditor, which emit commitData; the view answers with setModelData,
 * and that writes to the model. Where a special kind meets an editor of another class, the cast
 * fails and nothing is touched.
 */
#include "parameter_delegate.h"

#include "centi_percent_editor.h"
#include "deci_percent_editor.h"
#include "description_delegate.h"

#include <models/panels/parameter_edit_values.h>

#include <gorvik_widgets/style/halcyte_colours.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QSignalBlocker>

#include <vector>

namespace {

bool parameterDelegateIsCheckState(QVariant const& value)
{
    // Matches the exact type, so a plain bool or integer goes to the default editor and not to a
    // check box.
    return value.userType() == qMetaTypeId<Qt::CheckState>();
}

// The ids of a named-id value in the order its list shows them: the
// value's own order when it names every id, else ascending ids.
std::vector<unsigned char> parameterDelegateEntryOrder(NamedIdEditValue const& value)
{
    // Only the sizes are compared. With names for 1, 2 and 3, the order {3, 1, 2} is used as it
    // stands, while {3, 1} is dropped and the list runs 1, 2, 3.
    if (!value.order.empty() && value.order.size() == value.names.size())
        return value.order;
    std::vector<unsigned char> ids;
    ids.reserve(value.names.size());
    for (auto const& entry : value.names)
        ids.push_back(entry.first);
    return ids;
}

void parameterDelegateFillCombo(QComboBox& combo, NamedIdEditValue const& value)
{
    std::vector<unsigned char> const ids = parameterDelegateEntryOrder(value);
    for (unsigned char id : ids) {
        auto const name = value.names.find(id);
        // An id without a name still gets a row, with empty text. The id is stored as an int under
        // Qt::UserRole, where setEditorData and setModelData look it up.
        combo.addItem(name != value.names.end() ? name->second : QString(), int(id));
    }
    if (value.descriptions.empty() || value.descriptions.size() != value.names.size())
        return;
    std::vector<QString> descriptions;
    descriptions.reserve(ids.size());
    // The same test as in parameterDelegateEntryOrder: description n must belong to combo row n.
    // Without an own order this relies on descriptions holding the same ids as names and iterating
    // in the same order.
    bool const byOrder = !value.order.empty() && value.order.size() == value.names.size();
    if (byOrder) {
        for (unsigned char id : ids) {
            auto const found = value.descriptions.find(id);
            descriptions.push_back(found != value.descriptions.end() ? found->second : QString());
        }
    } else {
        for (auto const& entry : value.descriptions)
            descriptions.push_back(entry.second);
    }
    combo.setItemDelegate(new DescriptionDelegate(descriptions, combo));
}

} // namespace

ParameterDelegate::ParameterDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    registerParameterEditValueTypes();
}

ParameterDelegate::~ParameterDelegate() = default;

QWidget* ParameterDelegate::createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                                         QModelIndex const& index) const
{
    QVariant const value = index.data(Qt::EditRole);
    if (value.canConvert<NamedIdEditValue>()) {
        auto* const combo = new QComboBox(parent);
        parameterDelegateFillCombo(*combo, value.value<NamedIdEditValue>());
        // activated fires for user choices only, so filling the combo commits nothing. It also
        // fires when the current entry is picked again, which still closes the editor.
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, &ParameterDelegate::commitAndCloseEditor);
        return combo;
    }
    PercentEditor* percent = nullptr;
    if (value.canConvert<CentiPercentEditValue>()) {
        auto const centi = value.value<CentiPercentEditValue>();
        auto* const editor = new CentiPercentEditor(parent);
        editor->setRange(centi.minimum, centi.maximum);
        percent = editor;
    } else if (value.canConvert<DeciPercentEditValue>()) {
        auto const deci = value.value<DeciPercentEditValue>();
        auto* const editor = new DeciPercentEditor(parent);
        editor->setRange(deci.minimum, deci.maximum);
        percent = editor;
    }
    if (percent) {
        QVariant const colour = index.data(Qt::DecorationRole);
        if (colour.isValid())
            percent->setColour(colour.value<QColor>());
        connect(percent, &PercentEditor::valueChanged, this, &ParameterDelegate::commitEditor);
        fixPalette(percent);
        return percent;
    }
    if (parameterDelegateIsCheckState(value)) {
        auto* const box = new QCheckBox(parent);
        box->setPalette(QGuiApplication::palette());
        // Set before the connection below, or loading the state would commit and close the new
        // editor at once.
        box->setCheckState(value.value<Qt::CheckState>());
        connect(box, &QCheckBox::stateChanged, this, &ParameterDelegate::commitAndCloseEditor);
        return box;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void ParameterDelegate::setEditorData(QWidget* editor, QModelIndex const& index) const
{
    QVariant const value = index.data(Qt::EditRole);
    if (value.canConvert<NamedIdEditValue>()) {
        if (auto* const combo = qobject_cast<QComboBox*>(editor)) {
            QSignalBlocker const blocker(combo);
            // An id missing from the list gives index -1, a combo with no selection, for which
            // setModelData then finds no valid data and writes nothing.
            combo->setCurrentIndex(combo->findData(value.value<NamedIdEditValue>().value, Qt::UserRole));
        }
        return;
    }
    if (value.canConvert<CentiPercentEditValue>() || value.canConvert<DeciPercentEditValue>()) {
        if (auto* const percent = qobject_cast<PercentEditor*>(editor)) {
            int const raw = value.canConvert<CentiPercentEditValue>() ? value.value<CentiPercentEditValue>().value
                                                                      : value.value<DeciPercentEditValue>().value;
            // The editor's signals stay unblocked: setValue first emits a report still waiting for
            // its timer, and commitEditor has to receive it.
            percent->setValue(raw);
        }
        return;
    }
    if (parameterDelegateIsCheckState(value)) {
        if (auto* const box = qobject_cast<QCheckBox*>(editor)) {
            QSignalBlocker const blocker(box);
            Qt::CheckState const state = value.value<Qt::CheckState>();
            // Three states only while the value is mixed. A click then moves the box from mixed to
            // checked; a box with a definite state just toggles between two.
            box->setTristate(state == Qt::PartiallyChecked);
            box->setCheckState(state);
        }
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ParameterDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const
{
    QVariant const value = index.data(Qt::EditRole);
    if (value.canConvert<NamedIdEditValue>()) {
        if (auto* const combo = qobject_cast<QComboBox*>(editor)) {
            QVariant const chosen = combo->currentData(Qt::UserRole);
            // The model receives the bare id as an int, not a NamedIdEditValue.
            if (chosen.isValid())
                model->setData(index, chosen.toInt(), Qt::EditRole);
        }
        return;
    }
    if (value.canConvert<CentiPercentEditValue>() || value.canConvert<DeciPercentEditValue>()) {
        if (auto* const percent = qobject_cast<PercentEditor*>(editor))
            model->setData(index, percent->value(), Qt::EditRole);
        return;
    }
    if (parameterDelegateIsCheckState(value)) {
        auto* const box = qobject_cast<QCheckBox*>(editor);
        if (!box || box->checkState() == Qt::PartiallyChecked)
            return;
        if (model->setData(index, QVariant::fromValue(box->checkState()), Qt::EditRole)) {
            QSignalBlocker const blocker(box);
            // Once a definite state is stored, further clicks must not lead back to the mixed one.
            box->setTristate(false);
        } else {
            // The model refused the value, so the box goes back to what the model holds.
            setEditorData(editor, index);
        }
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void ParameterDelegate::initStyleOption(QStyleOptionViewItem* option, QModelIndex const& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Has to follow the base call, which may set decorationSize from the cell's icon.
    option->decorationSize = QSize(-1, -1);
}

void ParameterDelegate::fixPalette(QWidget* widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Window, HalcyteColours::nearBlack);
    widget->setPalette(palette);
    // A child widget does not paint its background by default, and the cell beneath would show
    // through.
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Window);
}

void ParameterDelegate::commitEditor()
{
    // sender() is the editor only when its own signal invokes this slot; after a direct call it is
    // null and nothing happens.
    if (auto* const editor = qobject_cast<QWidget*>(sender()))
        emit commitData(editor);
}

void ParameterDelegate::commitAndCloseEditor()
{
    if (auto* const editor = qobject_cast<QWidget*>(sender())) {
        // The commit comes first, while the editor is still open to be read. NoHint keeps the view
        // from opening an editor on a neighbouring cell.
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
