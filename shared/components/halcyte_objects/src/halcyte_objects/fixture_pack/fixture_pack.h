#pragma once

#include "fixture_pack_file_entry.h"
#include "fixture_pack_firmware_part.h"
#include "fixture_pack_fixture_entry.h"
#include "fixture_pack_header.h"
#include "fixture_pack_id.h"
#include "manufacturer_map.h"

#include <halcyte_objects/firmware/section_header_types.h>
#include <halcyte_objects/vocabulary/fix_template_key.h>

#include <QDateTime>
#include <QDir>
#include <QString>
#include <QtGlobal>

#include <map>
#include <set>

class MessageHandler;
class ProgressHandler;
class QFileInfo;
enum class FileType : int;

// One fixture pack in memory: its identity and descriptive metadata, its
// files, its fixture types with their firmware parts and its manufacturer
// names. The manifest and manufacturer-list readers fill it. Also holds the
// static operations on pack bundles: reading a bundle's identity and
// expanding a bundle into a folder. A plain value, used on one thread at a
// time.
class FixturePack
{
public:
    using Id = FixturePackId;
    using Header = FixturePackHeader;
    using FileEntry = FixturePackFileEntry;
    using FirmwarePart = FixturePackFirmwarePart;
    using FixtureEntry = FixturePackFixtureEntry;

    // The release kind; any other value has the text "N/A".
    enum Type : int {
        Golden = 0,
        Testing = 1,
    };

    // The file suffix of a bundle: "qfp" or "qfpz". Both hold the same bytes.
    enum BundleFormat : int {
        Qfp = 0,
        Qfpz = 1,
    };

    // The files a pack folder may hold besides its fixture files.
    enum class GeneratedFile : int {
        Manifest = 0,
        Manufacturers = 1,
        RevisionLog = 2,
        ReleaseReport = 3,
        Changes = 4,
    };

    // The issue letters: issue n is the letter at index n.
    static QString const issueString;

    // "manifest.xml", "manufacturers.xml", "revision_log.xml",
    // "release_report.txt", "changes.txt"; "???" for another value.
    static QString fileName2Str(GeneratedFile file);
    // "Golden", "Testing"; "N/A" for another value.
    static QString typeStr(Type type);
    // The inverse of typeStr, case-sensitive; -1 for any other text.
    static Type strToType(QString const& text);
    // "FPGA", "Nios FW", "Config", "Quib FW", "Quib Graphics", "Quib Blobs";
    // "Unknown" for another part type.
    static QString firmwarePartToString(Firmware::SectionHeader::Types type);

    // Qfpz when the suffix is exactly "qfpz" (letter case counts), else Qfp.
    static BundleFormat getFileFormatFromFileInfo(QFileInfo const& info);
    // FileType 14 for a Qfpz bundle, 5 for a Qfp one.
    static FileType getFileTypeFromFileInfo(QFileInfo const& info);

    // The Id in a bundle's header without expanding it; the default Id, and
    // no message, when the file is not a readable bundle of a known version.
    static Id getIdFromArchive(QString const& bundlePath);
    // Replaces the folder (whose parent must exist) by the files of the
    // bundle and gives the bundle's Id, or the default Id on failure, having
    // told the message handler why. Both handlers may be null. Extraction
    // never writes outside the folder; what was extracted before a failure
    // stays.
    static Id unzip(
        QString const& bundlePath, QString const& folderPath, ProgressHandler* progress, MessageHandler* messages);

    quint16 formatVersion = 0xFFFF;
    Id id;
    QString name;
    Type type = Type(-1);
    QString author;
    QDateTime creationDate;
    QString organisation;
    QString machine;
    QString creationNote;
    bool builtIn = false;
    std::set<FileEntry> files;
    std::map<FixTemplateKey, FixtureEntry> fixtures;
    ManufacturerMap manufacturers;
    QDir folder;
};
