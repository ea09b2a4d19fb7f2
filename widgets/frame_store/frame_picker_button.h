#pragma once

#include <models/frames/frame_meta_types.h>

#include <gorvik_widgets/popovers/popover_pointer.h>

#include <QPointer>
#include <QToolButton>

#include <optional>

class FramePickerWidget;
class FrameStoreModel;

// A button showing the chosen stored frame (its thumbnail above its name)
// that opens a frame picker in a popover below itself when pressed; picking
// a frame there reports it and closes the popover. The picker is made on
// first use and kept for the button's life. The model is not owned. Used by
// the fallback-frame and live-control editors; GUI thread only.
class FramePickerButton : public QToolButton
{
    Q_OBJECT

public:
    explicit FramePickerButton(QWidget* parent);
    ~FramePickerButton() override;

    // The button and its picker follow the model's changes from now on.
    void setFrameStoreModel(FrameStoreModel* model);
    // Shows the frame (none: an empty button) and marks it in the picker.
    void setFrame(std::optional<FrameId> frame);
    void setFrameEnabled(bool enabled);

    std::optional<FrameId> frame() const { return m_frame; }
    // Null until the popover was first opened.
    FramePickerWidget* pickerWidget() const { return m_picker; }
    PopoverPointer const& popover() const { return m_popover; }

signals:
    void frameSelected(FrameId frame);

public slots:
    void showFramePickerPopover();
    void selectFrame(FrameId frame);
    void updateButton();

private:
    QPointer<FrameStoreModel> m_model;
    FramePickerWidget* m_picker = nullptr;
    PopoverPointer m_popover;
    std::optional<FrameId> m_frame;
    bool m_frameEnabled = false;
};
