#include "fixture_pack.h"

#include "fixture_pack_folder_p.h"
#include "fixture_pack_streamer.h"
#include "manufacturers_xml_streamer.h"

#include <halcyte_objects/fixture_template/fixture_template.h>
#include <halcyte_objects/fixture_template/fixture_template_streamer.h>
#include <halcyte_objects/hardware/card_type.h>
#include <halcyte_objects/vocabulary/file_type.h>

#include <gorvik_core/progress_handler.h>

#include <os/message_handler.h>

#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QStringList>

// The operations of FixturePack on its pack folder: loading and saving the
// two documents, checking the files the manifest names, and reading
// templates and images from the folder.

namespace {

// Progress steps are made after this many manifest entries examined.
constexpr unsigned int entriesPerProgressStep = 30;

void reportToFolderHandler(MessageHandler* messages, QString const& text)
{
    if (messages)
        messages->handleStringMessage(text);
}

// A file that cannot be opened or holds nothing is as good as missing.
bool isMissingOrEmpty(QString const& path)
{
    QFile file(path);
    return !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || file.size() == 0;
}

// Opens a document of the folder for reading; false for a missing or empty one.
bool openDocument(QFile& file)
{
    return file.open(QIODevice::ReadOnly | QIODevice::Text) && file.size() != 0;
}

// Writes one document beside its file and puts it in place only when whole,
// so that a failed save leaves the old document as it was.
template <typename Streamer, typename T>
bool saveDocument(QString const& path, T const& source, QString const& openFailure, QString const& writeFailure,
    MessageHandler* messages)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        reportToFolderHandler(messages, openFailure.arg(path));
        return false;
    }
    Streamer streamer(Streamer::currentStreamVersion);
    // The buffered end of the document is written by flush; commit alone
    // would put a cut-off document in place when that fails.
    if (!streamer.save(&file, source) || !file.flush() || !file.commit()) {
        file.cancelWriting();
        reportToFolderHandler(messages, writeFailure.arg(path));
        return false;
    }
    return true;
}

} // namespace

namespace FixturePackFolder {

bool isBareFileName(QString const& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(QChar::Null));
}

bool isSet(QDir const& folder)
{
    return folder.path() != QLatin1String(".") && folder.exists();
}

} // namespace FixturePackFolder

bool FixturePack::load(QString const& folderPath, ProgressHandler& progress, MessageHandler* messages)
{
    progress.start(7);
    struct LevelCloser {
        ProgressHandler& progress;
        ~LevelCloser() { progress.finish(); }
    } const closer{progress};

    folder = QDir(folderPath);
    progress.increment(1);
    if (!folder.exists()) {
        reportToFolderHandler(messages, QObject::tr("Failed to load, directory '%1' not found.").arg(folderPath));
        return false;
    }
    progress.increment(1);

    QFile manifest(folder.filePath(fileName2Str(GeneratedFile::Manifest)));
    if (!openDocument(manifest)) {
        reportToFolderHandler(messages, QObject::tr("Missing or empty manifest file '%1'.").arg(manifest.fileName()));
        return false;
    }
    progress.increment(1);
    auto const [manifestRead, manifestError] = FixturePackStreamer(0).load(&manifest, *this);
    if (!manifestRead) {
        reportToFolderHandler(messages, QObject::tr("Error parsing file '%1':\n\n%2").arg(manifest.fileName(), manifestError));
        return false;
    }
    progress.increment(1);

    verifyManifest(progress, messages);
    progress.increment(1);

    QFile list(folder.filePath(fileName2Str(GeneratedFile::Manufacturers)));
    if (!openDocument(list)) {
        reportToFolderHandler(messages, QObject::tr("Missing or empty manufacturers file '%1'.").arg(list.fileName()));
        return false;
    }
    progress.increment(1);
    auto const [listRead, listError] = ManufacturersXmlStreamer(0).load(&list, manufacturers);
    if (!listRead) {
        reportToFolderHandler(messages, QObject::tr("Error parsing file '%1':\n\n%2").arg(list.fileName(), listError));
        return false;
    }
    return true;
}

