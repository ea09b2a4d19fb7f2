#include "file_archive.h"
#include "archive_read_bounds.h"
#include "archive_reading.h"
#include "extraction_folder.h"
#include "gzip_inflater.h"
#include "seven_zip_header_check.h"
#include "tar_sparse_scan.h"

#include "gorvik_core/progress_handler.h"
#include "gorvik_core/reading/reading_process.h"

#include <os/debug.h>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <archive.h>
#include <archive_entry.h>
#include <sys/stat.h>
#include <unistd.h>

struct FileArchive::Context {
    static constexpr qint64 BlockSize = 4096;
    // What the archive library is handed of a device at a time. Its 7-Zip
    // PPMd decoder takes a symbol that straddles the end of a block by
    // asking again for the whole block and more, which near the end of a
    // stream the archive may no longer hold: it then fails as truncated.
    // Blocks of 64 KiB read whatever the tool wrote; the bounds are still
    // held as each block is unpacked, and the cancel is seen between them.
    static constexpr qint64 ReadBufferSize = 64 * 1024;
    // What our own gzip decompression takes of a device at a time: a
    // kilobyte, so that what the read unpacked stays close to what it read.
    static constexpr qint64 StoredBlockSize = 1024;

    QIODevice* device = nullptr;
    BlockSource* source = nullptr;
    BlockSink* sink = nullptr;
    qint64 baseOffset = 0;
    char readBuffer[ReadBufferSize];
    quint64 uncompressedSize = 0;
    quint64 paddedSize = 0;
    // Bytes of the archive read so far, as stored.
    quint64 storedRead = 0;
    ProgressHandler* progressHandler = nullptr;
    // Set while entries are read: a cancelled handler then stops the input
    // wherever the archive library reads it, also inside what it reads on
    // its own (a 7-Zip header, a link target it reads whole), not only
    // between the blocks handed to us.
    bool watchCancel = false;
    // The input was stopped by a cancel.
    bool cancelled = false;
    // Reading a tar: the bytes of its stream handed to the archive library
    // so far, as unpacked (what the decompression gave out, or the input of
    // a plain tar). While entries are read they are held against the
    // read's bounds as they are handed over, so that the headers that the
    // library takes whole inside the reading of an entry's header count as
    // they are unpacked.
    bool countStream = false;
    quint64 streamHanded = 0;
    // The tar stream handed over, looked through for sparse entries, whose
    // maps the library builds inside the reading of a header.
    TarSparseScan sparseScan;
    ArchiveReadBounds* bounds = nullptr;
    // Why a bound stopped the input; empty while none did.
    QString refusal;
    QString error;
    // The last failure was the archive library's, for memory it could not
    // have.
    bool outOfMemory = false;
    // Reading a gzip-compressed tar: the decompression, which checks the
    // trailers that the archive library does not.
    std::unique_ptr<GzipInflater> gzip;
    // Where an extracted file's data gathers before it is written; sized on
    // the first extraction.
    std::vector<char> extractBuffer;
    // Reading a 7-Zip archive whose header was not yet found within the
    // read's bounds.
    bool sevenZipUnchecked = false;
    // Told of what an extraction makes, before it makes it.
    ExtractionJournal journal;

    // The next block of the input as it is stored; -1 on a read error or
    // a cancel.
    qint64 readStored(char const** block)
    {
        if (stopped())
            return -1;
        if (device) {
            *block = readBuffer;
            return counted(device->read(readBuffer, StoredBlockSize));
        }
        void const* sourced = nullptr;
        unsigned long const length = (*source)(&sourced);
        if (length == static_cast<unsigned long>(-1))
            return -1;
        *block = static_cast<char const*>(sourced);
        return counted(qint64(length));
    }

    bool stopped()
    {
        if (watchCancel && progressHandler && progressHandler->isCancelled())
            cancelled = true;
        return cancelled || !refusal.isEmpty();
    }

    // The archive library asks for more of its input only once what it was
    // handed does not hold what it needs: all of that has been unpacked for
    // it, and is held against the bounds before it is handed more.
    bool streamStopped()
    {
        if (countStream && bounds && refusal.isEmpty() && !bounds->acceptStream(streamHanded, storedRead))
            refusal = bounds->refusal();
        return stopped();
    }

    // Counts a tar's block as it is handed over and looks through it for
    // sparse entries. While entries are read, a block that shows one is not
    // handed over: the library would build the map from it within the
    // reading of one header, without asking for more. A block read while
    // the archive is opened is only looked at for its format; the refusal
    // then stands before the first header is read.
    la_ssize_t handed(struct archive* a, void const* block, qint64 length)
    {
        if (!countStream || length <= 0)
            return la_ssize_t(length);
        streamHanded += quint64(length);
        if (!sparseScan.feed(static_cast<char const*>(block), length) && refusal.isEmpty())
            refusal = sparseScan.refusal();
        if (refusal.isEmpty() || !bounds)
            return la_ssize_t(length);
        archive_set_error(a, EINVAL, "%s", refusal.toUtf8().constData());
        return ARCHIVE_FATAL;
    }

    qint64 counted(qint64 read)
    {
        if (read > 0)
            storedRead += quint64(read);
        return read;
    }

