/*
 * Builds a fixture pack bundle in a scratch folder and puts it under its final name once it has
 * been read back. The sources are first read into a FixturePack while their templates are copied
 * into a staging folder, which is then saved and zipped to a ".part" file. That file is unpacked
 * into a second folder and compared with the pack in memory, and the rename comes last. Each step
 * returns false with `error` filled in, and the first failure ends the build.
 */
#include "fixture_pack_builder.h"

#include <halcyte_objects/fixture_pack/fixture_pack.h>
#include <halcyte_objects/fixture_pack/fixture_pack_streamer.h>
#include <halcyte_objects/fixture_pack/manufacturers_xml_streamer.h>
#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>
#include <halcyte_objects/vocabulary/file_type.h>

#include <gorvik_core/progress_handler.h>
#include <os/message_handler.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Pack sources are small; anything larger is not one.
constexpr qint64 kPackBuilderMaxSourceSize = 4 * 1024 * 1024;
// One version for the manifest, manufacturers and template readers alike.
constexpr unsigned int kPackBuilderStreamVersion = 60;

// Keeps the first message of the pack reader and writer, which name the file.
class PackBuilderMessages : public MessageHandler
{
public:
    // Later messages are ignored, so the text kept is that of the first failure and not of one
    // that follows from it. An empty message does not take the place.
    void handleStringMessage(QString const& text) override
    {
        if (m_text.isEmpty())
            m_text = text;
    }
    void handleCaptionedMessage(QString const& caption, QString const& text) override
    {
        handleStringMessage(caption + QStringLiteral(": ") + text);
    }
    // The fallback covers a call that failed without reporting anything.
    QString text(QString const& fallback) const { return m_text.isEmpty() ? fallback : m_text; }

private:
    QString m_text;
};

// On success the file is left open at its start for the streamer; the caller's QFile closes it
// when it goes out of scope.
bool openPackSource(QFile& file, QString& error)
{
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    // The limit itself is allowed: 4194304 bytes pass, one more is refused.
    if (file.size() == 0 || file.size() > kPackBuilderMaxSourceSize) {
        error = QStringLiteral("Cannot read %1: it is empty or larger than %2 bytes")
                    .arg(file.fileName())
                    .arg(kPackBuilderMaxSourceSize);
        return false;
    }
    return true;
}

// Opens, checks and parses one source, and puts the file name in front of the streamer's own text.
// The callers give up on false, so a partly filled value is not used.
template <typename Streamer, typename Value>
bool readPackSource(QFile& file, Streamer streamer, Value& value, QString& error)
{
    if (!openPackSource(file, error))
        return false;
    auto const [ok, text] = streamer.load(&file, value);
    if (!ok) {
        error = QStringLiteral("Cannot read %1: %2").arg(file.fileName(), text);
        return false;
    }
    return true;
}

// Uses the same ScopeType::All that checkBundle asks for when it reads the templates back.
FixtureTemplateStreamer packTemplateStreamer()
{
    return FixtureTemplateStreamer(kPackBuilderStreamVersion, QXmlStreamReader::SkipChildElements, ScopeType::All);
}

