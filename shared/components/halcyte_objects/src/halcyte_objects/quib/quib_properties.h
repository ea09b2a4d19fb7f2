#pragma once

#include <QString>
#include <QtGlobal>

class InStream;
class OutStream;

// The settings of one data-distribution unit: its name, its screen's
// brightness, how long it shows its identity, when its screen blacks out and
// whether its LEDs black out with the screen. A plain value kept per unit
// position in the distribution-unit configuration.
class QuibProperties
{
public:
    static unsigned int _getClassTag() { return 174; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The name, then the three percentages and minutes in 8 bits each, then
    // the link flag; no tag of its own (the embedding record frames it).
    void load(InStream& in);
    void save(OutStream& out) const;

    QString name;
    // Percent.
    quint8 screenBrightness = 100;
    // Minutes; 0 is never.
    quint8 showIdTimeout = 1;
    quint8 blackoutTimeout = 0;
    bool ledBlackoutLinked = false;
};

// All five fields equal, the names compared as text (a null name equals an
// empty one).
bool operator==(QuibProperties const& a, QuibProperties const& b);
bool operator!=(QuibProperties const& a, QuibProperties const& b);

// The type registry's factory: the defaults, owned by the caller.
void* createQuibProperties();
