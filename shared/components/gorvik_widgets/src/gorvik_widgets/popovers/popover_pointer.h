#pragma once

#include <QPointer>

class PopoverWidget;
class QWidget;

struct PopoverPointerInternals
{
    QPointer<PopoverWidget> popover;
};

// The caller's handle of a shown popover. It never owns the popover, which
// deletes itself when closed; afterwards the handle reports it not visible
// and gives no payload. An empty handle stands for a refused request.
class PopoverPointer
{
public:
    // Takes the record; null makes an empty handle.
    explicit PopoverPointer(PopoverPointerInternals* internals = nullptr);
    PopoverPointer(PopoverPointer const& other);
    // Assigning an empty handle leaves this one as it is.
    PopoverPointer& operator=(PopoverPointer const& other);
    ~PopoverPointer();

    bool isVisible() const;
    // The payload while the popover and the payload exist.
    QWidget* get() const;
    // Closes popovers from the top down to this one's (all of them when its
    // payload is gone).
    void close();

private:
    PopoverPointerInternals* m_d;
};
