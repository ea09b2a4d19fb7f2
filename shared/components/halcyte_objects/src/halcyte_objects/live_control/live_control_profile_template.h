#pragma once

#include "live_control_def.h"

#include <QString>
#include <QtGlobal>

#include <bitset>
#include <vector>

class InStream;
class OutStream;

// A row of live controls as a template file lays it out: its name and its
// controls in channel order. A plain value; the project's profile takes a
// copy of one and adds its bindings.
class LiveControlProfileTemplate
{
public:
    // Bit p set for property p, for the 31 valid properties.
    using PropertySet = std::bitset<31>;

    static unsigned int _getClassTag() { return 120; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The name, then the controls as a vector of tagged definitions.
    // Streams of format version 33 and below held a layout of no use now:
    // they are read and leave the name null and no controls. Loading
    // forgets the footprint, which belonged to the controls replaced.
    void load(InStream& in);
    void save(OutStream& out) const;

    // Appends a control; the footprint is computed afresh when next asked for.
    void push_back(LiveControlDef const& control);
    unsigned int count() const { return unsigned(m_controls.size()); }
    // i below count().
    LiveControlDef const& controlDef(unsigned int i) const { return m_controls[i]; }

    QString const& name() const { return m_name; }
    void setName(QString const& name) { m_name = name; }

    // The number of channels the controls take (two for a 16-bit control,
    // one for any other), computed once and cached.
    unsigned int footprint() const;

    // The properties of the listed controls. Indexes beyond the controls and
    // properties outside the valid set are ignored.
    PropertySet getControllableProperties(std::vector<unsigned int> const& indexes) const;

protected:
    QString m_name;
    std::vector<LiveControlDef> m_controls;
    // -1 until computed.
    mutable qint32 m_footprint = -1;
};

// The type registry's factory: a new empty template owned by the caller.
void* createLiveControlProfileTemplate();
