/*
 * Chooses an editor from the kind of value in the cell and moves that value between model and
 * combo box. The view calls createEditor, then setEditorData, and setModelData on commit; each
 * works out the kind again from the index, so they agree as long as the cell's value keeps its
 * type. An activated entry leads to commitAndCloseEditor, which asks the view to store the value
 * and then drop the editor.
 */
#include "live_control_delegate.h"

#include <appengine/parts/group_model.h>
#include <appengine/parts/group_proxy_model.h>

#include <models/video_input/video_input_model.h>
#include <models/video_input/video_input_proxy_model.h>

#include <halcyte_objects/video/video_input_key.h>

#include <QComboBox>

namespace {

enum class LiveControlCellKind {
    Standard,
    Group,
    VideoInput,
};

// Only the first column says what a control group acts on; a group id is
// recognised before a video input.
LiveControlCellKind liveControlCellKind(QModelIndex const& index)
{
    if (index.column() != 0)
        return LiveControlCellKind::Standard;
    QVariant const value = index.data(Qt::EditRole);
    // This asks whether the type can convert, not whether the content does. Text therefore counts
    // as a group id even when it holds no number, and liveControlGroupId deals with that case.
    if (value.canConvert<unsigned int>())
        return LiveControlCellKind::Group;
    if (value.canConvert<VideoInputKey>())
        return LiveControlCellKind::VideoInput;
    return LiveControlCellKind::Standard;
}

unsigned int liveControlGroupId(QVariant const& value)
{
    if (value.userType() == QMetaType::UInt)
        return value.toUInt();
    // Text "7" gives 7, while "abc" fails to convert and gives 0, which is then looked up like any
    // other id.
    bool converted = false;
    unsigned int const id = value.toUInt(&converted);
    return converted ? id : 0;
}

// setModelData reads the chosen entry under these roles, so they have to match the roles the two
// list models answer to.
constexpr int liveControlGroupIdRole = Qt::UserRole + 1;
constexpr int liveControlInputKeyRole = Qt::UserRole + 2;

} // namespace

LiveControlDelegate::LiveControlDelegate(VideoInputModel& model, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_videoInputs(new VideoInputProxyModel(model, this))
{
    m_videoInputs->setNoneVisible(true);
}

LiveControlDelegate::~LiveControlDelegate() = default;

QWidget* LiveControlDelegate::createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                                           QModelIndex const& index) const
{
    LiveControlCellKind const kind = liveControlCellKind(index);
    if (kind == LiveControlCellKind::Standard)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* const combo = new QComboBox(parent);
    // A combo box does not take ownership of a model set on it, so the list outlives this
    // short-lived editor.
    if (kind == LiveControlCellKind::Group)
        combo->setModel(GroupProxyModel::get());
    else
        combo->setModel(m_videoInputs);
    // The activated signal also fires when the current entry is picked again, and it stays silent
    // when setEditorData sets the index. A signal for index changes would commit while the editor
    // is still being filled.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, &LiveControlDelegate::commitAndCloseEditor);
    return combo;
}

void LiveControlDelegate::setEditorData(QWidget* editor, QModelIndex const& index) const
{
    auto* const combo = qobject_cast<QComboBox*>(editor);
    LiveControlCellKind const kind = liveControlCellKind(index);
    if (!combo || kind == LiveControlCellKind::Standard) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    QVariant const value = index.data(Qt::EditRole);
    if (kind == LiveControlCellKind::Group) {
        GroupModel* const groups = GroupModel::get();
        int const row = groups->indexOf(liveControlGroupId(value));
        // A group that is not found has row -1 and becomes an invalid index here. The result is
        // mapped because combo rows count in the proxy, whose order or content may differ from the
        // group model's.
        QModelIndex const source = row < 0 ? QModelIndex() : groups->index(row, 0);
        combo->setCurrentIndex(GroupProxyModel::get()->mapFromSource(source).row());
        return;
    }
    // An invalid index has row -1, which leaves the combo box with nothing selected.
    combo->setCurrentIndex(m_videoInputs->findInputKey(value.value<VideoInputKey>()).row());
}

void LiveControlDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, QModelIndex const& index) const
{
    auto* const combo = qobject_cast<QComboBox*>(editor);
    LiveControlCellKind const kind = liveControlCellKind(index);
    if (!combo || kind == LiveControlCellKind::Standard) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    QVariant const chosen =
        combo->currentData(kind == LiveControlCellKind::Group ? liveControlGroupIdRole : liveControlInputKeyRole);
    // With nothing selected the data is invalid, and the model keeps its old value.
    if (chosen.isValid())
        model->setData(index, chosen, Qt::EditRole);
}

void LiveControlDelegate::commitAndCloseEditor()
{
    // The sender is known only during a signal's delivery; a direct call finds none and does
    // nothing.
    auto* const combo = qobject_cast<QComboBox*>(sender());
    if (!combo)
        return;
    // The commit comes first because the view reads the choice from the editor, which closing
    // gives up.
    emit commitData(combo);
    emit closeEditor(combo);
}
