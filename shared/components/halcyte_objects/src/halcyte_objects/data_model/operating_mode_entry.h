#pragma once

#include "name_set.h"

#include <QString>
#include <QtGlobal>

class InStream;
class OutStream;

// One operating mode of a fixture type: its id, its names in five lengths
// and a description. A plain value kept in the fixture template's list of
// modes; a new entry is mode 255 named "New Operating Mode".
class OperatingModeEntry
{
public:
    OperatingModeEntry();
    OperatingModeEntry(quint8 id, NameSet const& names, QString const& description);

    // Mode 0, which every fixture type has.
    static OperatingModeEntry const normalMode;
    // Mode 1, in which panels look for failed LEDs.
    static OperatingModeEntry const errorDetectMode;

    static unsigned int _getClassTag() { return 267; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The id, the description and the names framed by the name set's class
    // tag. Streams of format version 385 and below end after the
    // description, and the names keep what they held.
    void load(InStream& in);
    void save(OutStream& out) const;

    quint8 operatingModeId = 255;
    NameSet names;
    QString description;
};

bool operator==(OperatingModeEntry const& a, OperatingModeEntry const& b);
bool operator!=(OperatingModeEntry const& a, OperatingModeEntry const& b);

// The type registry's factory: a new default entry owned by the caller.
void* createOperatingModeEntry();
