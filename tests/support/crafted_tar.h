#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <archive.h>
#include <archive_entry.h>

// Tar archives that no writer of ours makes, written through the archive
// library, each after `prefix` (a file's header) and gzip-compressed when
// asked.

namespace CraftedTar {

inline struct archive* open(QByteArray& bytes, bool gzip)
{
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
    return writer;
}

inline void close(struct archive* writer)
{
    archive_write_close(writer);
    archive_write_free(writer);
}

} // namespace CraftedTar

// A tar archive whose one regular file is
// sparse: it declares `size` bytes but stores only its first 512, the rest
// being a hole, as the tools write files with holes and as no writer of ours
// ever does. A few hundred bytes that unpack to `size` bytes of zeros for a
// reader that fills holes. The archive follows `prefix` (a file's header).
inline QByteArray craftedSparseTar(char const* name, qint64 size, bool gzip, QByteArray const& prefix = {})
{
    QByteArray bytes = prefix;
    struct archive* writer = CraftedTar::open(bytes, gzip);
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
    CraftedTar::close(writer);
    return bytes;
}

// A tar archive of `count` symbolic links to "target" beside them: entries
// that cost a reader nothing to extract, as many as one likes.
inline QByteArray craftedLinksTar(int count, bool gzip, QByteArray const& prefix = {})
{
    QByteArray bytes = prefix;
    struct archive* writer = CraftedTar::open(bytes, gzip);
    struct archive_entry* entry = archive_entry_new();
    for (int i = 0; i < count; ++i) {
        archive_entry_clear(entry);
        archive_entry_set_pathname(entry, QByteArray("link" + QByteArray::number(i)).constData());
        archive_entry_set_filetype(entry, AE_IFLNK);
        archive_entry_set_perm(entry, 0777);
        archive_entry_set_symlink(entry, "target");
        archive_write_header(writer, entry);
    }
    archive_entry_free(entry);
    CraftedTar::close(writer);
    return bytes;
}
