/*
 * Keeps a button for each model row in step with its data and moves two markers, editing and
 * active, between the buttons. Each marker is a frame id paired with a button pointer. The setters
 * find the button by id, updateButton moves the pointers when rows change their ids, and
 * cleanupWidget drops a marker together with its button. Clicks are only reported; they do not
 * move the markers here.
 */
#include "frame_store_array_widget.h"

#include "frame_backdrop.h"

#include <halcyte_objects/frame_store/frame_thumbnail.h>

#include <models/frames/frame_store_model.h>

#include <gorvik_gui/checkered_brush.h>

#include <QFont>
#include <QIcon>
#include <QSignalBlocker>
#include <QSizePolicy>

FrameStoreArrayWidget::FrameStoreArrayWidget(CornerIndicatorButton::CornerStyle style, bool checkeredBackdrop,
                                             QWidget* parent)
    : ItemModelWidgetArray(parent)
    , m_cornerStyle(style)
    , m_checkeredBackdrop(checkeredBackdrop)
{
    registerFrameMetaTypes();
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    setAlwaysVisible(true);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
}

FrameStoreArrayWidget::~FrameStoreArrayWidget() = default;

// A linear search in the order of widgets(). It compares the ids last stored by updateButton, so a
// button whose row has not been read yet still answers to 0xFFFFFFFF.
std::optional<std::pair<FrameId, FrameButton*>> FrameStoreArrayWidget::findButton(FrameId id) const
{
    for (FrameButton* button : widgets()) {
        if (button->frameId() == id)
            return std::make_pair(id, button);
    }
    return std::nullopt;
}

// Asking again for a frame that had no button searches again, because m_editing was left empty and
// so differs from the request.
void FrameStoreArrayWidget::setFrameSelectedForEditing(std::optional<FrameId> frame)
{
    if (frame == m_editing)
        return;
    if (m_editingButton) {
        // Taking the old mark away is silent, so listeners do not see it as a user's change.
        QSignalBlocker const blocker(m_editingButton);
        m_editingButton->setChecked(false);
        m_editingButton->setAutoRaise(true);
        m_editingButton = nullptr;
    }
    auto const found = frame ? findButton(*frame) : std::nullopt;
    if (!found) {
        m_editing.reset();
        return;
    }
    m_editing = found->first;
    m_editingButton = found->second;
    m_editingButton->setAutoRaise(false);
    m_editingButton->setChecked(true);
}

void FrameStoreArrayWidget::setActiveFrame(std::optional<FrameId> frame)
{
    if (frame == m_active)
        return;
    if (m_activeButton) {
        QSignalBlocker const blocker(m_activeButton);
        m_activeButton->setActive(false);
        m_activeButton = nullptr;
    }
    auto const found = frame ? findButton(*frame) : std::nullopt;
    if (!found) {
        m_active.reset();
        return;
    }
    m_active = found->first;
    m_activeButton = found->second;
    m_activeButton->setActive(true);
}

void FrameStoreArrayWidget::updateButton(QModelIndex const& index)
{
    FrameButton* const button = widgetForRow(index);
    if (!button)
        return;
    button->setText(index.data(Qt::DisplayRole).toString());
    button->setCornerIndicatorText(index.data(FrameStoreModel::UserNumberRole).toString());

    QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    // Here the backdrop covers just the area of the fitted picture, and the rest of the pixmap
    // stays transparent.
    if (index.data(FrameStoreModel::HasAlphaRole).toBool()) {
        QSize const size = FrameThumbnail::size();
        icon = m_checkeredBackdrop ? FrameBackdrop::over(icon, size, CheckeredBrush(10), false)
                                   : FrameBackdrop::over(icon, size, QBrush(Qt::black), false);
    }
    button->setIcon(icon);
    button->setEnabled(index.flags().testFlag(Qt::ItemIsEnabled));

    // Frame ids are unsigned 32-bit numbers; one that cannot be read is 0.
    bool converted = false;
    uint const id = index.data(FrameStoreModel::FrameIdRole).toUInt(&converted);
    button->setFrameId(FrameId(converted ? id : 0));

    // The markers follow the ids, not the buttons: a reset may have given
    // this button another row.
    QSignalBlocker const blocker(button);
    // Suppose frame 5 is marked on the first button and a reset swaps it with frame 7. If the
    // first button is updated first, it now holds 7 and gives up the mark, and the second takes it
    // on reading 5. If the second comes first, it takes the mark from the first directly. Both
    // orders end the same, provided setFrameId has run before this comparison.
    if (m_editing && button->frameId() == *m_editing) {
        if (m_editingButton && m_editingButton != button) {
            QSignalBlocker const oldBlocker(m_editingButton);
            m_editingButton->setChecked(false);
            m_editingButton->setAutoRaise(true);
        }
        m_editingButton = button;
        button->setAutoRaise(false);
        button->setChecked(true);
    } else {
        // Only the pointer is cleared; m_editing stays, so the button that next reads this id
        // takes the mark.
        if (button == m_editingButton) {
            button->setChecked(false);
            m_editingButton = nullptr;
        }
        button->setAutoRaise(true);
    }
    bool const active = m_active && button->frameId() == *m_active;
    button->setActive(active);
    if (active) {
        if (m_activeButton && m_activeButton != button) {
            QSignalBlocker const oldBlocker(m_activeButton);
            m_activeButton->setActive(false);
        }
        m_activeButton = button;
    } else if (button == m_activeButton) {
        m_activeButton = nullptr;
    }
}

void FrameStoreArrayWidget::initialiseWidget(FrameButton* button)
{
    button->setCornerStyle(m_cornerStyle);
    button->setCheckable(true);
    button->setIconSize(FrameThumbnail::size());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The id is read at the click: the row may have changed since.
    connect(button, &CornerIndicatorButton::singleClicked, this, [this, button] { emit frameSelected(button->frameId()); });
    // The button is the sender, so the connection ends with it and the captured pointer is not
    // used after its life.
    connect(button, &CornerIndicatorButton::doubleClicked, this, [this, button] { emit frameToggled(button->frameId()); });
}

// Forgets the id as well as the pointer, so a frame that comes back on a later button is not
// marked until a setter names it again. A pointer left behind would be written to by the next
// setter.
void FrameStoreArrayWidget::cleanupWidget(FrameButton* button)
{
    if (button == m_editingButton) {
        m_editingButton = nullptr;
        m_editing.reset();
    }
    if (button == m_activeButton) {
        m_activeButton = nullptr;
        m_active.reset();
    }
}
