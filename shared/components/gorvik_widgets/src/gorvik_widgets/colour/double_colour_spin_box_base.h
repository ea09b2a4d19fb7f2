#pragma once

#include "colour_component.h"

#include <QDoubleSpinBox>

// The decimal base of the colour spin boxes: it declares the signals that a
// spin box bound to one colour component emits. GUI thread only.
class DoubleColourSpinBoxBase : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit DoubleColourSpinBoxBase(QWidget* parent = nullptr);
    ~DoubleColourSpinBoxBase() override;

signals:
    // level: the component's level from 0 to 1.
    void levelChanged(ColourComponent::Component component, float level);
    void componentChanged();
};
