#pragma once

#include "archive_read_limits.h"
#include "extraction_journal_entry.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class ArchiveReadBounds;
class ExtractionFolder;
class ProgressHandler;
class QByteArray;
class QIODevice;
class QStringList;
struct archive;
struct archive_entry;

// Writes and reads archive files (gzip-compressed or plain tar, zip, 7-Zip):
// adds files, folder trees and memory blocks as entries, lists an archive and
// extracts all of it or one entry into a folder. The archive starts at the
// device's position when it is opened, so a header may precede it. Results
// are booleans; errorString() tells why the last operation failed.
//
// Extraction never writes outside the destination folder: an entry whose
// path is absolute or climbs out with "..", or a link that points outside,
// stops the extraction with an error before anything of it is written. Links
// are never created, nor followed: a link already in the destination on an
// entry's way refuses the entry, and one standing where a file is extracted
// is replaced by the file. An extraction is all or nothing: its files are put
// in place only once the whole archive has been read, so a failure leaves
// the destination as it was. Reading a gzip-compressed tar checks the gzip
// trailers (CRC-32 and length): damage is the error "Damaged file: ...".
// A read keeps to its ArchiveReadLimits (the defaults unless the reader
// sets its own): entries, paths and the bytes unpacked are checked as they
// come, the bytes of bodies that are read past rather than written (a link's
// or a folder's, an entry not extracted, what follows the last entry)
// included, and sparse files are refused, as are links whose targets are
// longer than the path bound. A tar's stream is held against the bytes'
// bounds as well while it is handed to the archive library, so that the
// headers the library takes whole before an entry comes out (pax headers,
// GNU long names) count as they are unpacked. The archive library reads a
// 7-Zip header whole, with the bodies of its links, before any entry is
// handed over: it is checked against the bounds first (SevenZipHeaderCheck),
// links in it are refused, and a 7-Zip archive is read only from a device
// that can seek.
//
// A read runs in a reading process of the program's own (ReadingProcess),
// under the limits of archiveReadingLimits(), never in the caller's: the
// archive library's cost, or a crash of it, fails that read only, with its
// cause, and a destination is left as it was. The input goes to that
// process as a file when the device is one, else block by block as it
// asks; progress and Cancel reach the caller as before, and Cancel ends the
// process at once. setReadInThisProcess() reads here instead: for the
// reading process itself; a program that reads everything here
// (ReadingProcess::setReadsHere, the fuzz targets) makes its archives so.
//
// Owned by the operation that packs or unpacks; one thread at a time.
class FileArchive
{
    Q_DISABLE_COPY(FileArchive)

public:
    // The enums have a fixed type: open() refuses any other value a caller
    // passes, which is then a valid value of the type.
    enum Mode : int {
        Read = 0,
        Write = 1,
    };

    enum Format : int {
        TarGz = 0,
        Tar = 1,
        Zip = 2,
        SevenZip = 3,
    };

    enum Compression : int {
        DefaultCompression = 0,
        Lzma2Compression = 1, // SevenZip only
        GzipLevel0 = 2,       // TarGz only: gzip framing around the uncompressed tar
    };

    // Sets *block to the next block of input and returns its length; 0 ends
    // the input and (unsigned long)-1 is a fatal read error.
    using BlockSource = std::function<unsigned long(void const** block)>;
    // Takes a block of output and returns the bytes it accepted;
    // (unsigned long)-1 is a fatal write error.
    using BlockSink = std::function<unsigned long(void const* block, unsigned long length)>;

    FileArchive();
    ~FileArchive();

    static bool formatSupportsCompressionMode(Format format, Compression compression);

    // The device must be open. False when already open or for an unknown
    // mode; reading ignores the compression. Writing with a combination
    // that formatSupportsCompressionMode() refuses is a programming error.
    bool open(Mode mode, QIODevice& device, Format format, Compression compression);
    // The function is called while the archive is open and must outlive it.
    // An empty function throws std::bad_function_call.
    bool open(BlockSource& source, Format format);
    bool open(BlockSink& sink, Format format, Compression compression);
    // Finishes a written archive. True when it was not open.
    bool close();
    bool isOpen() const;

