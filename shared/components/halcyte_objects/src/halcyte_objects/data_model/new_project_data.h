#pragma once

#include "canvas_capacity.h"

#include <QString>

class InStream;
class OutStream;

// The settings of a project about to be created, as the create-project form
// gathers them; created locally or sent to a processor as they stand.
class NewProjectData
{
public:
    static unsigned int _getClassTag() { return 172; }
    unsigned int getInstanceTag() const { return _getClassTag(); }

    // The fields in order, the capacity framed by its class tag; no tag of
    // its own (the embedding record writes it).
    void load(InStream& in);
    void save(OutStream& out) const;

    bool operator==(NewProjectData const& other) const;

    quint8 platform = 0;
    QString name;
    CanvasCapacity capacity;
    bool lowLatency = false;
    bool seamCorrectionEnabled = false;
    bool moduleCorrectionEnabled = false;
    bool hdrEnabled = false;
    // Bit mask of the cable-redundancy loops enabled.
    quint32 enabledLoops = 0;
    // 0 off, 1 primary, 2 backup.
    quint8 failoverDefaultState = 0;
};

// The type registry's factory: default settings owned by the caller, made as
// themselves.
void* createNewProjectData();
