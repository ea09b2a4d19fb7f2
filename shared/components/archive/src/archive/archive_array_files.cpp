/*
 * Writes an array's slots to a stream and reads them back, either inside a single-file database or
 * as files in the database's folder. Both ways share one record format: saveArrayFile writes it
 * and loadArrayFile reads it, whatever stream carries it. In a folder an array is one file or a
 * subfolder of block files, depending on objectsPerFile. Loading accepts either layout and either
 * encoding, and raises m_formatMismatch when the disk differs from the configuration;
 * saveToDirectory uses that flag and m_modifiedIds to choose what to write. While the database has
 * a folder save under way, new files are staged and old ones queued for removal with it instead of
 * changing at once.
 */
#include "archive_array.h"
#include "archive_class_tags.h"
#include "archive_database.h"
#include "archive_error.h"
#include "folder_save.h"
#include "notifier.h"
#include "object_base.h"
#include "stored_object_io_p.h"

#include <gorvik_core/bitvector.h>
#include <gorvik_core/io/binary_in_stream.h>
#include <gorvik_core/io/binary_out_stream.h>
#include <gorvik_core/io/text_in_stream.h>
#include <gorvik_core/io/text_out_stream.h>

#include <os/debug.h>
#include <os/durable_file.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

// The saving and loading of an array: its record, its files and the
// database folder's files that belong to it.

