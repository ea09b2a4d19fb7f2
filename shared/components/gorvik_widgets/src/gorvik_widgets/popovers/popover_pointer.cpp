#include "popover_pointer.h"

#include "popover.h"
#include "popover_widget.h"

PopoverPointer::PopoverPointer(PopoverPointerInternals* internals)
    : m_d(internals)
{
}

PopoverPointer::PopoverPointer(PopoverPointer const& other)
    : m_d(other.m_d ? new PopoverPointerInternals{other.m_d->popover} : nullptr)
{
}

PopoverPointer& PopoverPointer::operator=(PopoverPointer const& other)
{
    if (this == &other || !other.m_d)
        return *this;
    delete m_d;
    m_d = new PopoverPointerInternals{other.m_d->popover};
    return *this;
}

PopoverPointer::~PopoverPointer()
{
    delete m_d;
}

bool PopoverPointer::isVisible() const
{
    return m_d && m_d->popover;
}

QWidget* PopoverPointer::get() const
{
    if (!m_d || !m_d->popover)
        return nullptr;
    return m_d->popover->payload();
}

void PopoverPointer::close()
{
    if (!m_d || !m_d->popover)
        return;
    Popover::close(m_d->popover->payload());
}
