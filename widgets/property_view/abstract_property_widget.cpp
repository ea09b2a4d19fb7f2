/*
 * Shows model values in standard Qt controls. The overload is picked by the control's type, and in
 * each one the control's signals stay blocked for the length of the call, so showing a value does
 * not look like an edit by the user. An invalid QVariant takes a branch of its own that leaves the
 * control without a definite value.
 */
#include "abstract_property_widget.h"

#include <gorvik_widgets/sliders/abstract_slider_spin_box_helper.h>

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

AbstractPropertyWidget::AbstractPropertyWidget(QWidget* parent)
    : AbstractPropertyView<QWidget>(parent)
{
}

AbstractPropertyWidget::~AbstractPropertyWidget() = default;

// QSignalBlocker puts back the blocking it found, also when the body throws,
// so a control whose signals were blocked before stays blocked.
void AbstractPropertyWidget::updatePropertyControl(QCheckBox* control, QVariant const& value)
{
    QSignalBlocker const blocker(control);
    if (value.isValid()) {
        control->setChecked(value.toBool());
        // Showing PartiallyChecked turns tristate on inside QCheckBox. It goes off again here,
        // otherwise a user's click could cycle into the partial state.
        control->setTristate(false);
    } else {
        control->setCheckState(Qt::PartiallyChecked);
    }
}

void AbstractPropertyWidget::updatePropertyControl(AbstractSliderSpinBoxHelper* control, QVariant const& value)
{
    QSignalBlocker const blocker(control);
    if (value.isValid())
        control->setValue(value.toInt());
    else
        control->clear();
}

void AbstractPropertyWidget::updatePropertyControl(QAbstractSpinBox* control, QVariant const& value)
{
    QSignalBlocker const blocker(control);
    if (value.isValid())
        control->setProperty("value", value);
    else
        control->clear();
}

void AbstractPropertyWidget::updatePropertyControl(QComboBox* control, QVariant const& value, int role)
{
    QSignalBlocker const blocker(control);
    // An index of -1 deselects. findData() also returns -1 when nothing matches, so an invalid
    // value and an unknown one both end with no current item.
    int index = -1;
    if (value.isValid())
        index = control->findData(value, role, Qt::MatchExactly | Qt::MatchCaseSensitive);
    control->setCurrentIndex(index);
}
