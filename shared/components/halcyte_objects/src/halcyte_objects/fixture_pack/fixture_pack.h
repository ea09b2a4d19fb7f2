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

#include <list>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

struct ArchiveReadLimits;
class FixtureTemplate;
class MessageHandler;
class ProgressHandler;
class QByteArray;
class QFileInfo;
class QIODevice;
class SoftwareVersion;
enum class CardType : int;
enum class FileType : int;
enum class FixtureClass : int;
enum class ScopeType : int;

// One fixture pack in memory: its identity and descriptive metadata, its
// files, its fixture types with their firmware parts and its manufacturer
// names. Loaded from and saved to its pack folder, which holds the manifest,
// the manufacturer list, the fixture template documents and the image files
// side by side; answers queries by fixture key from what it holds and reads
// templates and images from the folder on demand. Also holds the static
// operations on pack bundles: reading a bundle's identity, expanding a
// bundle into a folder and writing a folder as a bundle. A value (a derived
// pack may read its templates elsewhere), used on one thread at a time.
//
// File names that the manifest gives are used only as bare names inside the
// folder: a name with a path separator, or "." or "..", counts as a missing
// file, so that a manifest never makes the pack read outside its folder.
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
    // The bounds that unzip reads a bundle's archive within.
    static ArchiveReadLimits readLimits();

    // Writes the pack folder as a bundle file at bundlePath (created or
    // replaced). False, with no file left behind, when the folder is absent
    // (told to the message handler), the file cannot be opened or the bundle
    // cannot be written whole.
    static bool zip(
        FixturePack const& pack, QString const& bundlePath, ProgressHandler* progress, MessageHandler* messages);
    // Writes the bundle at the position of a device open for writing, then
    // closes the device: the header of bundle format version 2, then a 7-Zip
    // archive of the folder's visible top-level files except bundles (names
    // ending in "qfp" or "qfpz"), each under its bare name. False when any
    // part of it could not be written; the device is closed all the same
    // and what was written stays for the caller to discard.
    static bool zipInto(FixturePack const& pack, QIODevice& device, ProgressHandler* progress);

    FixturePack() = default;
    FixturePack(FixturePack const&) = default;
    FixturePack(FixturePack&&) = default;
    FixturePack& operator=(FixturePack const&) = default;
    FixturePack& operator=(FixturePack&&) = default;
    virtual ~FixturePack() = default;

    // Reads the folder's manifest, checks the files it names and reads the
    // manufacturer list, whose pairs add to those held. True when both
    // documents were read; otherwise the handler (if any) is told why, and
    // what the manifest gave may stay.
    bool load(QString const& folderPath, ProgressHandler& progress, MessageHandler* messages);
    // Tells the handler, in one message, every file the manifest names that
    // the folder lacks or holds empty (sub-devices' parts are not checked).
    void verifyManifest(ProgressHandler& progress, MessageHandler* messages);
    // Writes the manifest and the manufacturer list into the folder. Each
    // document replaces its file only once written whole; false, told to the
    // handler, when the folder is not set or absent or a document cannot be
    // written.
    bool save(MessageHandler* messages) const;

    // The entry's name; "Fixture 0x<eight hex digits> not found" otherwise.
    QString getFixtureName(FixTemplateKey const& key) const;
    // The entry's class; -1 for a key the pack lacks.
    FixtureClass getFixtureClass(FixTemplateKey const& key) const;
    // Whether the pack lists the key.
    bool isFixtureConfigGolden(FixTemplateKey const& key) const;
    // The pack's firmware version, the entry's tool version and revision;
    // for a key the pack lacks, a zero tool version and revision 0xFFFF.
    std::tuple<SoftwareVersion, SoftwareVersion, quint16> getPanelImageVersion(FixTemplateKey const& key) const;
    // Reads the fixture type's template document from the folder, keeping the
    // parameters and calibrations of the scope. False, without a message,
    // when the document is absent or unreadable.
    virtual bool getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType scope) const;
    // One (part type, path) per firmware part of the entry, in manifest order:
    // the part's file for the card type, else its file for every card type,
    // else an empty path. Empty for a key the pack lacks, and for card types
    // above 3 in packs of format version 0.
    std::vector<std::pair<Firmware::SectionHeader::Types, QString>> getImagePaths(
        FixTemplateKey const& key, CardType cardType) const;
    // The bytes of each part of getImagePaths whose file opens and is not
    // empty; the other parts are left out.
    std::vector<std::pair<Firmware::SectionHeader::Types, QByteArray>> getImageData(
        FixTemplateKey const& key, CardType cardType) const;
    // The bytes of the configuration part; a null array without one.
    QByteArray getConfigImageData(FixTemplateKey const& key, CardType cardType) const;

    // The manufacturer's name; "Unknown (0x<four hex digits>)" otherwise.
    QString getManufacturerName(quint16 id) const;
    // "<name>.<suffix>", spaces and path separators of the name turned into
    // "_"; with withFolder, inside the pack folder.
    QString getZipFileName(bool withFolder, BundleFormat format) const;
    // "<name>_<version>_Issue<letter>.<suffix>" for a Golden pack, the local
    // date and time ("yyyy-MM-dd_hh-mm-ss") in place of "Issue<letter>" for
    // others; with withFolder, beside the pack folder.
    QString getFullZipFileName(bool withFolder, BundleFormat format) const;
    // Keeps the low 8 bits.
    void setIssueNumber(unsigned int issue);
    // The issue counts up (8 bits, wrapping) when the pack's firmware version
    // equals version and increment is set, and restarts at 0 when the
    // versions differ.
    void checkIncrementIssueNumber(SoftwareVersion const& version, bool increment);
    // Copies this pack's manufacturers into other, then appends the entries
    // whose key only this pack has, those only other has, and this pack's
    // entries whose tool version or revision differ from other's.
    void compareEntries(FixturePack& other, std::list<FixtureEntry>& onlyHere, std::list<FixtureEntry>& onlyThere,
        std::list<FixtureEntry>& changed) const;
    // Equal format version, Id, name, type, files and fixture entries (all but
    // their release notes and reserved values).
    bool hasSameContents(FixturePack const& other) const;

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
    // The pack folder. The default, the current directory, counts as not set:
    // nothing is saved or bundled from it.
    QDir folder;
};