namespace Archive {

namespace {

// Side-table key under which loaders of nested objects find the id of the
// object being read.
constexpr int kObjectIdKey = 0;

// The block size that a split file's name implies: "s-e" holds e - s + 1
// slots, "s" one; 0 when the name is not of either form.
unsigned long impliedBlockSize(QString const& fileName)
{
    // Only the part before the first dot counts: "200-299" followed by a suffix gives 299 - 200 +
    // 1 = 100, and "7" gives 1.
    QString const stem = fileName.section(QLatin1Char('.'), 0, 0);
    int const dash = stem.indexOf(QLatin1Char('-'));
    bool firstOk = false;
    unsigned long const first = stem.left(dash < 0 ? stem.size() : dash).toULong(&firstOk);
    if (!firstOk)
        return 0;
    if (dash < 0)
        return 1;
    bool lastOk = false;
    unsigned long const last = stem.mid(dash + 1).toULong(&lastOk);
    // A reversed range would wrap round in the unsigned subtraction and pass for a huge block.
    if (!lastOk || last < first)
        return 0;
    return last - first + 1;
}

} // namespace

QString Array::suffix(bool binary) const
{
    if (!G_LOGIC_ASSERT(m_database))
        return QString();
    return m_database->getSuffix(binary);
}

// The name carries the full range of the block even if the array ends inside it: with 100 objects
// per file, the block at 200 is "200-299" for 250 slots as well as for 300. A growing array
// therefore keeps its file names, and impliedBlockSize can read the block size back.
QString Array::fileName(std::size_t first) const
{
    QString const extension = QLatin1Char('.') + suffix(isStreamBinary());
    unsigned int const perFile = objectsPerFile();
    if (perFile == 0)
        return m_name + extension;
    if (perFile == 1)
        return QString::number(first) + extension;
    return QString::number(first) + QLatin1Char('-') + QString::number(first + perFile - 1) + extension;
}

void Array::saveArrayFile(OutStream& out, std::size_t first, std::size_t end, Notifier const& notifier) const
{
    // The end is clamped before the start, so that the count cannot wrap below zero: with 10
    // slots, a range of 12 to 20 becomes 10 to 10 and gives an empty record.
    end = std::min(end, m_slots.size());
    first = std::min(first, end);
    quint32 const count = quint32(end - first);
    DatabaseId const dbId = getDatabaseId();
    out.writeStartTag(_TAG_ArchiveArray, true);
    out << count;
    if (notifier.arraySaving)
        notifier.arraySaving(dbId, m_id, count);
    // Slots without an object are written too. They still carry a sequence number and an edit
    // time, which loadArrayFile puts back.
    for (std::size_t i = first; i < end; ++i) {
        PointerBase const& slot = m_slots[i];
        out.writeStartTag(_TAG_ArchiveObject, true);
        if (notifier.objectSaving)
            notifier.objectSaving(dbId, m_id, unsigned(i));
        // The id is the slot's index in the whole array, not in the block, so a block file can be
        // loaded without knowing its name.
        out << quint32(i) << quint32(slot.getSequenceNum()) << quint32(slot.getEditTime());
        writeStoredObject(out, slot.object());
        out.writeEndTag(_TAG_ArchiveObject);
    }
    out.writeEndTag(_TAG_ArchiveArray);
}

// Adds the record's slots to what the array already holds, which lets the block files of a folder
// be read one after another. An array that still has its old objects must be cleared first, or
// their ids collide with those read.
void Array::loadArrayFile(InStream& in)
{
    // Set before the first read, so that a load that throws halfway leaves the flag raised too.
    m_crcDirty = true;
    in.readStartTag(_TAG_ArchiveArray);
    quint32 count = 0;
    in >> count;
    // The count is not trusted for any allocation: a record that claims more
    // slots than it holds fails when its data runs out.
    for (quint32 n = 0; n < count; ++n) {
        in.readStartTag(_TAG_ArchiveObject);
        quint32 id = 0;
        quint32 sequence = 0;
        quint32 editTime = 0;
        in >> id >> sequence >> editTime;
        // Tested before growTo, so that a damaged id cannot make the array grow up to it.
        if (id >= m_idLimit)
            fail(ArrayLoadError, id);
        in.setOOBData(kObjectIdKey, QVariant(id));
        std::unique_ptr<ObjectBase> object = readStoredObject(in);
        in.setOOBData(kObjectIdKey, QVariant());
        growTo(id);
        PointerBase& slot = m_slots[id];
        // A second record for a slot that holds an object, with or without
        // an object of its own, means the data is damaged.
        if (slot.holdsObject())
            fail(ArrayLoadError, id);
        if (object) {
            object->setObjectId(id);
            // A copy is passed because the call takes its argument by reference; the slot index
            // must stay the one that was read.
            unsigned int reserved = id;
            // Ids above the capacity are kept all the same: the data decides.
            checkOrAllocateId(reserved);
            // From here the slot owns the object; until then the unique_ptr frees it if a step
            // throws.
            slot = PointerBase(object.release(), sequence, editTime);
            ++m_objectCount;
        } else {
            slot.setSequenceNum(sequence);
            slot.setEditTime(editTime);
        }
        in.readEndTag(_TAG_ArchiveObject);
    }
    in.readEndTag(_TAG_ArchiveArray);
}

// With keepModified the modified bits survive, so a later saveToDirectory still sees those slots
// as unsaved.
void Array::saveToStream(OutStream& out, bool keepModified, Notifier const& notifier)
{
    if (!isPersisted())
        return;
    saveArrayFile(out, 0, m_slots.size(), notifier);
    if (!keepModified)
        m_modifiedIds.clear();
}

void Array::loadFromStream(InStream& in)
{
    if (!isPersisted())
        return;
    m_crcDirty = true;
    loadArrayFile(in);
}

void Array::writeFile(QString const& path, unsigned short version, std::size_t first, std::size_t end,
                      Notifier const& notifier) const
{
    // Written beside the file and made current only once whole and on the
    // disk, so that a failed save or a power cut leaves the previous file.
    // A failure below drops the partial file with it.
    PartialFile partial = DurableFile::createPartial(path);
    if (!partial.isOpen())
        throw std::runtime_error("Unable to open file");
    if (isStreamBinary()) {
        BinaryOutStream out(version, true);
        out.open(partial.descriptor(), nullptr);
        saveArrayFile(out, first, end, notifier);
        out.checkState();
        out.close();
    } else {
        TextOutStream out(version, true);
        out.open(partial.descriptor(), nullptr);
        saveArrayFile(out, first, end, notifier);
        out.checkState();
        out.close();
    }
    // An array without a database, or one saved outside a folder save, commits its file directly
    // further down.
    if (FolderSave* const save = m_database ? m_database->folderSave() : nullptr) {
        // Put in place with the rest of the save's files, in one step. The
        // folder is the database's own, where no other save sweeps: the
        // file need not stay open and locked until then.
        if (!partial.closeSynced())
            throw std::runtime_error("Unable to sync file");
        save->stage(partial.path(), path);
        return;
    }
    if (!DurableFile::commit(partial, path))
        throw std::runtime_error("Unable to replace file");
}

// Removes the array in both layouts, the subfolder and the single files beside it, because the one
// on disk need not be the one configured now.
void Array::removeStoredFiles(QDir const& dir) const
{
    QString const folder = QFileInfo(dir.absoluteFilePath(m_name)).absoluteFilePath();
    if (FolderSave* const save = m_database ? m_database->folderSave() : nullptr) {
        // Removed only once the files that replace them are in place.
        if (QFileInfo(folder).isDir()) {
            QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext())
                save->removeStale(it.next());
            save->removeStale(folder);
        }
        // The pattern covers the binary and the text suffix alike. Matching is case-sensitive, so
        // an array whose name differs only in case keeps its files.
        QFileInfoList const files = dir.entryInfoList(QStringList{m_name + QStringLiteral(".*")},
                                                      QDir::Files | QDir::Hidden | QDir::CaseSensitive);
        for (QFileInfo const& file : files) {
            if (!file.fileName().endsWith(QLatin1String(".saving")))
                save->removeStale(file.absoluteFilePath());
        }
        return;
    }
    // A failure does not stop the sweep: the remaining files are still tried, and the error is
    // raised once at the end.
    bool removed = true;
    if (QFileInfo(folder).isDir())
        removed = QDir(folder).removeRecursively();
    QFileInfoList const files =
        dir.entryInfoList(QStringList{m_name + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::CaseSensitive);
    for (QFileInfo const& file : files) {
        if (!QFile::remove(file.absoluteFilePath()))
            removed = false;
    }
    if (!removed)
        throw archive_exception(FileSaveError, NoId, m_id, NoId);
}

void Array::saveToDirectory(unsigned short version, QDir const& dir, bool writeAll, Notifier const& notifier,
                            bool rewriteOnMismatch)
{
    if (!isPersisted())
        return;
    bool const rewrite = m_formatMismatch && rewriteOnMismatch;
    // Without modified slots there is still work to do if the caller wants everything written or
    // the layout has to change.
    if (m_modifiedIds.none() && !writeAll && !rewrite)
        return;
    // Files of another block size have other names and would not be overwritten. If "0-49" stayed
    // beside a new "0-99", the next load would meet slots 0 to 49 twice and fail.
    if (rewrite)
        removeStoredFiles(dir);

    unsigned int const perFile = objectsPerFile();
    if (perFile == 0) {
        // With a single file, one modified slot means that the whole array is written again.
        writeFile(dir.absoluteFilePath(fileName(0)), version, 0, m_slots.size(), notifier);
    } else {
        // The result is not tested, as mkdir also returns false when the folder exists. If the
        // folder is really missing, writeFile fails to open its partial file.
        dir.mkdir(m_name);
        QDir const folder(dir.absoluteFilePath(m_name));
        for (std::size_t first = 0; first < m_slots.size(); first += perFile) {
            std::size_t const end = std::min<std::size_t>(first + perFile, m_slots.size());
            bool changed = writeAll || rewrite;
            if (!changed) {
                // find_next searches after the given position, so first - 1 includes first itself;
                // block 0 needs find_first, since 0 - 1 would wrap. With 100 per file and only
                // slot 150 modified, block 0 finds 150, which is past its end, and is skipped;
                // block 100 finds 150 and is written; block 200 finds nothing.
                bitvector::size_type const next = first == 0 ? m_modifiedIds.find_first()
                                                             : m_modifiedIds.find_next(first - 1);
                changed = next != bitvector::npos && next < end;
            }
            if (changed)
                writeFile(folder.absoluteFilePath(fileName(first)), version, first, end, notifier);
        }
    }
    // Reached only if no write threw, so after a failed conversion the next save tries it again.
    if (rewrite)
        m_formatMismatch = false;
    // A save with writeAll leaves the bits set, and the next incremental save writes those slots
    // again.
    if (!writeAll)
        m_modifiedIds.clear();
}

unsigned short Array::readFile(QString const& path, bool binary, unsigned short version)
{
    if (binary) {
        BinaryInStream in(version);
        in.open(path, version, nullptr);
        loadArrayFile(in);
        return in.version();
    }
    TextInStream in(version);
    in.open(path, version, nullptr);
    loadArrayFile(in);
    return in.version();
}

// What lies on disk decides how it is read; the configuration is only compared with it. A
// difference in layout, block size or encoding raises m_formatMismatch, which lets a later
// saveToDirectory convert the files.
void Array::loadFromDirectory(QDir const& archiveDir, unsigned short version,
                              std::map<unsigned short, std::set<unsigned int>>& versions)
{
    G_ASSERT(archiveDir.exists());
    if (!isPersisted())
        return;
    m_crcDirty = true;
    unsigned int const perFile = objectsPerFile();
    bool const configuredBinary = isStreamBinary();
    bool foundBinary = configuredBinary;
    unsigned short found = 0;

    QFileInfo const folderInfo(archiveDir.absoluteFilePath(m_name));
    if (folderInfo.isDir()) {
        if (perFile == 0)
            m_formatMismatch = true;
        QDir const folder(folderInfo.absoluteFilePath());
        QDir::Filters const filters = QDir::Files;
        QDir::SortFlags const sort = QDir::Name | QDir::IgnoreCase;
        // Text files are looked for only if there are no binary ones. Reading both kinds would
        // load the same slots twice, which loadArrayFile refuses.
        QStringList names =
            folder.entryList(QStringList{QStringLiteral("*.") + suffix(true)}, filters, sort);
        if (!names.isEmpty()) {
            foundBinary = true;
        } else {
            names = folder.entryList(QStringList{QStringLiteral("*.") + suffix(false)}, filters, sort);
            if (!names.isEmpty())
                foundBinary = false;
        }
        // A folder without array files is not an error: the array gets no objects and no entry in
        // versions.
        if (names.isEmpty())
            return;
        // The first name stands for the whole folder: "0-49" gives 50, which differs from a
        // configured 100.
        if (impliedBlockSize(names.first()) != perFile)
            m_formatMismatch = true;
        for (QString const& name : names)
            found = readFile(folder.absoluteFilePath(name), foundBinary, version);
    } else {
        if (perFile != 0)
            m_formatMismatch = true;
        QFileInfo const binaryFile(archiveDir.absoluteFilePath(m_name + QLatin1Char('.') + suffix(true)));
        QFileInfo const textFile(archiveDir.absoluteFilePath(m_name + QLatin1Char('.') + suffix(false)));
        if (binaryFile.isFile()) {
            foundBinary = true;
            found = readFile(binaryFile.absoluteFilePath(), true, version);
        } else if (textFile.isFile()) {
            foundBinary = false;
            found = readFile(textFile.absoluteFilePath(), false, version);
        } else {
            return;
        }
    }
    // For a folder of blocks, this is the version of the last file read.
    versions[found].insert(m_id);
    if (foundBinary != configuredBinary)
        m_formatMismatch = true;
    if (m_formatMismatch)
        _gDebugPrint("Loaded Archive Array id %d in a format that did not match its initialiser\n", int(m_id));
}

} // namespace Archive