void FixturePack::verifyManifest(ProgressHandler& progress, MessageHandler* messages)
{
    progress.startUnbounded();
    std::set<QString> reported;
    unsigned int examined = 0;
    auto const countEntry = [&] {
        if (++examined % entriesPerProgressStep == 0)
            progress.increment(1);
    };
    auto const isAbsent = [this](QString const& name) {
        return !FixturePackFolder::isBareFileName(name) || isMissingOrEmpty(folder.filePath(name));
    };

    for (FileEntry const& entry : files) {
        if (isAbsent(entry.name))
            reported.insert(entry.name);
        countEntry();
    }
    progress.increment(1);

    for (auto const& [key, entry] : fixtures) {
        if (entry.fixtureClass != FixtureClass::Subdevice) {
            std::set<QString> checked;
            for (FirmwarePart const& part : entry.firmwareParts) {
                for (auto const& [cardType, name] : part.files) {
                    if (checked.insert(name).second && isAbsent(name))
                        reported.insert(name);
                }
            }
        }
        countEntry();
    }
    progress.increment(1);

    if (!reported.empty() && messages) {
        QStringList const names(reported.begin(), reported.end());
        messages->handleStringMessage(
            QObject::tr("Pack '%1' is missing or has empty files:\n%2").arg(name, names.join(QLatin1Char('\n'))));
    }
    progress.finish();
}

bool FixturePack::save(MessageHandler* messages) const
{
    if (!FixturePackFolder::isSet(folder)) {
        reportToFolderHandler(messages, QObject::tr("Failed to save fixture pack, disk path must be set before save() call"));
        return false;
    }
    return saveDocument<FixturePackStreamer>(folder.absoluteFilePath(fileName2Str(GeneratedFile::Manifest)), *this,
               QObject::tr("Unable to open manifest file '%1' for writing."),
               QObject::tr("Unable to write manifest file '%1'."), messages)
        && saveDocument<ManufacturersXmlStreamer>(
            folder.absoluteFilePath(fileName2Str(GeneratedFile::Manufacturers)), manufacturers,
            QObject::tr("Unable to open manufacturer file '%1' for writing."),
            QObject::tr("Unable to write manufacturer file '%1'."), messages);
}

bool FixturePack::getFixtureTemplate(FixTemplateKey const& key, FixtureTemplate& out, ScopeType scope) const
{
    QFile file(folder.filePath(FixTemplateKey::getFixtureFilename(key, FileType::FixtureDefinition)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FixtureTemplateStreamer streamer(FixtureTemplateStreamer::currentStreamVersion, QXmlStreamReader::SkipChildElements,
        scope);
    return streamer.load(&file, out).first;
}

std::vector<std::pair<Firmware::SectionHeader::Types, QString>> FixturePack::getImagePaths(
    FixTemplateKey const& key, CardType cardType) const
{
    std::vector<std::pair<Firmware::SectionHeader::Types, QString>> paths;
    auto const found = fixtures.find(key);
    if (found == fixtures.end())
        return paths;
    // Packs of the oldest layout hold images for the first card types only.
    if (formatVersion == 0 && int(cardType) > int(CardType::Z7))
        return paths;

    for (FirmwarePart const& part : found->second.firmwareParts) {
        QString name;
        auto const exact = part.files.find(qint32(cardType));
        if (exact != part.files.end())
            name = exact->second;
        else if (!part.files.empty() && part.files.begin()->first < 0)
            name = part.files.begin()->second;
        bool const usable = FixturePackFolder::isBareFileName(name);
        paths.emplace_back(part.type, usable ? folder.filePath(name) : QString());
    }
    return paths;
}

std::vector<std::pair<Firmware::SectionHeader::Types, QByteArray>> FixturePack::getImageData(
    FixTemplateKey const& key, CardType cardType) const
{
    std::vector<std::pair<Firmware::SectionHeader::Types, QByteArray>> images;
    for (auto const& [type, path] : getImagePaths(key, cardType)) {
        if (path.isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
            continue;
        images.emplace_back(type, file.readAll());
    }
    return images;
}

QByteArray FixturePack::getConfigImageData(FixTemplateKey const& key, CardType cardType) const
{
    for (auto& [type, bytes] : getImageData(key, cardType)) {
        if (type == Firmware::SectionHeader::Configuration)
            return std::move(bytes);
    }
    return QByteArray();
}
