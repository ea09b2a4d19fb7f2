/*
 * Passes the parent to QFrame and defaults the destructor, nothing more.
 */
#include "styled_frame.h"

StyledFrame::StyledFrame(QWidget* parent)
    : QFrame(parent)
{
}

StyledFrame::~StyledFrame() = default;