// Reads the sources into the pack and lays its folder out in staging.
bool stagePack(QDir const& source, QString const& staging, FixturePack& pack, QString& error)
{
    QFile manifest(source.filePath(FixturePack::fileName2Str(FixturePack::GeneratedFile::Manifest)));
    if (!readPackSource(manifest, FixturePackStreamer(kPackBuilderStreamVersion), pack, error))
        return false;
    // checkBundle later recognises the pack by this id, so a pack without a valid one is refused
    // before any template is read.
    if (!pack.id.isValid()) {
        error = QStringLiteral("%1 names no valid pack id").arg(manifest.fileName());
        return false;
    }
    // The lists are made from the templates alone.
    pack.files.clear();
    pack.fixtures.clear();
    QFile manufacturers(source.filePath(FixturePack::fileName2Str(FixturePack::GeneratedFile::Manufacturers)));
    if (!readPackSource(manufacturers, ManufacturersXmlStreamer(kPackBuilderStreamVersion), pack.manufacturers, error))
        return false;

    QStringList const templates
        = source.entryList({QStringLiteral("*.") + Halcyte::fileSuffix(FileType::FixtureDefinition)},
                           QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    if (templates.isEmpty()) {
        error = QStringLiteral("%1 holds no fixture template documents").arg(source.path());
        return false;
    }
    // The names come sorted, so of two documents sharing a key the later name is the one reported,
    // whatever order the file system lists them in.
    for (QString const& name : templates) {
        QFile document(source.filePath(name));
        FixtureTemplate fixtureType;
        if (!readPackSource(document, packTemplateStreamer(), fixtureType, error))
            return false;
        // The key inside the document identifies the fixture; the source file's own name plays no
        // part.
        FixTemplateKey const key = fixtureType.key();
        // A field holding all ones is unset.
        if (key.manufacturerId == 0xFFFF || key.familyId == 0xFF || key.productId == 0xFF) {
            error = QStringLiteral("%1 names no fixture key").arg(document.fileName());
            return false;
        }
        // Tested before the assignment below, which would silently replace the first fixture. At
        // this point pack.fixtures[key] finds an existing entry, so the message can name the
        // fixture that holds the key.
        if (pack.fixtures.count(key)) {
            error = QStringLiteral("%1 repeats the key %2 of %3")
                        .arg(document.fileName(), key.toHexString(), pack.fixtures[key].name);
            return false;
        }
        FixturePack::FixtureEntry entry;
        entry.key = key;
        entry.fixtureClass = fixtureType.fixtureClass();
        entry.name = fixtureType.name();
        entry.tilesmithVersion = fixtureType.metaData().toolVersion;
        entry.revision = fixtureType.metaData().revision;
        entry.releaseNote = fixtureType.metaData().note;
        pack.fixtures[key] = entry;

        FixturePack::FileEntry file;
        file.type = FileType::FixtureDefinition;
        // The stored name is derived from the key, so a source may have any name with the right
        // suffix.
        file.name = FixTemplateKey::getFixtureFilename(key, FileType::FixtureDefinition);
        // Taken from the fixture entry, so that the two lists of the manifest agree on version and
        // revision.
        file.tilesmithVersion = entry.tilesmithVersion;
        file.revision = entry.revision;
        pack.files.insert(file);
        // The document goes in as written: the reader has just accepted it.
        QString const target = QDir(staging).filePath(file.name);
        // QFile::copy does not overwrite, so two keys that led to the same stored name would end
        // the build here instead of losing a template.
        if (!QFile::copy(document.fileName(), target)) {
            error = QStringLiteral("Cannot copy %1 to %2").arg(document.fileName(), target);
            return false;
        }
    }
    // save takes no path, so the pack must know its folder before the call.
    pack.folder = QDir(staging);
    PackBuilderMessages messages;
    if (!pack.save(&messages)) {
        error = messages.text(QStringLiteral("Cannot write the pack folder %1").arg(staging));
        return false;
    }
    return true;
}

// Reads the bundle back as the library will: its header, its archive, its
// manifest and every fixture template it lists.
bool checkBundle(QString const& bundlePath, FixturePack const& made, QString const& scratch, QString& error)
{
    PackBuilderMessages messages;
    QString const folder = QDir(scratch).filePath(QStringLiteral("read_back"));
    // Unpacked beside the staging folder, not into it, so that a file absent from the archive
    // cannot be supplied by the staged copy.
    FixturePack::Id const id = FixturePack::unzip(bundlePath, folder, nullptr, &messages);
    if (!(id == made.id)) {
        error = messages.text(QStringLiteral("%1 does not name its pack").arg(bundlePath));
        return false;
    }
    // A fresh pack, filled from the unpacked folder alone, so that the comparison below sets what
    // was read back against what was made.
    FixturePack pack;
    ProgressHandler progress;
    if (!pack.load(folder, progress, &messages)) {
        error = messages.text(QStringLiteral("The pack in %1 does not load").arg(bundlePath));
        return false;
    }
    if (!pack.hasSameContents(made)) {
        error = QStringLiteral("The pack in %1 differs from its sources").arg(bundlePath);
        return false;
    }
    for (auto const& [key, entry] : pack.fixtures) {
        FixtureTemplate fixtureType;
        // Comparing the key as well catches a template that reads well but is stored under another
        // fixture's name.
        if (!pack.getFixtureTemplate(key, fixtureType, ScopeType::All) || !(fixtureType.key() == key)) {
            error = QStringLiteral("The template of %1 (%2) in %3 does not read back")
                        .arg(entry.name, key.toHexString(), bundlePath);
            return false;
        }
    }
    return true;
}

} // namespace

bool FixturePackBuilder::build(QString const& sourceFolder, QString const& bundlePath, QString& error)
{
    QDir const source(sourceFolder);
    if (!source.exists()) {
        error = QStringLiteral("Cannot read the pack sources: %1 does not exist").arg(sourceFolder);
        return false;
    }
    // Removes itself with everything in it when it goes out of scope, so the returns below need
    // not clean up the staging or read-back folders.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        error = QStringLiteral("Cannot make a scratch folder: %1").arg(scratch.errorString());
        return false;
    }
    QString const staging = scratch.filePath(QStringLiteral("pack"));
    if (!QDir().mkpath(staging)) {
        error = QStringLiteral("Cannot make %1").arg(staging);
        return false;
    }
    FixturePack pack;
    if (!stagePack(source, staging, pack, error))
        return false;
    // Written beside the target and renamed, so that a failed build never
    // leaves a bundle that looks made.
    QString const partial = bundlePath + QStringLiteral(".part");
    // Clears what an interrupted run may have left. The result is ignored because usually there is
    // nothing to remove.
    QFile::remove(partial);
    PackBuilderMessages messages;
    if (!FixturePack::zip(pack, partial, nullptr, &messages)) {
        QFile::remove(partial);
        error = messages.text(QStringLiteral("Cannot write %1").arg(partial));
        return false;
    }
    // Checked while it still has its partial name, so a bundle that does not read back never gets
    // the final one.
    if (!checkBundle(partial, pack, scratch.path(), error)) {
        QFile::remove(partial);
        return false;
    }
    // QFile::rename refuses an existing target, so the previous bundle has to go first.
    QFile::remove(bundlePath);
    if (!QFile::rename(partial, bundlePath)) {
        QFile::remove(partial);
        error = QStringLiteral("Cannot rename %1 to %2").arg(partial, bundlePath);
        return false;
    }
    return true;
}
