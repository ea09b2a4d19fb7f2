#pragma once

#include <models/frames/frame_meta_types.h>
#include <widgets/controls/corner_indicator_button.h>

// One stored frame in a frame-store array: its thumbnail above its name, its
// user number in the corner tab, the tab's light on while the frame is
// active. Made and kept up to date by its array; GUI thread only.
class FrameButton : public CornerIndicatorButton
{
    Q_OBJECT

public:
    // The frame id stays 0xFFFFFFFF until the array reads the button's row.
    explicit FrameButton(QWidget* parent);
    ~FrameButton() override;

    FrameId frameId() const { return m_frameId; }
    void setFrameId(FrameId frameId) { m_frameId = frameId; }

private:
    FrameId m_frameId = 0xFFFFFFFF;
};