    // The handler also stops a read: readContents(), readSingleEntry() and
    // listContents() fail with "Cancelled" once the handler is cancelled,
    // also in the middle of an entry's data, written or read past.
    void setProgressHandler(ProgressHandler* progressHandler);
    // Bounds what readContents(), readSingleEntry() and listContents()
    // accept, for a reader that knows what its archives can hold; the read
    // fails as soon as a bound is met, before anything past it is written
    // or unpacked.
    void setReadLimits(ArchiveReadLimits const& limits) { m_limits = limits; }
    // Whether extracted files are synced to the disk before they are put in
    // place (the default). Off only for a destination that is a copy of what
    // is kept elsewhere: the same files are put in place in the same order.
    void setSyncToDisk(bool sync) { m_syncToDisk = sync; }
    // Reads in this process rather than in a reading process; set before
    // open().
    void setReadInThisProcess(bool here) { m_readHere = here; }
    // The archive's size, for a read from a source that cannot tell it
    // (the reading process's, which reads what the caller's device holds);
    // 0 tells it from the device.
    void setKnownArchiveSize(quint64 size) { m_knownSize = size; }
    // Told of each folder and file an extraction is about to make, and of
    // its commit (see ExtractionFolder::setJournal); for the reading process.
    void setExtractionJournal(ExtractionJournal journal);
    // Whether the last read failed because the archive could not be opened
    // at all: a read in a reading process opens it there, after open() here
    // has only taken the input.
    bool openFailed() const { return m_openFailed; }
    // Whether the last read failed because the archive library could not
    // have the memory it asked for, as it told rather than dying of it.
    bool outOfMemory() const;
    // Data bytes of all file and memory entries written since opening.
    quint64 getUncompressedSize() const;
    // The same with each entry rounded up to a multiple of 4096 bytes.
    quint64 getUncompressedPaddedSize() const;
    // Why the last failing operation failed; empty when nothing failed yet.
    QString errorString() const;

    // A file or a folder tree under its own file name, or under entryName
    // (for a folder, the name of its top entry).
    bool addEntry(QString const& path);
    bool addEntry(QString const& path, QString const& entryName);
    // A folder tree whose top entry is prefix + "/" + the folder's name.
    bool addDirectoryWithPrefix(QString const& path, QString const& prefix);
    // A regular-file entry holding the bytes.
    bool addEntry(QByteArray const& data, QString const& entryName);
    // An empty regular-file entry.
    bool touchEntry(QString const& entryName);

    // Clears the list and appends every entry's name; true when the end of
    // the archive was reached (on failure the names read so far stay).
    bool listContents(QStringList& names);
    // Extracts every entry below the destination folder.
    bool readContents(QString const& destination);
    // Extracts the first regular-file entry named entryName; false for no
    // match or a match of another type.
    bool readSingleEntry(QString const& entryName, QString const& destination);

    // Conveniences that open the file (or device, or source), work and close.
    static bool listContents(QString const& archivePath, QStringList& names); // TarGz
    static bool readSingleEntry(QString const& archivePath, QString const& entryName,
                                QString const& destination); // TarGz
    static bool readContents(QString const& destination, QString const& archivePath, Format format);
    static bool readContents(QString const& destination, QIODevice& device, Format format);
    static bool readContents(QString const& destination, BlockSource& source, Format format);

    // Opaque; shared with the I/O callbacks.
    struct Context;

private:
    bool openWriter(Format format, Compression compression);
    bool openReader(Format format);
    enum class ReadOperation { List, Contents, SingleEntry };
    // The read, run in a reading process.
    bool readElsewhere(ReadOperation operation, QString const& destination, QString const& entryName,
                       QStringList* names);
    bool isOpenFor(Mode mode);
    bool addFile(QString const& path, QString const& entryName);
    bool addDirectory(QString const& path, QString const& entryName);
    bool extractFile(struct archive_entry* entry, QString const& relativePath, ExtractionFolder& folder,
                     ArchiveReadBounds& bounds);
    bool copyEntryData(int fd, QString const& relativePath, ArchiveReadBounds& bounds);
    // Before the first entry of a 7-Zip archive is read: whether its header
    // keeps to the read's bounds.
    bool checkSevenZipHeader();
    // The archive's size when it is known before reading (a file), else 0.
    quint64 knownArchiveSize() const;
    // After the last entry: reads the rest of a compressed input within the
    // bounds, so that its trailers are checked.
    bool checkWholeInput(ArchiveReadBounds& bounds);
    // Reads the rest of the current entry's data without writing it.
    bool readPast(ArchiveReadBounds& bounds);
    // Holds a block of data that is read past against the bounds and the
    // cancel as a written one is, and reports progress for each
    // ExtractWriteSize bytes that sinceReport gathers.
    bool passBlock(quint64 size, quint64& sinceReport, ArchiveReadBounds& bounds);
    bool writeHeader(QString const& entryName, int type, int permissions, qint64 size, bool stamped);
    bool fail(QString const& text);
    bool failFromArchive(QString const& context);

    std::unique_ptr<Context> m_context;
    struct archive* m_archive = nullptr;
    Mode m_mode = Read;
    bool m_syncToDisk = true;
    bool m_readHere = false;
    // Open for a read that a reading process makes: the input is only
    // remembered, as it must reach that process unread.
    bool m_openElsewhere = false;
    bool m_openFailed = false;
    Format m_readFormat = TarGz;
    quint64 m_knownSize = 0;
    ArchiveReadLimits m_limits;
};
