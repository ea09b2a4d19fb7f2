#pragma once

#include <QObject>

class QEvent;

// The current state of the keyboard modifiers (Shift, Control, Alt, Meta),
// kept up to date from the input events the main window filters, with each
// change announced. Made with the main window and handed to the widgets that
// need it. GUI thread only.
class KeyboardModifierMonitor : public QObject
{
    Q_OBJECT

public:
    explicit KeyboardModifierMonitor(QObject* parent = nullptr);
    ~KeyboardModifierMonitor() override;

    Qt::KeyboardModifiers modifiers() const { return m_modifiers; }

    // Takes the state from mouse, wheel, tablet, touch and (not repeated) key
    // events; other events are ignored.
    void cacheModifiers(QEvent* event);
    void setModifiers(Qt::KeyboardModifiers modifiers);

signals:
    void modifiersChanged(Qt::KeyboardModifiers modifiers);

protected:
    // The application's modifier state for pointer events.
    virtual Qt::KeyboardModifiers applicationModifiers() const;

private:
    Qt::KeyboardModifiers m_modifiers;
};
