#pragma once

#include "colour_component.h"

#include <gorvik_widgets/input/hex_spin_box.h>

// The hexadecimal base of the colour spin boxes: it declares the signals
// that a spin box bound to one colour component emits. GUI thread only.
class HexColourSpinBoxBase : public HexSpinBox
{
    Q_OBJECT

public:
    explicit HexColourSpinBoxBase(QWidget* parent = nullptr);
    ~HexColourSpinBoxBase() override;

signals:
    // level: the component's level from 0 to 1.
    void levelChanged(ColourComponent::Component component, float level);
    void componentChanged();
};
