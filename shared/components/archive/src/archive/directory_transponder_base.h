#pragma once

#include "directory_base.h"
#include "object_transponder.h"

// Watches the directory object of a numbered directory and tells which
// objects changed their number. The owner calls checkChanges from its
// callback with the directory before and after the change.
class DirectoryTransponderBase : public Archive::ObjectTransponder
{
    Q_OBJECT

public:
    DirectoryTransponderBase(unsigned int arrayId, unsigned int objId, unsigned int dbId);

    // Emits objectChanged(arrayId, id, new number, old number) once for every
    // object whose number differs between the two versions, in ascending id
    // order; +infinity stands for no number.
    void checkChanges(unsigned int arrayId, DirectoryBase const& oldDirectory, DirectoryBase const& newDirectory);

signals:
    void objectChanged(Archive::ArrayId arrId, Archive::ObjectId objId, decimal newNum, decimal oldNum);
};
