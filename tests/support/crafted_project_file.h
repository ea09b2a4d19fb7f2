#pragma once

#include <QByteArray>

#include <archive.h>
#include <archive_entry.h>

#include <utility>
#include <vector>

// A project file as the program packs it (the 22-byte header, then a
// gzip-compressed tar of the working folder), with regular files added at
// the top of the working folder ahead of the packed entries: names the
// program never packs. packed is a file the program wrote; an empty result
// when it does not read.
inline QByteArray craftedProjectFileWith(QByteArray const& packed,
                                         std::vector<std::pair<QByteArray, QByteArray>> const& added)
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
    for (auto const& file : added) {
        struct archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, file.first.constData());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_entry_set_size(entry, file.second.size());
        whole = whole && archive_write_header(out, entry) == ARCHIVE_OK;
        if (!file.second.isEmpty())
            whole = whole && archive_write_data(out, file.second.constData(), size_t(file.second.size())) ==
                                 la_ssize_t(file.second.size());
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
        whole = archive_write_header(out, entry) == ARCHIVE_OK;
        char buffer[16384];
        la_ssize_t read = 0;
        while (whole && (read = archive_read_data(in, buffer, sizeof buffer)) > 0)
            whole = archive_write_data(out, buffer, size_t(read)) == read;
        whole = whole && read == 0;
    }
    whole = whole && status == ARCHIVE_EOF;
    archive_read_free(in);
    whole = archive_write_close(out) == ARCHIVE_OK && whole;
    archive_write_free(out);
    return whole ? result : QByteArray();
}

// A project file as the program packs it with the data of each regular file
// of its working folder changed to what change returns for its path and
// data, sizes following; the header is kept. An empty result when packed
// does not read.
template <typename Change>
QByteArray craftedProjectFileChanged(QByteArray const& packed, Change const& change)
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

    struct archive* in = archive_read_new();
    archive_read_support_filter_gzip(in);
    archive_read_support_format_tar(in);
    QByteArray const body = packed.mid(headerSize);
    bool whole = archive_read_open_memory(in, body.constData(), size_t(body.size())) == ARCHIVE_OK;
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
        whole = whole && archive_write_header(out, entry) == ARCHIVE_OK;
        if (whole && !data.isEmpty())
            whole = archive_write_data(out, data.constData(), size_t(data.size())) == la_ssize_t(data.size());
    }
    whole = whole && status == ARCHIVE_EOF;
    archive_read_free(in);
    whole = archive_write_close(out) == ARCHIVE_OK && whole;
    archive_write_free(out);
    return whole ? result : QByteArray();
}
