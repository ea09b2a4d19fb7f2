#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <archive.h>
#include <archive_entry.h>

// A tar archive (gzip-compressed when asked) whose one regular file is
// sparse: it declares `size` bytes but stores only its first 512, the rest
// being a hole, as the tools write files with holes and as no writer of ours
// ever does. A few hundred bytes that unpack to `size` bytes of zeros for a
// reader that fills holes. The archive follows `prefix` (a file's header).
inline QByteArray craftedSparseTar(char const* name, qint64 size, bool gzip, QByteArray const& prefix = {})
{
    QByteArray bytes = prefix;
    struct archive* writer = archive_write_new();
    archive_write_set_format_pax_restricted(writer);
    if (gzip)
        archive_write_add_filter_gzip(writer);
    else
        archive_write_add_filter_none(writer);
    archive_write_set_bytes_in_last_block(writer, 1);
    auto const append = [](struct archive*, void* clientData, void const* buffer, size_t length) -> la_ssize_t {
        static_cast<QByteArray*>(clientData)->append(static_cast<char const*>(buffer), int(length));
        return la_ssize_t(length);
    };
    archive_write_open(writer, &bytes, nullptr, append, nullptr);
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name);
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, size);
    archive_entry_sparse_add_entry(entry, 0, 512);
    archive_write_header(writer, entry);
    QByteArray const data(512, 'x');
    archive_write_data(writer, data.constData(), size_t(data.size()));
    archive_entry_free(entry);
    archive_write_close(writer);
    archive_write_free(writer);
    return bytes;
}
