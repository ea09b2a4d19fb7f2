#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// One module of a fixture for on-screen colour adjustment, or the whole
// fixture as one item. A plain record kept in the fixture's IvraItems, and
// the common shape in which items of every kind are handed out.
class IvraModule
{
public:
    IvraModule() = default;
    IvraModule(qint32 x, qint32 y, qint32 id)
        : x(x)
        , y(y)
        , id(id)
    {
    }

    static unsigned int _getClassTag() { return 147; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // x, y and id as 32-bit values, then the two flags.
    void load(InStream& in);
    void save(OutStream& out) const;

    // The module column and row.
    qint32 x = 0;
    qint32 y = 0;
    qint32 id = -1;
    bool selected = false;
    bool highlighted = false;
};

bool operator==(IvraModule const& a, IvraModule const& b);
bool operator!=(IvraModule const& a, IvraModule const& b);

// The type registry's factory: a new default module owned by the caller.
void* createIvraModule();
