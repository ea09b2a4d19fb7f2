#pragma once

#include <archive/object_base.h>

#include <QByteArray>

// The canvas background image: the bytes of an encoded image file, empty
// when the canvas has none. A project singleton (Halcyte::canvasBackgroundTag),
// saved with the project; used on the thread that owns the project database.
class ArchiveImageData : public Archive::ObjectBase
{
public:
    ArchiveImageData() = default;

    // Up to format version 403 an empty base-object block comes first.
    void load(InStream& in) override;
    void save(OutStream& out) const override;
    unsigned int getInstanceTag() const override;
    ArchiveImageData* clone() const override;

    static unsigned int _getClassTag() { return 138; }

    QByteArray imageData;
};

// The type registry's factory: an empty image, as a stored object.
void* createArchiveImageData();
