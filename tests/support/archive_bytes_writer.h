#pragma once

#include <QByteArray>

#include <archive.h>

// Opens an archive writer, its format and filters already set, so that what
// it writes is appended to `bytes`: crafted archives are made in memory.
inline void openArchiveWriterInto(struct archive* writer, QByteArray& bytes)
{
    auto const append = [](struct archive*, void* clientData, void const* buffer, size_t length) -> la_ssize_t {
        static_cast<QByteArray*>(clientData)->append(static_cast<char const*>(buffer), int(length));
        return la_ssize_t(length);
    };
    archive_write_open(writer, &bytes, nullptr, append, nullptr);
}
