#include "frame_button.h"

#include <gorvik_gui/dpi.h>

FrameButton::FrameButton(QWidget* parent)
    : CornerIndicatorButton(parent)
{
    int const margin = int(Gorvik::dpiScaled(4));
    setContentsMargins(margin, margin, margin, margin);
    // No wider than a thumbnail with its margins, however long the name.
    setMaximumWidth(margin + int(Gorvik::dpiScaled(100)) + margin);
}

FrameButton::~FrameButton() = default;
