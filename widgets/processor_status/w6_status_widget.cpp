/*
 * Gives the W6 status widget its constructor and destructor, nothing more.
 */
#include "w6_status_widget.h"

W6StatusWidget::W6StatusWidget(QWidget* parent)
    : TranslatableWidget(parent)
{
}

W6StatusWidget::~W6StatusWidget() = default;
