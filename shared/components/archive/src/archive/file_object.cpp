/*
 * Saves and loads one object through a binary or text stream, with the same tagged body in both
 * formats. Stream errors that derive from std::runtime_error become false or a null handle, while
 * exceptions of other types pass through to the caller.
 */
#include "file_object.h"
#include "archive_class_tags.h"
#include "object_base.h"
#include "pointer_base.h"
#include "stored_object_io_p.h"

#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <os/durable_file.h>

#include <QFileInfo>

#include <memory>
#include <stdexcept>

namespace Archive {

namespace {

// A null pointer and a handle without an object are written alike, as an empty body. The state
// check comes after the end tag so that it covers the whole body.
void writeBody(OutStream& out, PointerBase const* object)
{
    out.writeStartTag(_TAG_ArchiveFileObjectPtr, true);
    writeStoredObject(out, object ? object->object() : nullptr);
    out.writeEndTag(_TAG_ArchiveFileObjectPtr);
    out.checkState();
}

std::unique_ptr<ObjectBase> readBody(InStream& in)
{
    in.readStartTag(_TAG_ArchiveFileObjectPtr);
    // Owned by a smart pointer while the end tag is read, so the object is freed if that read
    // throws.
    std::unique_ptr<ObjectBase> object = readStoredObject(in);
    in.readEndTag(_TAG_ArchiveFileObjectPtr);
    return object;
}

} // namespace

bool saveFileObject(PointerBase const* object, QString const& path, bool binary, unsigned short version)
{
    // Written beside the file and made current only once whole and on the
    // disk, so that a failed save or a power cut leaves the previous file.
    PartialFile partial = DurableFile::createPartial(path);
    if (!partial.isOpen())
        return false;
    try {
        if (binary) {
            BinaryOutStream out(version);
            out.open(partial.descriptor(), nullptr);
            writeBody(out, object);
            // Closed before the commit below, so the stream has finished with the descriptor when
            // the partial file replaces the target.
            out.close();
        } else {
            TextOutStream out(version);
            out.open(partial.descriptor(), nullptr);
            writeBody(out, object);
            out.close();
        }
    } catch (std::runtime_error const&) {
        partial.discard();
        return false;
    }
    return DurableFile::commit(partial, path);
}

PointerBase openFileObject(QString const& path, bool binary, unsigned short maxVersion)
{
    if (!QFileInfo(path).isFile())
        return PointerBase();
    try {
        std::unique_ptr<ObjectBase> object;
        // The flag alone picks the reader and the content is not examined to detect the format, so
        // pass the value used for saving.
        if (binary) {
            BinaryInStream in(maxVersion);
            in.open(path, maxVersion, nullptr);
            object = readBody(in);
        } else {
            TextInStream in(maxVersion);
            in.open(path, maxVersion, nullptr);
            object = readBody(in);
        }
        // Ownership moves from the smart pointer to the handle; a body without an object gives a
        // handle built from null.
        return PointerBase(object.release());
    } catch (std::runtime_error const&) {
        return PointerBase();
    }
}

} // namespace Archive
