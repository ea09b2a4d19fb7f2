#pragma once

#include "percent_editor.h"

// A percentage kept in hundredths of a percent: the slider runs over the raw
// value, the spin box shows it in percent.
class CentiPercentEditor : public PercentEditor
{
    Q_OBJECT

public:
    explicit CentiPercentEditor(QWidget* parent = nullptr);

    // The raw range; the spin box shows it in percent.
    void setRange(int minimum, int maximum);
};