    void count(qint64 bytes)
    {
        uncompressedSize += quint64(bytes);
        paddedSize += quint64((bytes + BlockSize - 1) / BlockSize * BlockSize);
    }
};

namespace {

constexpr qint64 CopyBlockSize = 8192;
constexpr size_t ExtractWriteSize = 64 * 1024;
constexpr int FilePermissions = 0644;
constexpr int DirectoryPermissions = 0755;

FileArchive::Context& contextOf(void* clientData)
{
    return *static_cast<FileArchive::Context*>(clientData);
}

int deviceOpen(struct archive* a, void* clientData)
{
    FileArchive::Context& context = contextOf(clientData);
    if (!context.device || !context.device->isOpen()) {
        archive_set_error(a, EBADF, "IO device isn't open");
        return ARCHIVE_FATAL;
    }
    return ARCHIVE_OK;
}

int deviceClose(struct archive*, void*)
{
    return ARCHIVE_OK;
}

la_ssize_t deviceWrite(struct archive* a, void* clientData, void const* buffer, size_t length)
{
    qint64 const written = contextOf(clientData).device->write(static_cast<char const*>(buffer), qint64(length));
    if (written < 0)
        archive_set_error(a, errno, "IO device write error");
    return la_ssize_t(written);
}

la_ssize_t sinkWrite(struct archive* a, void* clientData, void const* buffer, size_t length)
{
    unsigned long const accepted = (*contextOf(clientData).sink)(buffer, static_cast<unsigned long>(length));
    if (accepted == static_cast<unsigned long>(-1)) {
        archive_set_error(a, EIO, "Write function failed");
        return ARCHIVE_FATAL;
    }
    return la_ssize_t(accepted);
}

// Fails the read once a cancel or a bound stopped the input, before the
// archive library is handed more of it.
bool refuseStopped(struct archive* a, FileArchive::Context& context)
{
    if (!context.streamStopped())
        return false;
    if (context.cancelled)
        archive_set_error(a, ECANCELED, "Cancelled");
    else
        archive_set_error(a, EFBIG, "%s", context.refusal.toUtf8().constData());
    return true;
}

la_ssize_t deviceRead(struct archive* a, void* clientData, void const** buffer)
{
    FileArchive::Context& context = contextOf(clientData);
    if (refuseStopped(a, context))
        return ARCHIVE_FATAL;
    *buffer = context.readBuffer;
    qint64 const read = context.counted(context.device->read(context.readBuffer, FileArchive::Context::ReadBufferSize));
    if (read < 0)
        archive_set_error(a, errno, "IO device read error");
    return context.handed(a, context.readBuffer, read);
}

la_ssize_t sourceRead(struct archive* a, void* clientData, void const** buffer)
{
    FileArchive::Context& context = contextOf(clientData);
    if (refuseStopped(a, context))
        return ARCHIVE_FATAL;
    unsigned long const length = (*context.source)(buffer);
    if (length == static_cast<unsigned long>(-1)) {
        archive_set_error(a, EIO, "Read function failed");
        return ARCHIVE_FATAL;
    }
    return context.handed(a, *buffer, context.counted(qint64(length)));
}

la_ssize_t gzipRead(struct archive* a, void* clientData, void const** buffer)
{
    FileArchive::Context& context = contextOf(clientData);
    if (refuseStopped(a, context))
        return ARCHIVE_FATAL;
    GzipInflater& gzip = *context.gzip;
    char const* block = nullptr;
    qint64 const length = gzip.read(&block);
    if (length < 0) {
        archive_set_error(a, EIO, "%s", gzip.errorString().toUtf8().constData());
        return ARCHIVE_FATAL;
    }
    *buffer = block;
    return context.handed(a, block, length);
}

// The next entry's header, unless the input was refused: what the tar scan
// refused may be held by the library already, read while the archive was
// opened or with an entry before.
int nextHeader(struct archive* a, FileArchive::Context const& context, struct archive_entry** entry)
{
    return context.refusal.isEmpty() ? archive_read_next_header(a, entry) : ARCHIVE_FATAL;
}

// Writes all of the bytes; false, with errno set, on a write error.
bool writeAll(int fd, char const* data, size_t length)
{
    while (length > 0) {
        ssize_t const written = ::write(fd, data, length);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        length -= size_t(written);
    }
    return true;
}

// Why a write failed, in plain words for the common causes.
QString writeErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
    case EFBIG:
        return QStringLiteral("the file is larger than the system allows");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

la_int64_t deviceSeek(struct archive* a, void* clientData, la_int64_t offset, int whence)
{
    FileArchive::Context& context = contextOf(clientData);
    QIODevice* device = context.device;
    qint64 position = 0;
    switch (whence) {
    case SEEK_SET:
        position = context.baseOffset + offset;
        break;
    case SEEK_CUR:
        position = device->pos() + offset;
        break;
    case SEEK_END:
        if (device->size() <= 0) {
            archive_set_error(a, ARCHIVE_FATAL, "File device reported zero or negative size");
            return ARCHIVE_FATAL;
        }
        position = device->size() + offset;
        break;
    default:
        archive_set_error(a, ARCHIVE_FATAL, "Unknown seek origin");
        return ARCHIVE_FATAL;
    }
    if (position < context.baseOffset) {
        archive_set_error(a, ARCHIVE_FATAL, "Tried to seek off start of file");
        return ARCHIVE_FATAL;
    }
    if (position > device->size()) {
        archive_set_error(a, ARCHIVE_FATAL, "Tried to seek off end of file");
        return ARCHIVE_FATAL;
    }
    if (!device->seek(position)) {
        archive_set_error(a, errno, "File seek failed");
        return ARCHIVE_FATAL;
    }
    return position - context.baseOffset;
}

// Opens and finishes the progress handler's level around one operation.
class ProgressScope
{
public:
    explicit ProgressScope(ProgressHandler* handler) : m_handler(handler)
    {
        if (m_handler)
            m_handler->startUnbounded(0);
    }
    ~ProgressScope()
    {
        if (m_handler)
            m_handler->finish();
    }
    void step()
    {
        if (m_handler)
            m_handler->increment(1);
    }

private:
    ProgressHandler* m_handler;
};

// Watches the cancel and the bounds in the input's reads for as long as
// entries are read.
class ReadWatch
{
public:
    ReadWatch(FileArchive::Context& context, ArchiveReadBounds& bounds) : m_context(context)
    {
        m_context.watchCancel = true;
        m_context.bounds = &bounds;
    }
    ~ReadWatch()
    {
        m_context.watchCancel = false;
        m_context.bounds = nullptr;
    }

private:
    FileArchive::Context& m_context;
};

QString entryPathName(struct archive_entry* entry)
{
    if (char const* name = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(name);
    if (wchar_t const* name = archive_entry_pathname_w(entry))
        return QString::fromWCharArray(name);
    return QString();
}

// The entry's path relative to the destination folder, cleaned; empty when
// it is absolute or leads out of the folder.
QString containedPath(QString const& name)
{
    if (name.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    QString const clean = QDir::cleanPath(name);
    if (clean == QLatin1String("..") || clean.startsWith(QLatin1String("../")))
        return QString();
    return clean;
}

// Checks one entry, stored under name, against the destination folder.
// Gives the cleaned relative path, or fails when the entry, or the target of
// a link, would lead outside the folder.
bool checkedEntryPath(struct archive_entry* entry, QString const& name, QString& relativePath, QString& error)
{
    relativePath = containedPath(name);
    if (relativePath.isEmpty()) {
        error = name.isEmpty() ? QStringLiteral("Refused an entry without a readable name")
                               : QStringLiteral("Refused entry '%1': its path leads outside the destination folder").arg(name);
        return false;
    }
    // A hard link names its target from the top of the archive, a symbolic
    // link from the link's own folder.
    QString target;
    if (char const* hardlink = archive_entry_hardlink_utf8(entry)) {
        target = QString::fromUtf8(hardlink);
    } else if (archive_entry_filetype(entry) == AE_IFLNK) {
        char const* symlink = archive_entry_symlink_utf8(entry);
        QString const link = symlink ? QString::fromUtf8(symlink) : QString();
        QString const folder = QFileInfo(relativePath).path();
        target = QDir::isAbsolutePath(link) || link.isEmpty() ? link : folder + QLatin1Char('/') + link;
    } else {
        return true;
    }
    if (containedPath(target).isEmpty()) {
        error = QStringLiteral("Refused link '%1': it points outside the destination folder").arg(name);
        return false;
    }
    return true;
}

// The data size an entry declares, whatever its type, -1 for none: a link
// or a folder may declare a body too, which is unpacked to be read past.
qint64 declaredSize(struct archive_entry* entry)
{
    return archive_entry_size_is_set(entry) ? archive_entry_size(entry) : -1;
}

// A link's target is a path as the entry's own is: its length is held
// against the path bound as the archive library holds it, before it is
// converted, copied or joined to a folder.
bool acceptedLinkTarget(struct archive_entry* entry, QString const& name, ArchiveReadBounds& bounds, QString& error)
{
    char const* target = archive_entry_hardlink(entry);
    if (!target && archive_entry_filetype(entry) == AE_IFLNK)
        target = archive_entry_symlink(entry);
    if (bounds.acceptLinkTarget(name, target))
        return true;
    error = bounds.refusal();
    return false;
}

// Checks one entry against the read's bounds, then against the destination
// folder; gives its cleaned relative path.
bool acceptedEntry(struct archive_entry* entry, ArchiveReadBounds& bounds, QString& relativePath, QString& error)
{
    QString const name = entryPathName(entry);
    int const depth = int(QDir::cleanPath(name).count(QLatin1Char('/'))) + 1;
    if (!bounds.acceptEntry(name, depth, archive_entry_sparse_count(entry) > 0, declaredSize(entry))) {
        error = bounds.refusal();
        return false;
    }
    return acceptedLinkTarget(entry, name, bounds, error) && checkedEntryPath(entry, name, relativePath, error);
}

} // namespace

FileArchive::FileArchive() : m_context(std::make_unique<Context>()), m_readHere(ReadingProcess::readsHere())
{
}

FileArchive::~FileArchive()
{
    close();
}

bool FileArchive::formatSupportsCompressionMode(Format format, Compression compression)
{
    switch (compression) {
    case DefaultCompression:
        return format == TarGz || format == Tar || format == Zip || format == SevenZip;
    case Lzma2Compression:
        return format == SevenZip;
    case GzipLevel0:
        return format == TarGz;
    }
    return false;
}

bool FileArchive::isOpen() const
{
    return m_archive != nullptr || m_openElsewhere;
}

bool FileArchive::open(Mode mode, QIODevice& device, Format format, Compression compression)
{
    if (isOpen() || (mode != Read && mode != Write))
        return false;
    m_context->device = &device;
    m_context->source = nullptr;
    m_context->sink = nullptr;
    m_context->baseOffset = device.isOpen() ? device.pos() : 0;
    if (mode == Read)
        return openReader(format);
    G_ASSERT(formatSupportsCompressionMode(format, compression));
    return openWriter(format, compression);
}

bool FileArchive::open(BlockSource& source, Format format)
{
    if (isOpen())
        return false;
    if (!source)
        throw std::bad_function_call();
    m_context->device = nullptr;
    m_context->source = &source;
    m_context->sink = nullptr;
    m_context->baseOffset = 0;
    return openReader(format);
}

bool FileArchive::open(BlockSink& sink, Format format, Compression compression)
{
    if (isOpen())
        return false;
    if (!formatSupportsCompressionMode(format, compression))
        return fail(QStringLiteral("Format %1 does not support compression %2").arg(format).arg(compression));
    if (!sink)
        throw std::bad_function_call();
    m_context->device = nullptr;
    m_context->source = nullptr;
    m_context->sink = &sink;
    m_context->baseOffset = 0;
    return openWriter(format, compression);
}

bool FileArchive::openWriter(Format format, Compression compression)
{
    m_context->uncompressedSize = 0;
    m_context->paddedSize = 0;
    m_context->error.clear();
    m_mode = Write;
    struct archive* a = archive_write_new();
    if (!a)
        return fail(QStringLiteral("Cannot create an archive writer"));

    int status = ARCHIVE_OK;
    switch (format) {
    case TarGz:
        status = archive_write_add_filter_gzip(a);
        if (status == ARCHIVE_OK)
            status = archive_write_set_format_gnutar(a);
        if (status == ARCHIVE_OK && compression == GzipLevel0)
            status = archive_write_set_filter_option(a, "gzip", "compression-level", "0");
        break;
    case Tar:
        status = archive_write_add_filter_none(a);
        if (status == ARCHIVE_OK)
            status = archive_write_set_format_gnutar(a);
        break;
    case Zip:
        status = archive_write_set_format_zip(a);
        break;
    case SevenZip:
        status = archive_write_set_format_7zip(a);
        if (status == ARCHIVE_OK && compression == Lzma2Compression)
            status = archive_write_set_format_option(a, "7zip", "compression", "lzma2");
        break;
    default:
        archive_write_free(a);
        return fail(QStringLiteral("Unknown archive format %1").arg(int(format)));
    }
    if (status == ARCHIVE_OK)
        status = archive_write_set_bytes_in_last_block(a, 1);
    if (status == ARCHIVE_OK) {
        if (m_context->device)
            status = archive_write_open(a, m_context.get(), deviceOpen, deviceWrite, deviceClose);
        else
            status = archive_write_open(a, m_context.get(), nullptr, sinkWrite, nullptr);
    }
    if (status != ARCHIVE_OK) {
        m_context->error = QStringLiteral("Cannot open the archive for writing: %1")
                               .arg(QString::fromUtf8(archive_error_string(a)));
        archive_write_free(a);
        return false;
    }
    m_archive = a;
    return true;
}

bool FileArchive::openReader(Format format)
{
    m_context->uncompressedSize = 0;
    m_context->paddedSize = 0;
    m_context->storedRead = 0;
    m_context->cancelled = false;
    m_context->refusal.clear();
    m_context->streamHanded = 0;
    m_context->sparseScan = TarSparseScan();
    m_context->countStream = format == TarGz || format == Tar;
    m_context->error.clear();
    m_mode = Read;
    if (!m_readHere) {
        if (format != TarGz && format != Tar && format != Zip && format != SevenZip)
            return fail(QStringLiteral("Unknown archive format %1").arg(int(format)));
        if (m_context->device && !m_context->device->isOpen())
            return fail(QStringLiteral("Cannot open the archive for reading: IO device isn't open"));
        m_readFormat = format;
        m_openElsewhere = true;
        return true;
    }
    struct archive* a = archive_read_new();
    if (!a)
        return fail(QStringLiteral("Cannot create an archive reader"));

    m_context->gzip.reset();
    m_context->sevenZipUnchecked = false;
    switch (format) {
    case TarGz:
        // The decompression is ours: the archive library's gzip filter does
        // not check the trailers, so damage inside stored data would pass.
        archive_read_support_format_tar(a);
        m_context->gzip = std::make_unique<GzipInflater>(
            [context = m_context.get()](char const** block) { return context->readStored(block); });
        break;
    case Tar:
        archive_read_support_format_tar(a);
        break;
    case Zip:
        archive_read_support_format_zip(a);
        break;
    case SevenZip:
        archive_read_support_format_7zip(a);
        archive_read_support_filter_lzma(a);
        m_context->sevenZipUnchecked = true;
        break;
    default:
        archive_read_free(a);
        return fail(QStringLiteral("Unknown archive format %1").arg(int(format)));
    }
    // Zip and 7-Zip look for their directories by seeking; a source that
    // cannot seek is read as a stream.
    if (m_context->device && !m_context->device->isSequential() && !m_context->gzip)
        archive_read_set_seek_callback(a, deviceSeek);
    int const status = m_context->gzip
        ? archive_read_open2(a, m_context.get(), m_context->device ? deviceOpen : nullptr, gzipRead, nullptr,
                             m_context->device ? deviceClose : nullptr)
        : m_context->device
        ? archive_read_open2(a, m_context.get(), deviceOpen, deviceRead, nullptr, deviceClose)
        : archive_read_open2(a, m_context.get(), nullptr, sourceRead, nullptr, nullptr);
    if (status != ARCHIVE_OK) {
        m_context->error = QStringLiteral("Cannot open the archive for reading: %1")
                               .arg(QString::fromUtf8(archive_error_string(a)));
        archive_read_free(a);
        return false;
    }
    m_archive = a;
    return true;
}

bool FileArchive::close()
{
    m_openElsewhere = false;
    if (!m_archive)
        return true;
    bool ok = true;
    if (m_mode == Read) {
        ok = archive_read_free(m_archive) == ARCHIVE_OK;
        m_context->gzip.reset();
    } else {
        ok = archive_write_close(m_archive) == ARCHIVE_OK;
        if (!ok)
            failFromArchive(QStringLiteral("Cannot finish the archive"));
        ok = archive_write_free(m_archive) == ARCHIVE_OK && ok;
    }
    m_archive = nullptr;
    return ok;
}

void FileArchive::setExtractionJournal(ExtractionJournal journal)
{
    m_context->journal = std::move(journal);
}

bool FileArchive::readElsewhere(ReadOperation operation, QString const& destination, QString const& entryName,
                                QStringList* names)
{
    ArchiveReadRequest request;
    request.operation = operation == ReadOperation::List       ? ArchiveReadRequest::List
                        : operation == ReadOperation::Contents ? ArchiveReadRequest::Contents
                                                               : ArchiveReadRequest::SingleEntry;
    request.format = m_readFormat;
    request.limits = m_limits;
    request.syncToDisk = m_syncToDisk;
    request.destination = destination;
    request.entryName = entryName;
    ArchiveReadInput const input{m_context->device, m_context->source, m_context->baseOffset, knownArchiveSize()};
    QString error;
    if (readArchiveElsewhere(request, input, m_context->progressHandler, names, error, m_openFailed))
        return true;
    return fail(error);
}

void FileArchive::setProgressHandler(ProgressHandler* progressHandler)
{
    m_context->progressHandler = progressHandler;
}

quint64 FileArchive::getUncompressedSize() const
{
    return m_context->uncompressedSize;
}

quint64 FileArchive::getUncompressedPaddedSize() const
{
    return m_context->paddedSize;
}

QString FileArchive::errorString() const
{
    return m_context->error;
}

bool FileArchive::outOfMemory() const
{
    return m_context->outOfMemory;
}

bool FileArchive::fail(QString const& text)
{
    m_context->error = text;
    m_context->outOfMemory = false;
    return false;
}

bool FileArchive::failFromArchive(QString const& context)
{
    if (m_context->cancelled)
        return fail(QStringLiteral("Cancelled"));
    if (!m_context->refusal.isEmpty())
        return fail(m_context->refusal);
    // Damage found in the decompression is the cause, whatever the tar
    // reader made of the data that ended early.
    if (m_context->gzip && m_context->gzip->failed())
        return fail(QStringLiteral("%1: %2").arg(context, m_context->gzip->errorString()));
    char const* text = m_archive ? archive_error_string(m_archive) : nullptr;
    fail(text ? QStringLiteral("%1: %2").arg(context, QString::fromUtf8(text)) : context);
    // The library tells a failed allocation by its error number, or only in
    // its words where a decoder's own code gave no number.
    static QRegularExpression const memory(QStringLiteral("allocate|out of (library )?memory"),
                                           QRegularExpression::CaseInsensitiveOption);
    m_context->outOfMemory = m_archive
        && (archive_errno(m_archive) == ENOMEM || (text && memory.match(QString::fromUtf8(text)).hasMatch()));
    return false;
}

bool FileArchive::isOpenFor(Mode mode)
{
    if ((m_archive || m_openElsewhere) && m_mode == mode)
        return true;
    return fail(mode == Write ? QStringLiteral("The archive is not open for writing")
                              : QStringLiteral("The archive is not open for reading"));
}

bool FileArchive::writeHeader(QString const& entryName, int type, int permissions, qint64 size, bool stamped)
{
    struct archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname_utf8(entry, entryName.toUtf8().constData());
    archive_entry_set_size(entry, size);
    archive_entry_set_filetype(entry, unsigned(type));
    archive_entry_set_perm(entry, mode_t(permissions));
    if (stamped) {
        time_t const now = time_t(QDateTime::currentSecsSinceEpoch());
        archive_entry_set_birthtime(entry, now, 0);
        archive_entry_set_mtime(entry, now, 0);
    }
    int const status = archive_write_header(m_archive, entry);
    archive_entry_free(entry);
    if (status != ARCHIVE_OK)
        return failFromArchive(QStringLiteral("Cannot write the header of %1").arg(entryName));
    return true;
}

bool FileArchive::addEntry(QString const& path)
{
    return addEntry(path, QString());
}

bool FileArchive::addEntry(QString const& path, QString const& entryName)
{
    if (!isOpenFor(Write))
        return false;
    QFileInfo const info(path);
    QString const name = entryName.isEmpty() ? info.fileName() : entryName;
    if (info.isDir())
        return addDirectory(path, name);
    if (info.isFile())
        return addFile(path, name);
    return fail(QStringLiteral("Cannot add %1: no such file or folder").arg(path));
}

bool FileArchive::addDirectoryWithPrefix(QString const& path, QString const& prefix)
{
    if (!isOpenFor(Write))
        return false;
    QFileInfo const info(path);
    if (!info.isDir())
        return fail(QStringLiteral("Cannot add %1: not a folder").arg(path));
    QString const name = prefix.isEmpty() ? info.fileName() : prefix + QLatin1Char('/') + info.fileName();
    return addDirectory(path, name);
}

bool FileArchive::addFile(QString const& path, QString const& entryName)
{
    QFileInfo const info(path);
    if (!info.exists())
        return fail(QStringLiteral("Cannot add %1: no such file").arg(path));
    ProgressScope progress(m_context->progressHandler);
    if (!writeHeader(entryName, AE_IFREG, FilePermissions, info.size(), false))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot open %1: %2").arg(path, file.errorString()));
    qint64 total = 0;
    QByteArray block(int(CopyBlockSize), Qt::Uninitialized);
    for (;;) {
        qint64 const read = file.read(block.data(), CopyBlockSize);
        if (read <= 0)
            break;
        if (archive_write_data(m_archive, block.constData(), size_t(read)) < 0)
            return failFromArchive(QStringLiteral("Cannot write %1").arg(entryName));
        total += read;
        progress.step();
    }
    m_context->count(total);
    return true;
}

bool FileArchive::addDirectory(QString const& path, QString const& entryName)
{
    if (!writeHeader(entryName, AE_IFDIR, DirectoryPermissions, 0, false))
        return false;
    QDirIterator it(path, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        QFileInfo const info = it.fileInfo();
        QString const childName = entryName + QLatin1Char('/') + info.fileName();
        bool ok = true;
        if (info.isDir())
            ok = addDirectory(info.filePath(), childName);
        else if (info.isFile())
            ok = addFile(info.filePath(), childName);
        if (!ok)
            return false;
    }
    return true;
}

bool FileArchive::addEntry(QByteArray const& data, QString const& entryName)
{
    if (!isOpenFor(Write))
        return false;
    if (!writeHeader(entryName, AE_IFREG, FilePermissions, data.size(), true))
        return false;
    la_ssize_t const written = data.isEmpty() ? 0 : archive_write_data(m_archive, data.constData(), size_t(data.size()));
    if (written != la_ssize_t(data.size()))
        return failFromArchive(QStringLiteral("Cannot write %1").arg(entryName));
    m_context->count(data.size());
    return true;
}

bool FileArchive::touchEntry(QString const& entryName)
{
    if (!isOpenFor(Write))
        return false;
    return writeHeader(entryName, AE_IFREG, FilePermissions, 0, false);
}

bool FileArchive::listContents(QStringList& names)
{
    names.clear();
    if (m_openElsewhere)
        return readElsewhere(ReadOperation::List, QString(), QString(), &names);
    if (!isOpenFor(Read) || !checkSevenZipHeader())
        return false;
    ProgressScope const progress(m_context->progressHandler);
    ArchiveReadBounds bounds(m_limits, knownArchiveSize());
    ReadWatch const watch(*m_context, bounds);
    struct archive_entry* entry = nullptr;
    for (;;) {
        int const status = nextHeader(m_archive, *m_context, &entry);
        if (status == ARCHIVE_EOF)
            return checkWholeInput(bounds);
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return failFromArchive(QStringLiteral("Cannot read the archive"));
        QString const name = entryPathName(entry);
        names.append(name);
        if (!bounds.passEntry(name, declaredSize(entry)))
            return fail(bounds.refusal());
        if (!readPast(bounds))
            return false;
    }
}

bool FileArchive::readContents(QString const& destination)
{
    if (m_openElsewhere)
        return readElsewhere(ReadOperation::Contents, destination, QString(), nullptr);
    if (!isOpenFor(Read) || !checkSevenZipHeader())
        return false;
    ProgressScope progress(m_context->progressHandler);
    // Nothing is in place until the whole archive has been read and found
    // whole; any failure drops what was extracted.
    ExtractionFolder folder(destination, m_syncToDisk);
    folder.setJournal(m_context->journal);
    ArchiveReadBounds bounds(m_limits, knownArchiveSize());
    ReadWatch const watch(*m_context, bounds);
    struct archive_entry* entry = nullptr;
    for (;;) {
        if (m_context->progressHandler && m_context->progressHandler->isCancelled())
            return fail(QStringLiteral("Cancelled"));
        int const status = nextHeader(m_archive, *m_context, &entry);
        if (status == ARCHIVE_EOF)
            return checkWholeInput(bounds) && (folder.commit() || fail(folder.errorString()));
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return failFromArchive(QStringLiteral("Cannot read the archive"));
        progress.step();

        QString relativePath;
        QString error;
        // Checked before anything of the entry is written: an archive past
        // the bounds costs no more than the bounds allow.
        if (!acceptedEntry(entry, bounds, relativePath, error))
            return fail(error);
        // Links are not created: they are the way out of a folder that
        // later entries would write through.
        bool const link = archive_entry_hardlink_utf8(entry) != nullptr;
        auto const type = archive_entry_filetype(entry);
        if (!link && type == AE_IFREG) {
            if (!extractFile(entry, relativePath, folder, bounds))
                return false;
            continue;
        }
        if (!link && type == AE_IFDIR && !folder.makeFolder(relativePath))
            return fail(folder.errorString());
        // A link, a folder or an entry of another type may still carry a
        // body, which is unpacked to reach the next entry.
        if (!readPast(bounds))
            return false;
    }
}

bool FileArchive::readSingleEntry(QString const& entryName, QString const& destination)
{
    if (m_openElsewhere)
        return readElsewhere(ReadOperation::SingleEntry, destination, entryName, nullptr);
    if (!isOpenFor(Read) || !checkSevenZipHeader())
        return false;
    ProgressScope const progress(m_context->progressHandler);
    ArchiveReadBounds bounds(m_limits, knownArchiveSize());
    ReadWatch const watch(*m_context, bounds);
    struct archive_entry* entry = nullptr;
    for (;;) {
        int const status = nextHeader(m_archive, *m_context, &entry);
        if (status == ARCHIVE_EOF)
            return fail(QStringLiteral("No entry %1 in the archive").arg(entryName));
        if (status != ARCHIVE_OK && status != ARCHIVE_WARN)
            return failFromArchive(QStringLiteral("Cannot read the archive"));
        QString const name = entryPathName(entry);
        if (name != entryName) {
            if (!bounds.passEntry(name, declaredSize(entry)))
                return fail(bounds.refusal());
            if (!readPast(bounds))
                return false;
            continue;
        }
        QString relativePath;
        QString error;
        if (!acceptedEntry(entry, bounds, relativePath, error))
            return fail(error);
        if (archive_entry_filetype(entry) != AE_IFREG || archive_entry_hardlink_utf8(entry))
            return fail(QStringLiteral("Entry %1 is not a file").arg(entryName));
        ExtractionFolder folder(destination, m_syncToDisk);
        folder.setJournal(m_context->journal);
        return extractFile(entry, relativePath, folder, bounds) && checkWholeInput(bounds)
            && (folder.commit() || fail(folder.errorString()));
    }
}

bool FileArchive::checkSevenZipHeader()
{
    // The archive library reads a 7-Zip header whole, and the bodies of its
    // links with it, before any entry reaches the bounds: the header is
    // checked first. It lies at the archive's end, which only a device that
    // can seek reaches before the library reads on.
    if (!m_context->sevenZipUnchecked)
        return true;
    QIODevice* const device = m_context->device;
    if (!device || device->isSequential())
        return fail(QStringLiteral("Cannot read the archive: a 7-Zip archive is read from a file only"));
    SevenZipHeaderCheck check(m_limits);
    if (!check.check(*device, m_context->baseOffset))
        return fail(check.refusal());
    m_context->sevenZipUnchecked = false;
    return true;
}

bool FileArchive::checkWholeInput(ArchiveReadBounds& bounds)
{
    // The tar reader stops at the end of the archive, before the trailer of
    // the compressed stream that holds it. Whatever the stream holds in
    // between is unpacked to reach the trailer, and counts as data read past.
    if (!m_context->gzip)
        return true;
    bounds.endEntries();
    quint64 sinceReport = 0;
    for (;;) {
        char const* block = nullptr;
        qint64 const length = m_context->gzip->read(&block);
        if (length == 0)
            return true;
        if (length < 0) {
            return m_context->cancelled
                ? fail(QStringLiteral("Cancelled"))
                : fail(QStringLiteral("Cannot read the archive: %1").arg(m_context->gzip->errorString()));
        }
        if (!passBlock(quint64(length), sinceReport, bounds))
            return false;
    }
}

// Goes through the current entry's data to its end without writing it, in
// the blocks the archive library unpacks (its own skip would unpack the
// whole body at once, unbounded and deaf to the cancel).
bool FileArchive::readPast(ArchiveReadBounds& bounds)
{
    quint64 sinceReport = 0;
    for (;;) {
        void const* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int const status = archive_read_data_block(m_archive, &block, &size, &offset);
        if (status == ARCHIVE_EOF)
            return true;
        if (status != ARCHIVE_OK)
            return failFromArchive(QStringLiteral("Cannot read the archive"));
        if (!passBlock(size, sinceReport, bounds))
            return false;
    }
}

bool FileArchive::passBlock(quint64 size, quint64& sinceReport, ArchiveReadBounds& bounds)
{
    ProgressHandler* const progress = m_context->progressHandler;
    if (progress && progress->isCancelled())
        return fail(QStringLiteral("Cancelled"));
    if (!bounds.acceptBytes(size, m_context->storedRead))
        return fail(bounds.refusal());
    sinceReport += size;
    if (sinceReport >= ExtractWriteSize) {
        sinceReport = 0;
        if (progress)
            progress->increment(1);
    }
    return true;
}

bool FileArchive::extractFile(struct archive_entry* entry, QString const& relativePath, ExtractionFolder& folder,
                              ArchiveReadBounds& bounds)
{
    int const fd = folder.createFile(relativePath, archive_entry_perm(entry));
    if (fd < 0)
        return fail(folder.errorString());
    if (!copyEntryData(fd, relativePath, bounds)) {
        ::close(fd);
        return false;
    }
    if (!folder.closeFile(fd))
        return fail(folder.errorString());
    return true;
}

// The tar reader hands the data over in the blocks the decompression gives
// out, about a kilobyte each from a stored stream, so they are gathered into
// writes of up to ExtractWriteSize. Each write is first held against the
// bounds and the cancel, so that neither waits for the entry to end.
bool FileArchive::copyEntryData(int fd, QString const& relativePath, ArchiveReadBounds& bounds)
{
    std::vector<char>& buffer = m_context->extractBuffer;
    if (buffer.size() < ExtractWriteSize)
        buffer.resize(ExtractWriteSize);
    ProgressHandler* const progress = m_context->progressHandler;
    size_t filled = 0;
    la_int64_t flushed = 0;
    auto const flush = [&]() {
        if (progress && progress->isCancelled())
            return fail(QStringLiteral("Cancelled"));
        if (!bounds.acceptBytes(filled, m_context->storedRead))
            return fail(bounds.refusal());
        if (!writeAll(fd, buffer.data(), filled)) {
            int const error = errno;
            return fail(QStringLiteral("Cannot extract %1: %2").arg(relativePath, writeErrorText(error)));
        }
        flushed += la_int64_t(filled);
        filled = 0;
        if (progress)
            progress->increment(1);
        return true;
    };
    // Appends length bytes of data (zeros for a gap between blocks, when
    // data is null), writing out each full buffer.
    auto const append = [&](char const* data, size_t length) {
        while (length > 0) {
            size_t const part = std::min(length, buffer.size() - filled);
            if (data) {
                std::memcpy(buffer.data() + filled, data, part);
                data += part;
            } else {
                std::memset(buffer.data() + filled, 0, part);
            }
            filled += part;
            length -= part;
            if (filled == buffer.size() && !flush())
                return false;
        }
        return true;
    };
    for (;;) {
        void const* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        int const status = archive_read_data_block(m_archive, &block, &size, &offset);
        if (status != ARCHIVE_OK && status != ARCHIVE_EOF)
            return failFromArchive(QStringLiteral("Cannot extract %1").arg(relativePath));
        la_int64_t const position = flushed + la_int64_t(filled);
        if (offset > position && !append(nullptr, size_t(offset - position)))
            return false;
        if (status == ARCHIVE_EOF)
            return filled == 0 || flush();
        if (!append(static_cast<char const*>(block), size))
            return false;
    }
}

quint64 FileArchive::knownArchiveSize() const
{
    if (m_knownSize > 0)
        return m_knownSize;
    QIODevice const* device = m_context->device;
    if (!device || device->isSequential())
        return 0;
    qint64 const size = device->size() - m_context->baseOffset;
    return size > 0 ? quint64(size) : 0;
}

bool FileArchive::listContents(QString const& archivePath, QStringList& names)
{
    names.clear();
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FileArchive archive;
    bool const ok = archive.open(Read, file, TarGz, DefaultCompression) && archive.listContents(names);
    archive.close();
    if (!ok)
        names.clear();
    return ok;
}

bool FileArchive::readSingleEntry(QString const& archivePath, QString const& entryName, QString const& destination)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FileArchive archive;
    bool const ok = archive.open(Read, file, TarGz, DefaultCompression) && archive.readSingleEntry(entryName, destination);
    return archive.close() && ok;
}

bool FileArchive::readContents(QString const& destination, QString const& archivePath, Format format)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return readContents(destination, file, format);
}

bool FileArchive::readContents(QString const& destination, QIODevice& device, Format format)
{
    FileArchive archive;
    bool const ok = archive.open(Read, device, format, DefaultCompression) && archive.readContents(destination);
    return archive.close() && ok;
}

bool FileArchive::readContents(QString const& destination, BlockSource& source, Format format)
{
    FileArchive archive;
    bool const ok = archive.open(source, format) && archive.readContents(destination);
    return archive.close() && ok;
}
