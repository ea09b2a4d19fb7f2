#include "gorvik_widgets/input/spin_box_entry_validator.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

#include <cmath>

void SpinBoxEntryValidator::install(QAbstractSpinBox* spinBox)
{
    if (!spinBox)
        return;
    // The line edit is the spin box's own child; it has no public accessor.
    auto* const edit = spinBox->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!edit || qobject_cast<SpinBoxEntryValidator const*>(edit->validator()))
        return;
    edit->setValidator(new SpinBoxEntryValidator(spinBox, edit->validator()));
}

SpinBoxEntryValidator::SpinBoxEntryValidator(QAbstractSpinBox* spinBox, QValidator const* original)
    : QValidator(spinBox)
    , m_spinBox(spinBox)
    , m_original(original)
{
}

QValidator::State SpinBoxEntryValidator::validate(QString& input, int& pos) const
{
    State const state = m_original ? m_original->validate(input, pos) : Acceptable;
    if (state != Invalid || !m_spinBox)
        return state;
    QString const number = numberText(input);
    // A sign alone begins a number, even one the range cannot hold.
    if (number == QLatin1String("-") || number == QLatin1String("+"))
        return Intermediate;
    bool ok = false;
    double const value = m_spinBox->locale().toDouble(number, &ok);
    if (!ok)
        QLocale::c().toDouble(number, &ok);
    // Only a whole number outside the range stays; the spin box refuses it
    // when editing ends.
    return ok && std::isfinite(value) ? Intermediate : Invalid;
}

void SpinBoxEntryValidator::fixup(QString& input) const
{
    if (m_original)
        m_original->fixup(input);
}

QString SpinBoxEntryValidator::numberText(QString const& input) const
{
    QString prefix;
    QString suffix;
    if (auto const* box = qobject_cast<QSpinBox const*>(m_spinBox.data())) {
        prefix = box->prefix();
        suffix = box->suffix();
    } else if (auto const* box = qobject_cast<QDoubleSpinBox const*>(m_spinBox.data())) {
        prefix = box->prefix();
        suffix = box->suffix();
    }
    QString text = input;
    if (!prefix.isEmpty() && text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    text = text.trimmed();
    text.remove(m_spinBox->locale().groupSeparator());
    return text;
}
