#include "project_open_refusal.h"

#include "project_database_declaration.h"
#include "project_defaults.h"
#include "project_file_format.h"

#include <archive/archive_error.h>
#include <archive/database_registry.h>
#include <archive/object_access.h>
#include <archive/object_ptr.h>
#include <archive/typed_object_iterator.h>
#include <halcyte_objects/canvas/group.h>
#include <halcyte_objects/canvas/layer.h>
#include <halcyte_objects/data_model/project_arrays.h>
#include <halcyte_objects/data_model/well_known_tags.h>
#include <halcyte_objects/fixture/fixture.h>
#include <gorvik_core/io/tag_registry.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace ProjectOpenRefusal {

namespace {

QString projectOpenRefusalText(char const* text, int count = -1)
{
    return QCoreApplication::translate("ManagementApp", text, nullptr, count);
}

// What the user calls the objects of each stored array.
QString projectOpenRefusalArrayWords(unsigned int arrayId)
{
    switch (arrayId) {
    case 0:
        return projectOpenRefusalText("project settings");
    case 1:
        return projectOpenRefusalText("fixture types");
    case Halcyte::FIXTURE_ARRAY_ID:
        return projectOpenRefusalText("fixtures");
    case Halcyte::GROUP_ARRAY_ID:
        return projectOpenRefusalText("groups");
    case 4:
        return projectOpenRefusalText("presets");
    case Halcyte::LAYER_ARRAY_ID:
        return projectOpenRefusalText("layers");
    case 16:
        return projectOpenRefusalText("colour tables");
    case 18:
    case 19:
        return projectOpenRefusalText("stored frames");
    case 20:
        return projectOpenRefusalText("spectral preview settings");
    default:
        return projectOpenRefusalText("items of its part %1").arg(arrayId);
    }
}

// The first stored array that holds more objects than this software
// supports, as text; empty when none does.
QString projectOpenRefusalOverLimit(unsigned int databaseId)
{
    for (Archive::ArrayInitialiser const& array : ProjectDatabaseDeclaration::arrays()) {
        if (array.id == 0xFFFFFFFFu || array.options == ProjectDatabaseDeclaration::memoryOnly)
            continue;
        unsigned long const capacity = Archive::getArrayCapacity(array.id, databaseId);
        int const count = Archive::getArrayObjectCount(array.id, databaseId);
        if (capacity > 0 && count > 0 && (unsigned long)count > capacity)
            return projectOpenRefusalText("The project holds %1 %2; this software supports at most %3.")
                .arg(count)
                .arg(projectOpenRefusalArrayWords(array.id))
                .arg(capacity);
    }
    return QString();
}

// What the user calls the place of a well-known object of the project file.
QString projectOpenRefusalPlaceWords(unsigned int arrayId, unsigned int objectId)
{
    struct Place {
        Archive::ObjectTag tag;
        char const* words;
    };
    static Place const places[] = {
        {Halcyte::canvasPropertiesTag, QT_TRANSLATE_NOOP("ManagementApp", "the canvas settings")},
        {Halcyte::videoPropertiesTag, QT_TRANSLATE_NOOP("ManagementApp", "the video properties")},
        {Halcyte::presetDirectoryTag, QT_TRANSLATE_NOOP("ManagementApp", "the preset list")},
        {Halcyte::guiStateTag, QT_TRANSLATE_NOOP("ManagementApp", "the GUI state")},
        {Halcyte::canvasBackgroundTag, QT_TRANSLATE_NOOP("ManagementApp", "the canvas background")},
        {Halcyte::projectPropertiesTag, QT_TRANSLATE_NOOP("ManagementApp", "the project properties")},
        {Halcyte::editPresetTag, QT_TRANSLATE_NOOP("ManagementApp", "the edit preset")},
    };
    for (Place const& place : places) {
        if (place.tag.getArrayId() == arrayId && place.tag.getObjId() == objectId)
            return projectOpenRefusalText(place.words);
    }
    return projectOpenRefusalText("item %1 of its part %2").arg(objectId).arg(arrayId);
}

// The class a tag stands for, by its registered name.
QString projectOpenRefusalClassName(unsigned int classTag)
{
    if (TagRegistry::isRegistered(classTag))
        return TagRegistry::getString(classTag);
    return projectOpenRefusalText("unknown class %1").arg(classTag);
}

bool projectOpenRefusalStartsWith(QByteArray const& head, char const* hex)
{
    return head.startsWith(QByteArray::fromHex(hex));
}

} // namespace

