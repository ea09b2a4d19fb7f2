#pragma once

#include "frame_button.h"

#include <gorvik_widgets/layout/flow_layout.h>
#include <gorvik_widgets/layout/item_model_widget_array.h>

#include <QWidget>

#include <optional>
#include <utility>

// The frame store as a wrapping grid of thumbnail buttons, one per row of a
// frame-store item model, with two markers: the frame selected for editing
// (its button checked and flat) and the active frame (its corner light on).
// A click reports a frame as selected, a double click as toggled. It stays
// visible when the store is empty. The model is not owned. Made by the frame
// store panel and the frame picker; GUI thread only.
class FrameStoreArrayWidget : public ItemModelWidgetArray<FrameButton, FlowLayout, QWidget>
{
    Q_OBJECT

public:
    // Every button gets the corner style; a thumbnail that asks for a
    // backdrop is drawn over a checkered field when checkeredBackdrop is
    // set, else over black.
    FrameStoreArrayWidget(CornerIndicatorButton::CornerStyle style, bool checkeredBackdrop, QWidget* parent);
    ~FrameStoreArrayWidget() override;

    // The first button showing the frame, with its id.
    std::optional<std::pair<FrameId, FrameButton*>> findButton(FrameId id) const;

    // A frame without a button clears the marker; it is not remembered for
    // buttons made later.
    void setFrameSelectedForEditing(std::optional<FrameId> frame);
    void setActiveFrame(std::optional<FrameId> frame);
    std::optional<FrameId> frameSelectedForEditing() const { return m_editing; }
    std::optional<FrameId> activeFrame() const { return m_active; }

    // Whether the edited frame is what the output shows; the buttons do not
    // change with it.
    void setTestPatternEnabled(bool enabled) { m_frameEnabled = enabled; }
    bool testPatternEnabled() const { return m_frameEnabled; }

signals:
    void frameSelected(FrameId frameId);
    void frameToggled(FrameId frameId);

protected:
    void updateButton(QModelIndex const& index) override;
    void initialiseWidget(FrameButton* button) override;
    void cleanupWidget(FrameButton* button) override;

private:
    CornerIndicatorButton::CornerStyle m_cornerStyle;
    bool m_checkeredBackdrop;
    bool m_frameEnabled = false;
    std::optional<FrameId> m_editing;
    FrameButton* m_editingButton = nullptr;
    std::optional<FrameId> m_active;
    FrameButton* m_activeButton = nullptr;
};
