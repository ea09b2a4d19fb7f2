/*
 * Caches the modifier state and announces changes only: cacheModifiers() picks the source by event
 * type, and setModifiers() compares the result with the cache before it emits.
 */
#include "keyboard_modifier_monitor.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaType>

KeyboardModifierMonitor::KeyboardModifierMonitor(QObject* parent)
    : QObject(parent)
{
    // For queued connections to the signal.
    qRegisterMetaType<Qt::KeyboardModifiers>("Qt::KeyboardModifiers");
}

KeyboardModifierMonitor::~KeyboardModifierMonitor() = default;

void KeyboardModifierMonitor::cacheModifiers(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        setModifiers(applicationModifiers());
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto const* keyEvent = static_cast<QKeyEvent const*>(event);
        // A key event's modifiers() already include the key itself, so pressing Shift reports it
        // as held. Repeats of a held key are skipped.
        if (!keyEvent->isAutoRepeat())
            setModifiers(keyEvent->modifiers());
        break;
    }
    default:
        break;
    }
}

void KeyboardModifierMonitor::setModifiers(Qt::KeyboardModifiers modifiers)
{
    if (modifiers == m_modifiers)
        return;
    // Stored before the signal, so a slot that calls modifiers() sees the new state, and setting
    // the same state again from there ends at the check above.
    m_modifiers = modifiers;
    emit modifiersChanged(modifiers);
}

Qt::KeyboardModifiers KeyboardModifierMonitor::applicationModifiers() const
{
    return QGuiApplication::keyboardModifiers();
}
