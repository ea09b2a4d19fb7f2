/*
 * Gives the percent editor a raw range in hundredths and the matching percent range.
 */
#include "centi_percent_editor.h"

CentiPercentEditor::CentiPercentEditor(QWidget* parent)
    : PercentEditor(parent)
{
    PercentEditor::setRange(0, 10000, 0.0, 100.0);
}

void CentiPercentEditor::setRange(int minimum, int maximum)
{
    // The floating-point divisor keeps fractions: 2550 becomes 25.5.
    PercentEditor::setRange(minimum, maximum, minimum / 100.0, maximum / 100.0);
}
