/*
 * Gives the percent editor a raw range in tenths and the matching percent range.
 */
#include "deci_percent_editor.h"

DeciPercentEditor::DeciPercentEditor(QWidget* parent)
    : PercentEditor(parent)
{
    PercentEditor::setRange(0, 1000, 0.0, 100.0);
}

void DeciPercentEditor::setRange(int minimum, int maximum)
{
    // The floating-point divisor keeps fractions: 255 becomes 25.5.
    PercentEditor::setRange(minimum, maximum, minimum / 10.0, maximum / 10.0);
}
