#pragma once

#include <QByteArray>

#include <archive.h>
#include <archive_entry.h>

#include <utility>
#include <vector>

// A project file as the program packs it (the 22-byte header, then a
// gzip-compressed tar of the working folder), written again: the regular
// files of added first, at the top of the working folder (names the program
// never packs), then the packed entries, the data of each regular one
// changed to what change returns for its path and data, sizes following.
// packed is a file the program wrote; an empty result when it does not read.
template <typename Change>
QByteArray craftedProjectFileRewritten(QByteArray const& packed,
                                       std::vector<std::pair<QByteArray, QByteArray>> const& added,
                                       Change const& change)
{
    constexpr int headerSize = 22;
    if (packed.size() < headerSize)
        return {};
    QByteArray result = packed.left(headerSize);

    struct archive* out = archive_write_new();
    archive_write_add_filter_gzip(out);
    archive_write_set_format_gnutar(out);
    auto const append = [](struct archive*, void* target, void const* bytes, size_t size) -> la_ssize_t {
        static_cast<QByteArray*>(target)->append(static_cast<char const*>(bytes), int(size));
        return la_ssize_t(size);
    };
    archive_write_open(out, &result, nullptr, append, nullptr);
    bool whole = true;
    auto const write = [out, &whole](struct archive_entry* entry, QByteArray const& data) {
        whole = whole && archive_write_header(out, entry) == ARCHIVE_OK;
        if (whole && !data.isEmpty())
            whole = archive_write_data(out, data.constData(), size_t(data.size())) == la_ssize_t(data.size());
    };
    for (auto const& file : added) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, file.first.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, file.second.size());
        write(entry, file.second);
        archive_entry_free(entry);
    }

    struct archive* in = archive_read_new();
    archive_read_support_filter_gzip(in);
    archive_read_support_format_tar(in);
    QByteArray const body = packed.mid(headerSize);
    whole = whole && archive_read_open_memory(in, body.constData(), size_t(body.size())) == ARCHIVE_OK;
    struct archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while (whole && (status = archive_read_next_header(in, &entry)) == ARCHIVE_OK) {
        QByteArray data;
        char buffer[16384];
        la_ssize_t read = 0;
        while ((read = archive_read_data(in, buffer, sizeof buffer)) > 0)
            data.append(buffer, int(read));
        whole = read == 0;
        if (whole && archive_entry_filetype(entry) == AE_IFREG) {
            data = change(QByteArray(archive_entry_pathname(entry)), data);
            archive_entry_set_size(entry, data.size());
        }
        write(entry, data);
    }
    whole = whole && status == ARCHIVE_EOF;
    archive_read_free(in);
    whole = archive_write_close(out) == ARCHIVE_OK && whole;
    archive_write_free(out);
    return whole ? result : QByteArray();
}

// The project file with regular files added ahead of the packed entries,
// which stay as they are.
inline QByteArray craftedProjectFileWith(QByteArray const& packed,
                                         std::vector<std::pair<QByteArray, QByteArray>> const& added)
{
    return craftedProjectFileRewritten(packed, added, [](QByteArray const&, QByteArray const& data) { return data; });
}

// The project file with the data of each regular file of its working folder
// changed to what change returns for its path and data; the header is kept.
template <typename Change>
QByteArray craftedProjectFileChanged(QByteArray const& packed, Change const& change)
{
    return craftedProjectFileRewritten(packed, {}, change);
}
