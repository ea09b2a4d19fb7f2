#pragma once

#include "stacking_error.h"

#include <archive/object_base.h>

#include <QString>
#include <QStringList>

#include <map>

// The stacking faults the connected processor reports and the members of
// its stack it knows, by identifier. The live singleton at array 9, object
// 17, kept in step with the processor, never saved, left at its defaults
// offline.
class StackingCommunicationState : public Archive::ObjectBase
{
public:
    static unsigned int _getClassTag() { return 302; }

    // The same layout in every format version.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override { return _getClassTag(); }
    StackingCommunicationState* clone() const override;

    // One label per member in identifier order (see Stacking::processorLabel).
    QStringList memberLabels() const;

    StackingErrors errors;
    // Member identifier to member name.
    std::map<QString, QString> members;
};

// The type registry's factory: a default state, as a stored object.
void* createStackingCommunicationState();
