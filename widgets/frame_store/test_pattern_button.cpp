/*
 * Gives a test-pattern button a fixed width, scaled for the screen, and an 8-point font.
 */
#include "test_pattern_button.h"

#include <gorvik_gui/dpi.h>

#include <QFont>

TestPatternButton::TestPatternButton(QWidget* parent)
    : CornerIndicatorButton(parent)
{
    setFixedWidth(int(Gorvik::dpiScaled(120)));
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
}

TestPatternButton::~TestPatternButton() = default;
