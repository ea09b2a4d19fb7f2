/*
 * Keeps a spin box and a check box together as one optional port. The check box decides whether
 * there is a port at all, and the spin box holds its number. Changes by the operator arrive
 * through the children's signals, while setPort blocks those signals and sends at most one
 * portChanged itself. An event filter on both children treats them as one editor for focus.
 */
#include "direct_connect_port_edit.h"

#include <processor_comms/direct_connect/direct_connect_entry.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>

namespace DirectConnect {

namespace {
constexpr int portEditLowestPort = 1024;
} // namespace

PortEdit::PortEdit(QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
    , m_spinBox(new QSpinBox(this))
    , m_checkBox(new QCheckBox(this))
{
    m_spinBox->setRange(portEditLowestPort, 65535);
    m_spinBox->setToolTip(tr("Port value below %1 is invalid.").arg(portEditLowestPort));
    m_spinBox->setValue(DefaultPort);
    // Matches the unchecked check box; no toggled signal has run yet to do it.
    m_spinBox->setEnabled(false);
    for (QWidget* child : {static_cast<QWidget*>(m_spinBox), static_cast<QWidget*>(m_checkBox)}) {
        child->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        child->installEventFilter(this);
    }
    auto* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_spinBox);
    layout->addWidget(m_checkBox);
    layout->addStretch();
    setFocusProxy(m_spinBox);
    connect(m_spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &PortEdit::portChanged);
    connect(m_checkBox, &QCheckBox::toggled, this, &PortEdit::setOverridden);
    retranslate();
}

PortEdit::~PortEdit() = default;

void PortEdit::setOverridden(bool overridden)
{
    m_spinBox->setEnabled(overridden);
    if (!overridden) {
        // Blocked so that switching the override off sends one portChanged, the one below, and not
        // a second for the reset number.
        QSignalBlocker const blocker(m_spinBox);
        m_spinBox->setValue(DefaultPort);
    }
    // Switching the override changes the port even when the number shown
    // stays the same.
    emit portChanged();
}

std::optional<unsigned short> PortEdit::port() const
{
    if (!m_checkBox->isChecked())
        return std::nullopt;
    return static_cast<unsigned short>(m_spinBox->value());
}

QVariant PortEdit::portVariant() const
{
    return m_checkBox->isChecked() ? QVariant(m_spinBox->value()) : QVariant();
}

void PortEdit::setPort(std::optional<unsigned short> const& port)
{
    bool const wasChecked = m_checkBox->isChecked();
    int const oldValue = m_spinBox->value();
    {
        QSignalBlocker const spinBlocker(m_spinBox);
        QSignalBlocker const checkBlocker(m_checkBox);
        m_checkBox->setChecked(port.has_value());
        // With the check box's signals blocked setOverridden does not run, so the spin box is
        // enabled or disabled here.
        m_spinBox->setEnabled(port.has_value());
        m_spinBox->setValue(port ? int(*port) : int(DefaultPort));
    }
    // Compares what the children now hold, not the argument: going from 2000 to 80 leaves the spin
    // box at its minimum of 1024, which is a change. A number differing while the override is off
    // does not count.
    bool const checked = m_checkBox->isChecked();
    if (checked != wasChecked || (checked && m_spinBox->value() != oldValue))
        emit portChanged();
}

void PortEdit::setPort(QVariant const& port)
{
    if (!port.isValid()) {
        // The explicit optional selects the other overload; a bare unsigned short would convert to
        // QVariant as well.
        setPort(std::optional<unsigned short>());
        return;
    }
    setPort(std::optional<unsigned short>(static_cast<unsigned short>(port.toUInt())));
}

bool PortEdit::childHasFocus() const
{
    return m_spinBox->hasFocus() || m_checkBox->hasFocus();
}

bool PortEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The only place that finishes editing: the focus is always on a child
    // (the spin box is the focus proxy), so this sees every leave once.
    if (event->type() == QEvent::FocusOut && (watched == m_spinBox || watched == m_checkBox)) {
        // Qt moves the focus before it sends FocusOut, so stepping from the spin box to the check
        // box finds the other child focused and editing goes on.
        if (!childHasFocus() && !hasFocus())
            emit editingFinished();
    }
    return TranslatableWidget<QWidget, Ui::NoForm>::eventFilter(watched, event);
}

void PortEdit::retranslate()
{
    m_checkBox->setText(tr("Override"));
}

} // namespace DirectConnect