QString notAProject(QString const& path)
{
    QFileInfo const info(path);
    if (!info.exists())
        return projectOpenRefusalText("The file does not exist.");
    if (info.isDir()) {
        if (QFileInfo(info.absoluteFilePath() + QLatin1Char('/') + QLatin1String(Halcyte::archiveHiddenFileName))
                .isFile())
            return QString();
        return projectOpenRefusalText("It is a folder, not a project file.");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return projectOpenRefusalText("The file cannot be read: %1").arg(file.errorString());
    QByteArray const head = file.read(8);
    if (head.isEmpty())
        return projectOpenRefusalText("The file is empty.");
    // A database saved as one file by earlier software begins with the
    // object stream's magic, of the current or the earlier layout.
    if (projectOpenRefusalStartsWith(head, "5c5cff335c5c33ff") || projectOpenRefusalStartsWith(head, "5c5cff335c5c3301"))
        return QString();
    if (projectOpenRefusalStartsWith(head, "504b0304") || projectOpenRefusalStartsWith(head, "1f8b")
        || projectOpenRefusalStartsWith(head, "377abcaf271c"))
        return projectOpenRefusalText(
            "The file is not a project file: it is a compressed archive, without the project file header.");
    return projectOpenRefusalText(
        "The file is not a project file: it does not begin with the project file header.");
}

QString databaseFailure(Archive::archive_exception const& failure, unsigned int databaseId, LoadedFrom from)
{
    if (from == LoadedFrom::KeptWorkingFolder) {
        // The file was not read: its own data may well be whole.
        if (failure.code() == Archive::FileOpenError)
            return projectOpenRefusalText("The project's data is missing or cannot be read: the working folder kept "
                                          "from a run that was not shut down properly is damaged, not the file.");
        return databaseFailure(failure, databaseId) + QLatin1Char('\n')
               + projectOpenRefusalText("This is in the working folder kept from a run that was not shut down "
                                        "properly, not in the file.");
    }
    QString const overLimit = projectOpenRefusalOverLimit(databaseId);
    if (!overLimit.isEmpty())
        return overLimit;
    unsigned int const arrayId = failure.arrayId();
    QString const words = projectOpenRefusalArrayWords(arrayId);
    switch (failure.code()) {
    case Archive::FileOpenError:
        return projectOpenRefusalText("The project's data is missing or cannot be read: the file is damaged.");
    case Archive::UnknownArray:
        return projectOpenRefusalText(
            "The project holds a part that this software does not know: it may come from a newer version.");
    case Archive::ArrayLoadError: {
        unsigned long const capacity = Archive::getArrayCapacity(arrayId, databaseId);
        if (failure.objectId() != 0xFFFFFFFFu && capacity > 0 && failure.objectId() >= capacity)
            return projectOpenRefusalText("The project's %1 go beyond the %2 that this software supports.")
                .arg(words)
                .arg(capacity);
        return projectOpenRefusalText("The project's %1 are damaged: an item is stored twice.").arg(words);
    }
    case Archive::IdAllocationFailedOnAdd: {
        unsigned long const capacity = Archive::getArrayCapacity(arrayId, databaseId);
        return projectOpenRefusalText("The project has no room for more %1: this software supports at most %2.")
            .arg(words)
            .arg(capacity);
    }
    default:
        return projectOpenRefusalText("The project's %1 could not be loaded: %2.")
            .arg(words, Archive::getErrorString(failure.code()).toLower());
    }
}

QString misplacedObject(ProjectDefaults::MisplacedObject const& found)
{
    return projectOpenRefusalText("The project file is damaged: in place of %1 (of class %2) it holds an object of "
                                  "class %3.")
        .arg(projectOpenRefusalPlaceWords(found.arrayId, found.objectId),
             projectOpenRefusalClassName(found.expectedClass), projectOpenRefusalClassName(found.foundClass));
}

QString inconsistency(unsigned int databaseId)
{
    // More fixtures than the array holds room for: ids beyond it cannot be
    // selected, grouped or sent, though the file loads.
    int const fixtures = Archive::getArrayObjectCount(Halcyte::FIXTURE_ARRAY_ID, databaseId);
    unsigned long const fixtureLimit = Archive::getArrayCapacity(Halcyte::FIXTURE_ARRAY_ID, databaseId);
    if (fixtures > 0 && fixtureLimit > 0 && (unsigned long)fixtures > fixtureLimit)
        return projectOpenRefusalText("The project holds %1 %2; this software supports at most %3.")
            .arg(fixtures)
            .arg(projectOpenRefusalArrayWords(Halcyte::FIXTURE_ARRAY_ID))
            .arg(fixtureLimit);
    if (fixtures > 0)
        return QString();
    // No fixture at all: the references that layers and groups hold show
    // whether the project had fixtures whose data is gone.
    std::set<quint32> listed;
    Archive::TypedObjectIterator<Layer> layers(Archive::getIterator(Halcyte::LAYER_ARRAY_ID, databaseId));
    while (layers.next())
        listed.insert(layers->fixtures().begin(), layers->fixtures().end());
    Archive::TypedObjectIterator<Group> groups(Archive::getIterator(Halcyte::GROUP_ARRAY_ID, databaseId));
    while (groups.next())
        listed.insert(groups->fixtures().begin(), groups->fixtures().end());
    if (listed.empty())
        return QString();
    return projectOpenRefusalText("The project is damaged: its layers and groups list %n fixture(s), but its "
                                  "fixture data is missing.",
                                  int(listed.size()));
}

QString damaged(QStringList const& problems)
{
    return projectOpenRefusalText("The project is damaged; its parts do not fit together:\n%1")
        .arg(problems.join(QLatin1Char('\n')));
}

QString lostLayers(unsigned int databaseId)
{
    if (Archive::getArrayObjectCount(Halcyte::LAYER_ARRAY_ID, databaseId) > 0)
        return QString();
    int onLostLayers = 0;
    Archive::TypedObjectIterator<Fixture> fixtures(Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, databaseId));
    while (fixtures.next())
        onLostLayers += fixtures->layerId() != Fixture::noLayer ? 1 : 0;
    if (onLostLayers == 0)
        return QString();
    return projectOpenRefusalText("The project's layers were missing: their names, order and visibility are lost, "
                                  "and the %n fixture(s) that were on them are now on one new layer. Saving "
                                  "the project keeps it so.",
                                  onLostLayers);
}

QString unlistedFixtures(unsigned int databaseId)
{
    int unlisted = 0;
    Archive::TypedObjectIterator<Fixture> fixtures(Archive::getIterator(Halcyte::FIXTURE_ARRAY_ID, databaseId));
    while (fixtures.next()) {
        unsigned int const layerId = fixtures->layerId();
        if (layerId == Fixture::noLayer)
            continue;
        Archive::ConstObjectPtr<Layer> const layer(Archive::get(Halcyte::LAYER_ARRAY_ID, layerId, databaseId));
        if (layer && !layer->fixtures().count(fixtures->getObjectId()))
            ++unlisted;
    }
    if (unlisted == 0)
        return QString();
    return projectOpenRefusalText("The layers did not list %n fixture(s) that are on them, as earlier versions "
                                  "saved projects; the layers list them now. Saving the project keeps it so.",
                                  unlisted);
}

} // namespace ProjectOpenRefusal
