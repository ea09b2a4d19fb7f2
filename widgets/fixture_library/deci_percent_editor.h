#pragma once

#include "percent_editor.h"

// A percentage kept in tenths of a percent: the slider runs over the raw
// value, the spin box shows it in percent.
class DeciPercentEditor : public PercentEditor
{
    Q_OBJECT

public:
    explicit DeciPercentEditor(QWidget* parent = nullptr);

    // The raw range; the spin box shows it in percent.
    void setRange(int minimum, int maximum);
};
