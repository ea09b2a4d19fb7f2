/*
 * Builds a gzip-compressed tar in memory through libarchive, writing entries in the order given,
 * so a repeated path stays repeated. Nothing touches the disk.
 */
#pragma once

#include <QByteArray>

#include <archive.h>
#include <archive_entry.h>

#include <vector>

// Tar entries written directly, for archives this program would never write.
struct CraftedEntry {
    char const* path;
    unsigned int type;
    char const* content;
    char const* link;
    bool hardLink;
};

inline QByteArray craftedTarGz(std::vector<CraftedEntry> const& entries)
{
    // The compressed archive has to fit in this fixed block of 16 << 20 = 16777216 bytes.
    std::vector<char> buffer(16 << 20);
    size_t used = 0;
    struct archive* a = archive_write_new();
    archive_write_add_filter_gzip(a);
    archive_write_set_format_pax_restricted(a);
    archive_write_open_memory(a, buffer.data(), buffer.size(), &used);
    for (CraftedEntry const& e : entries) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path);
        archive_entry_set_filetype(entry, e.type);
        archive_entry_set_perm(entry, e.type == AE_IFDIR ? 0755 : 0644);
        QByteArray const content(e.content ? e.content : "");
        // Only a regular file that is no hard link declares a size and gets data; directories and
        // links declare 0.
        archive_entry_set_size(entry, e.type == AE_IFREG && !e.hardLink ? content.size() : 0);
        if (e.link && e.hardLink)
            archive_entry_set_hardlink(entry, e.link);
        else if (e.link)
            archive_entry_set_symlink(entry, e.link);
        archive_write_header(a, entry);
        if (e.type == AE_IFREG && !e.hardLink && !content.isEmpty())
            archive_write_data(a, content.constData(), size_t(content.size()));
        archive_entry_free(entry);
    }
    // Closing flushes the gzip stream into the buffer, so the byte count in used is final only
    // from here on.
    archive_write_close(a);
    archive_write_free(a);
    return QByteArray(buffer.data(), int(used));
}
