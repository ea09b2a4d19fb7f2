/*
 * Puts a validator in front of the one a spin box's line edit already has and explains refused
 * entries. install() also makes it the spin box's event filter and a listener for typed edits.
 * validate() softens an Invalid verdict to Intermediate when the text, stripped by numberText(),
 * is a sign or a number. The end of an entry reaches eventFilter(), which calls noticeRefusal()
 * while the typed text is still in the box. The two paths share m_typed, set by typing and cleared
 * when the entry ends.
 */
#include "gorvik_widgets/input/spin_box_entry_validator.h"

#include "gorvik_widgets/input/entry_refusal_notice.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

#include <cmath>
#include <utility>

void SpinBoxEntryValidator::install(QAbstractSpinBox* spinBox)
{
    if (!spinBox)
        return;
    // The line edit is the spin box's own child; it has no public accessor.
    auto* const edit = spinBox->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!edit || qobject_cast<SpinBoxEntryValidator const*>(edit->validator()))
        return;
    // setValidator() takes no ownership, so the spin box as parent keeps this object alive.
    auto* const validator = new SpinBoxEntryValidator(spinBox, edit->validator());
    edit->setValidator(validator);
    spinBox->installEventFilter(validator);
    // textEdited, unlike textChanged, is not emitted when the program sets the text.
    connect(edit, &QLineEdit::textEdited, validator, [validator] { validator->m_typed = true; });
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
    // Only Invalid is reconsidered, because that is the verdict that makes the line edit drop the
    // keystroke.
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
    // The prefix and suffix go before the blanks: a suffix that ends in a blank would no longer
    // match after trimming. With the suffix " pt" and a comma as group separator, "1,234 pt"
    // becomes "1234".
    QString text = input;
    if (!prefix.isEmpty() && text.startsWith(prefix))
        text.remove(0, prefix.size());
    if (!suffix.isEmpty() && text.endsWith(suffix))
        text.chop(suffix.size());
    text = text.trimmed();
    text.remove(m_spinBox->locale().groupSeparator());
    return text;
}

bool SpinBoxEntryValidator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_spinBox) {
        if (event->type() == QEvent::FocusOut) {
            noticeRefusal();
        } else if (event->type() == QEvent::KeyPress) {
            int const key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                noticeRefusal();
        }
    }
    // The event goes on to the spin box, which then handles the end of the entry itself.
    return QValidator::eventFilter(watched, event);
}

void SpinBoxEntryValidator::noticeRefusal()
{
    // Cleared on every path, so that Return followed by the focus leaving gives one notice, not
    // two.
    bool const typed = std::exchange(m_typed, false);
    if (!typed || !m_spinBox || m_spinBox->isReadOnly() || m_spinBox->hasAcceptableInput())
        return;
    QString minimum;
    QString maximum;
    QString kept;
    // The numbers as the box itself writes them.
    QLocale locale = m_spinBox->locale();
    // Without this an English locale would write 1,000 where the box shows 1000.
    if (!m_spinBox->isGroupSeparatorShown())
        locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    if (auto const* box = qobject_cast<QSpinBox const*>(m_spinBox.data())) {
        minimum = locale.toString(box->minimum()) + box->suffix();
        maximum = locale.toString(box->maximum()) + box->suffix();
        kept = locale.toString(box->value()) + box->suffix();
    } else if (auto const* box = qobject_cast<QDoubleSpinBox const*>(m_spinBox.data())) {
        minimum = locale.toString(box->minimum(), 'f', box->decimals()) + box->suffix();
        maximum = locale.toString(box->maximum(), 'f', box->decimals()) + box->suffix();
        kept = locale.toString(box->value(), 'f', box->decimals()) + box->suffix();
    } else {
        // Other spin boxes, such as date edits, have no numeric range to report.
        return;
    }
    auto* const edit = m_spinBox->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    QString const entry = edit ? numberText(edit->text()) : QString();
    // One arg() call fills all the places in a single pass, so a percent sign in the entry or the
    // suffix is not taken for a place marker.
    QString const text =
        entry.isEmpty()
            ? QCoreApplication::translate("SpinBoxEntryValidator", "Enter a value from %1 to %2: the value stays %3")
                  .arg(minimum, maximum, kept)
            : QCoreApplication::translate("SpinBoxEntryValidator", "%1 is not between %2 and %3: the value stays %4")
                  .arg(entry, minimum, maximum, kept);
    EntryRefusalNotice::show(m_spinBox, text);
}
