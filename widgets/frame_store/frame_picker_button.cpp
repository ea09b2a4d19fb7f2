/*
 * Mirrors one row of the frame-store model on a tool button and builds a picker the first time the
 * button is pressed. The chosen frame, the enabled flag and the model are kept here, so they can
 * be set before the picker exists and are handed to it when it is made. Later changes go to both
 * the button and the picker.
 */
#include "frame_picker_button.h"

#include "frame_backdrop.h"
#include "frame_picker_widget.h"

#include <halcyte_objects/frame_store/frame_thumbnail.h>

#include <models/frames/frame_store_model.h>

#include <gorvik_gui/checkered_brush.h>
#include <gorvik_gui/dpi.h>
#include <gorvik_widgets/popovers/popover.h>

#include <QIcon>

FramePickerButton::FramePickerButton(QWidget* parent)
    : QToolButton(parent)
{
    registerFrameMetaTypes();
    setIconSize(FrameThumbnail::size());
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    connect(this, &QToolButton::pressed, this, &FramePickerButton::showFramePickerPopover);
}

FramePickerButton::~FramePickerButton() = default;

void FramePickerButton::setFrameStoreModel(FrameStoreModel* model)
{
    if (m_model)
        disconnect(m_model, &FrameStoreModel::somethingChanged, this, &FramePickerButton::updateButton);
    m_model = model;
    if (model)
        connect(model, &FrameStoreModel::somethingChanged, this, &FramePickerButton::updateButton);
    if (m_picker) {
        m_picker->setModel(model);
        // The frame could not be marked while the picker had no buttons.
        m_picker->setCurrentFrame(m_frame);
    }
    updateButton();
}

void FramePickerButton::setFrame(std::optional<FrameId> frame)
{
    // The picker is told even when the frame is unchanged: its array drops a mark it has no button
    // for, so a repeated call can set it once the button exists.
    if (m_picker)
        m_picker->setCurrentFrame(frame);
    if (frame == m_frame)
        return;
    m_frame = frame;
    updateButton();
}

void FramePickerButton::setFrameEnabled(bool enabled)
{
    m_frameEnabled = enabled;
    if (m_picker)
        m_picker->setFrameEnabled(enabled);
}

void FramePickerButton::showFramePickerPopover()
{
    if (!m_picker) {
        m_picker = new FramePickerWidget(m_model, int(Gorvik::dpiScaled(431)), this);
        m_picker->setCurrentFrame(m_frame);
        m_picker->setFrameEnabled(m_frameEnabled);
        connect(m_picker, &FramePickerWidget::frameSelected, this, &FramePickerButton::selectFrame);
    }
    // geometry() is in the parent's coordinates, so parentWidget() goes with it.
    m_popover = Popover::showWidgetInPopover(m_picker, parentWidget(), geometry(), Qt::BottomEdge, true, nullptr);
}

// The pick is only reported: m_frame changes in setFrame alone, so the button shows the new frame
// once a listener passes it back.
void FramePickerButton::selectFrame(FrameId frame)
{
    emit frameSelected(frame);
    m_popover.close();
}

void FramePickerButton::updateButton()
{
    // Without a model or a frame the index is invalid and its data empty, which leaves the button
    // with no text and no icon.
    QModelIndex const index = m_model && m_frame ? m_model->indexForFrame(*m_frame) : QModelIndex();
    QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (index.data(FrameStoreModel::HasAlphaRole).toBool())
        icon = FrameBackdrop::over(icon, FrameThumbnail::size(), CheckeredBrush(10), true);
    setText(index.data(Qt::DisplayRole).toString());
    setIcon(icon);
}
