#include "position_spin_box.h"

#include "trimmed_decimal_text.h"

#include <models/canvas/geometry/position_unit_mapper.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace {

// The mapper of every spin box that was given none: millimetres, pitch 1.
PositionUnitMapper* positionSpinBoxDefaultMapper()
{
    static PositionUnitMapper mapper;
    return &mapper;
}

} // namespace

PositionSpinBox::PositionSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent)
    , m_mapper(positionSpinBoxDefaultMapper())
{
    setSuffix(m_mapper->suffix());
    setKeyboardTracking(false);
}

PositionSpinBox::~PositionSpinBox() = default;

void PositionSpinBox::setUnitMapper(PositionUnitMapper* mapper)
{
    if (!mapper)
        mapper = positionSpinBoxDefaultMapper();
    disconnect(m_mapper, nullptr, this, nullptr);
    m_mapper = mapper;
    handleUnitChange();
    connect(m_mapper, &PositionUnitMapper::unitChanged, this, &PositionSpinBox::handleUnitChange);
}

void PositionSpinBox::handleUnitChange()
{
    if (m_editMode != SingleValue)
        return;
    // Setting the suffix rewrites the text, so the unchanged value shows in the new unit.
    setSuffix(m_mapper->suffix());
    lineEdit()->setText(text());
}

void PositionSpinBox::setEditMode(EditMode mode)
{
    if (mode == m_editMode)
        return;
    m_editMode = mode;
    blockSignals(true);
    if (mode == MixedValues) {
        setSuffix(QString());
        setValue(minimum());
        lineEdit()->clear();
    } else {
        setSuffix(m_mapper->suffix());
        lineEdit()->setText(text());
    }
    blockSignals(false);
}

void PositionSpinBox::stepBy(int steps)
{
    emit valueStepped(steps);
}

QSize PositionSpinBox::sizeHint() const
{
    return m_editMode == MixedValues ? singleValueSizeHint(true) : QDoubleSpinBox::sizeHint();
}

QSize PositionSpinBox::minimumSizeHint() const
{
    return m_editMode == MixedValues ? singleValueSizeHint(false) : QDoubleSpinBox::minimumSizeHint();
}

// The blank field of mixed values keeps the width that its values need:
// measured from its empty text it would shrink to its buttons. The spin box
// counts the suffix in its size hint but not in its minimum.
QSize PositionSpinBox::singleValueSizeHint(bool withSuffix) const
{
    ensurePolished();
    QFontMetrics const metrics(fontMetrics());
    QString const fixed = prefix() + (withSuffix ? m_mapper->suffix() : QString()) + QLatin1Char(' ');
    int width = 0;
    for (double const bound : {minimum(), maximum()}) {
        QString text = trimmedDecimalText(QDoubleSpinBox::textFromValue(m_mapper->mapFromMillimeters(bound)),
                                          locale().decimalPoint());
        text.truncate(18);
        width = std::max(width, metrics.horizontalAdvance(text + fixed));
    }
    // Room for the blinking cursor, as the spin box itself allows.
    width += 2;
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    QSize const contents(width, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, contents, this).expandedTo(QApplication::globalStrut());
}

QAbstractSpinBox::StepEnabled PositionSpinBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}

QString PositionSpinBox::textFromValue(double value) const
{
    if (m_editMode == MixedValues)
        return QString();
    return trimmedDecimalText(QDoubleSpinBox::textFromValue(m_mapper->mapFromMillimeters(value)),
                              locale().decimalPoint());
}

double PositionSpinBox::valueFromText(QString const& text) const
{
    return m_mapper->mapToMillimeters(QDoubleSpinBox::valueFromText(text));
}
