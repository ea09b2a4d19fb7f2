#include "rotation_spin_box.h"

#include "trimmed_decimal_text.h"

#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace {

QString rotationSpinBoxSuffix()
{
    return QString(QChar(0x00B0));
}

} // namespace

RotationSpinBox::RotationSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
{
    setRange(-360.0, 360.0);
    setDecimals(2);
    setWrapping(true);
    setSuffix(rotationSpinBoxSuffix());
    setKeyboardTracking(false);
}

RotationSpinBox::~RotationSpinBox() = default;

void RotationSpinBox::setEditMode(EditMode mode)
{
    if (mode == m_editMode)
        return;
    m_editMode = mode;
    bool const wasBlocked = blockSignals(true);
    if (mode == MixedValues) {
        setSuffix(QString());
        // The maximum itself: with wrapping on, a value beyond it would
        // wrap to the minimum. The text is emptied anyway.
        setValue(maximum());
        lineEdit()->clear();
    } else {
        setSuffix(rotationSpinBoxSuffix());
        lineEdit()->setText(text());
    }
    blockSignals(wasBlocked);
}

void RotationSpinBox::setAxisAligned(bool on)
{
    if (on == m_axisAligned)
        return;
    m_axisAligned = on;
    if (on && std::fmod(value(), 90.0) != 0.0)
        setValue(roundValueToAxes(value()));
}

double RotationSpinBox::roundValueToAxes(double degrees)
{
    return std::floor((degrees + 45.0) / 90.0) * 90.0;
}

double RotationSpinBox::wrapRotation(double degrees)
{
    if (degrees > 180.0)
        return degrees - 360.0;
    if (degrees < -180.0)
        return degrees + 360.0;
    return degrees;
}

void RotationSpinBox::stepBy(int steps)
{
    emit valueStepped(m_axisAligned ? steps * 90 : steps);
}

QAbstractSpinBox::StepEnabled RotationSpinBox::stepEnabled() const
{
    // The ends of the range must not grey out the buttons: every step goes
    // to the owner, whose model wraps the rotation.
    return StepUpEnabled | StepDownEnabled;
}

double RotationSpinBox::valueFromText(QString const& text) const
{
    double const degrees = wrapRotation(QDoubleSpinBox::valueFromText(text));
    return m_axisAligned ? roundValueToAxes(degrees) : degrees;
}

QString RotationSpinBox::textFromValue(double value) const
{
    if (m_editMode == MixedValues)
        return QString();
    return trimmedDecimalText(QDoubleSpinBox::textFromValue(value), locale().decimalPoint());
}
