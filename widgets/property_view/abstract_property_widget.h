#pragma once

#include "abstract_property_view.h"

#include <QVariant>
#include <QWidget>

class AbstractSliderSpinBoxHelper;
class QAbstractSpinBox;
class QCheckBox;
class QComboBox;

// The widget base of every property-bound control and panel: an unbound
// plain widget with the helpers that show a model value in a standard
// control without the control reporting it back (its signals are blocked
// meanwhile and the previous blocking restored). An invalid value, the
// model's "no single value", shows as a partial check, an empty spin box or
// no current combo item. GUI thread only.
class AbstractPropertyWidget : public AbstractPropertyView<QWidget>
{
    Q_OBJECT

public:
    explicit AbstractPropertyWidget(QWidget* parent = nullptr);
    ~AbstractPropertyWidget() override;

    static void updatePropertyControl(QCheckBox* control, QVariant const& value);
    static void updatePropertyControl(AbstractSliderSpinBoxHelper* control, QVariant const& value);
    // Integer and double spin boxes alike: a valid value goes through the
    // Qt property "value" unchanged.
    static void updatePropertyControl(QAbstractSpinBox* control, QVariant const& value);
    // Selects the item whose data under `role` matches exactly; none when no
    // item does.
    static void updatePropertyControl(QComboBox* control, QVariant const& value, int role);
};
