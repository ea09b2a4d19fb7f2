#pragma once

#include <QtGlobal>

class InStream;
class OutStream;

// One seam of a fixture for on-screen colour adjustment: a line between two
// module columns (vertical) or two module rows (horizontal), or a stretch of
// the fixture's border. A plain record kept in the fixture's IvraItems.
class IvraSeam
{
public:
    static unsigned int _getClassTag() { return 146; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // x, y and id as 32-bit values, then the six flags in field order.
    void load(InStream& in);
    void save(OutStream& out) const;

    // Vertical seam: the column line index (0 to the column count); horizontal
    // seam: the module column.
    qint32 x = 0;
    // Vertical seam: the module row; horizontal seam: the row line index (0 to
    // the row count).
    qint32 y = 0;
    qint32 id = -1;
    bool selected = false;
    bool highlighted = false;
    bool vertical = false;
    bool visible = true;
    bool enabled = true;
    // On the fixture's outer border.
    bool edge = false;
};

bool operator==(IvraSeam const& a, IvraSeam const& b);
bool operator!=(IvraSeam const& a, IvraSeam const& b);

// The type registry's factory: a new default seam owned by the caller.
void* createIvraSeam();
