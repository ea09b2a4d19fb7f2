#pragma once

#include "domain_enums.h"

#include <QString>

class InStream;
class OutStream;

// One colour calibration that a fixture template offers. A stored value
// type, streamed inside its template without tags of its own.
struct ColCalEntry {
    quint32 id = 0xFFFFFFFF;
    QString name;
    CalibrationType format = CalibrationType::Uncalibrated;
    ScopeType scope = ScopeType::All;
    bool hasMlcData = false;

    static unsigned int _getClassTag() { return 148; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // Writes id, name, scope, format, then the flag; the flag is read only
    // from streams of format version 408 on and otherwise keeps its value.
    void load(InStream& in);
    void save(OutStream& out) const;
};

// The type registry's factory: a new default entry owned by the caller.
void* createColCalEntry();
